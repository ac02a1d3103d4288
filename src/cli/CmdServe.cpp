// serve: the viewer without a window with phone scoring switched on, driven by named keys on standard input.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "remote/PhoneScoringPort.h"
#include "remote/PhoneScoringServer.h"
#include "remote/VotingWinnerDisplay.h"
#include "scoring/GetTopScorers.h"
#include "viewer/FullScreenViewer.h"
#include "viewer/ViewerHost.h"
#include "viewer/ViewerKeyNames.h"
#include "viewer/ViewerOverlays.h"
#include "viewer/ViewerPictureSource.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <optional>
#include <unistd.h>

namespace {
// Self-pipe for SIGTERM: the handler writes to element 1, and a socket notifier watches element 0.
int termPipe[2] = {-1, -1};

// Only write() is called, which may be used inside a signal handler. The byte is never read back;
// its arrival alone wakes the notifier that quits the event loop.
void OnTerm(int) {
    const char c = 't';
    [[maybe_unused]] const ssize_t n = ::write(termPipe[1], &c, 1);
}

// One projector-sized display; W runs the winners calculation, whose battles open phone voting.
class ServeViewerHost : public ViewerHost {
public:
    explicit ServeViewerHost(AppContext& ctx) : ctx_(ctx) {}
    // A single fixed 1920 by 1080 display at the origin.
    QList<QRect> Displays() const override { return {QRect(0, 0, 1920, 1080)}; }
    void SetCountLabel(const QString& text) override { count = text; }
    // votes is dereferenced here, so it must be set before any winners calculation; RunServe
    // assigns it right after building the server.
    void CalculateWinners() override {
        display.viewerOpen = true;
        VotingWinnerDisplay voting(display, *votes);
        btnWinnersClick(ctx_, voting);
    }
    // The last text from SetCountLabel, printed by the status line while the viewer is not in
    // full-screen mode.
    QString count;
    ReportingWinnerDisplay display;
    BattleVotes* votes = nullptr;

private:
    AppContext& ctx_;
};

// Serves one month until standard input closes or SIGTERM arrives, printing a status line for each
// key and each phone mark.
int RunServe(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("serve"), arguments);
    const std::optional<QDate> month = args.Month();
    const QString collection = args.Option(QStringLiteral("--collection")).value_or(kAllMonth);
    const std::optional<QString> portText = args.Option(QStringLiteral("--port"));
    if (!args.Ok() || !month || !args.Positional().isEmpty())
        return args.Usage();
    // Uses the port from PhoneScoringPort unless --port gives one in 0..65535; "abc" or 70000 end
    // in usage.
    int port = PhoneScoringPort(ctx);
    if (portText) {
        bool ok = false;
        port = portText->toInt(&ok);
        if (!ok || port < 0 || port > 65535)
            return args.Usage(QStringLiteral("No port: ") + *portText);
    }
    if (!OpenCliTables(ctx, QStringLiteral("serve"), {.month = *month}))
        return CliFailed;

    QStringList messages;
    // UI messages are captured into messages only when ctx.ui is a CliUi. The recorder is detached
    // again after the loop, before messages goes out of scope.
    auto* cliUi = dynamic_cast<CliUi*>(&ctx.ui);
    if (cliUi)
        cliUi->RecordMessages(&messages);
    StatusOverlays overlays(ctx.ui);
    ServeViewerHost hostObject(ctx);
    ServeViewerHost* host = &hostObject;
    FullScreenViewer viewerObject(ctx, hostObject, overlays, PrepareViewerPicture);
    FullScreenViewer* viewer = &viewerObject;
    PhoneScoringServer serverObject(ctx, viewerObject);
    PhoneScoringServer* server = &serverObject;
    BattleVotes* votes = &serverObject.Votes();
    // Wired in right after the server exists and before any key can run, since CalculateWinners
    // dereferences it.
    hostObject.votes = votes;

    // Each status line joins with " | " the event, viewer mode, entry id (or "-" for 0), file
    // name, count text and every message since the previous line. Messages are cleared so none
    // repeats, and a banner set to close on a timer is closed first.
    auto line = [&](const QString& what) {
        if (viewer->State().BannerVisible && overlays.lastBanner.autoCloseTime > 0)
            viewer->CloseBanner();
        QStringList said = messages;
        said << overlays.Take();
        messages.clear();
        const QString count = viewer->State().FullscreenMode ? viewer->State().CountLabel : host->count;
        const qint64 id = viewer->CursorEntryID();
        CliPrint(QStringList{what, viewer->ModeName(), id ? QString::number(id) : QStringLiteral("-"),
                             viewer->CursorFileName(), count, said.join(QStringLiteral("; "))}
                     .join(QStringLiteral(" | ")));
    };
    // Prints, for example, "votes | round 2 | open | 15=3 16=1" for entries 15 and 16 with 3 and 1
    // votes; counts come in QMap key order.
    auto printVotes = [&] {
        QStringList counts;
        const QMap<qint64, int> c = votes->Counts();
        for (auto it = c.constBegin(); it != c.constEnd(); ++it)
            counts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
        CliPrint(
            QStringLiteral("votes | round %1 | %2 | %3")
                .arg(votes->Round())
                .arg(votes->IsOpen() ? QStringLiteral("open") : QStringLiteral("closed"), counts.join(' ')));
    };
    // Phone marks report through the same status line, ending in "taken" or in "refused: " plus
    // the reason.
    server->onMark = [&](int seat, qint64 entry, const QString& mark, const QString& failure) {
        line(QStringLiteral("mark seat %1 entry %2 %3 %4")
                 .arg(seat)
                 .arg(entry)
                 .arg(mark,
                      failure.isEmpty() ? QStringLiteral("taken") : QStringLiteral("refused: ") + failure));
    };

    QString error;
    // If the server cannot start, its error is printed and nothing is served.
    if (!server->Start(quint16(port), &error)) {
        CliPrint(error);
        return CliFailed;
    }
    viewer->SetCollection(collection);
    viewer->ViewEntries();
    line(QStringLiteral("open"));
    // The port is printed after Start, followed by each seat's judge and link and then the voting
    // link.
    CliPrint(QStringLiteral("port %1").arg(server->Port()));
    for (int seat = 1; seat <= server->SeatCount(); ++seat)
        CliPrint(QStringLiteral("seat %1 | %2 | %3")
                     .arg(seat)
                     .arg(server->SeatJudge(seat), server->SeatLink(seat).toString()));
    CliPrint(QStringLiteral("vote | ") + server->VoteLink().toString());

    // Standard input: one named key a line, or "votes", "accept-votes", "seats", "new-link N".
    QByteArray pending;
    auto command = [&](const QString& text) {
        const QStringList words = text.split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            return;
        if (words.first() == QLatin1String("votes")) {
            printVotes();
        } else if (words.first() == QLatin1String("accept-votes")) {
            // AcceptVotes is told whether the winner display showed additional images; any
            // problems it returns are printed after the tally.
            const QStringList problems = server->AcceptVotes(host->display.AdditionalImagesShown());
            printVotes();
            for (const QString& p : problems)
                CliPrint(p);
        } else if (words.first() == QLatin1String("seats")) {
            for (int seat = 1; seat <= server->SeatCount(); ++seat)
                CliPrint(QStringLiteral("seat %1 | %2 | %3 | %4")
                             .arg(seat)
                             .arg(server->SeatJudge(seat),
                                  server->SeatConnected(seat) ? QStringLiteral("connected")
                                                              : QStringLiteral("missing"),
                                  server->SeatMarked(seat) ? QStringLiteral("marked")
                                                           : QStringLiteral("waiting")));
        } else if (words.first() == QLatin1String("new-link") && words.size() == 2) {
            // After NewLink, the seat's judge and its new link are printed.
            const int seat = words[1].toInt();
            server->NewLink(seat);
            CliPrint(QStringLiteral("seat %1 | %2 | %3")
                         .arg(seat)
                         .arg(server->SeatJudge(seat), server->SeatLink(seat).toString()));
        } else if (const std::optional<NamedViewerKey> key = ParseViewerKeyName(words.first())) {
            PressViewerKey(*viewer, *key);
            line(key->name);
        } else {
            CliPrint(QStringLiteral("Unknown key: ") + words.first());
        }
    };
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        // Reads whatever is available, up to 4096 bytes. A result of 0 or a read error means
        // standard input is finished, so the notifier is disabled and the loop quits.
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, n);
        qsizetype end;
        // Only complete lines run. Reading "vo" and then "tes\nseats\n" runs "votes" and "seats"
        // after the second read, and text still lacking a newline waits in pending.
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString text = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            command(text);
        }
    });
    // SIGTERM is routed to the pipe only when the pipe opens.
    if (::pipe(termPipe) == 0) {
        std::signal(SIGTERM, OnTerm);
    }
    QSocketNotifier term(termPipe[0], QSocketNotifier::Read);
    QObject::connect(&term, &QSocketNotifier::activated, [&] { QCoreApplication::quit(); });
    // Runs until one of the two notifiers calls quit; the server is then stopped before the final
    // "stopped" line is printed.
    QCoreApplication::exec();
    server->Stop();
    CliPrint(QStringLiteral("stopped"));
    if (cliUi)
        cliUi->RecordMessages(nullptr);
    return CliOk;
}

const CliRegistrar reg{{QStringLiteral("serve"),
                        QStringLiteral("serve --month YYYY-MM [--port N] [--collection NAME]"), &RunServe}};
} // namespace

// additional-images: a folder of non-competition images in place of the entries, optionally viewed.
#include "cli/CliCommand.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "core/ListFilters.h"
#include "core/LoadDataSets.h"
#include "intake/AdditionalImages.h"
#include "viewer/FullScreenViewer.h"
#include "viewer/ViewerHost.h"
#include "viewer/ViewerKeyNames.h"
#include "viewer/ViewerOverlays.h"
#include "viewer/ViewerPictureSource.h"

#include <QRegularExpression>

namespace {
// A viewer host for a run without a screen: it reports one fixed 1920x1080 display and keeps the
// count label in a field.
class CliViewerHost : public ViewerHost {
public:
    QList<QRect> Displays() const override { return {QRect(0, 0, 1920, 1080)}; }
    void SetCountLabel(const QString& text) override { count = text; }
    QString count;
};

// The words are read by hand. They allow one folder and an optional "--month YYYY-MM", then
// "--keys", after which every remaining word is a key name, so "--keys" must come last. Any other
// word, a second folder, or a "--month" without a value returns CliUsage with no message. For
// example, "pics --month 2024-05 --keys" followed by two key names gives folder "pics", May 2024
// and two keys.
int RunAdditionalImages(AppContext& ctx, const QStringList& args) {
    QString folder;
    QString month;
    QList<NamedViewerKey> keys;
    bool inKeys = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (inKeys) {
            const std::optional<NamedViewerKey> key = ParseViewerKeyName(a);
            if (!key) {
                CliPrint(QStringLiteral("Unknown key: ") + a);
                return CliUsage;
            }
            keys.append(*key);
        } else if (a == QLatin1String("--keys")) {
            inKeys = true;
        } else if (a == QLatin1String("--month") && i + 1 < args.size()) {
            month = args.at(++i);
        } else if (folder.isEmpty() && !a.startsWith(QLatin1String("--"))) {
            folder = a;
        } else {
            return CliUsage;
        }
    }
    if (folder.isEmpty())
        return CliUsage;
    // Without --month, the first day of the context clock's current month is used.
    QDate first(ctx.clock.Now().date().year(), ctx.clock.Now().date().month(), 1);
    if (!month.isEmpty()) {
        // This is stricter than ParseCliMonth: the month needs two digits, so "2024-5" is refused.
        // "2024-13" matches but gives an invalid QDate, which is also refused.
        static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})$"));
        const QRegularExpressionMatch m = re.match(month.trimmed());
        first = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1) : QDate();
        if (!first.isValid())
            return CliUsage;
    }
    // The month is set before loading so that the entry filter applied during loading uses it.
    ctx.state.entryFilter.month = first;
    if (LoadDataSets(ctx, {.applyEntryFilter = [&ctx] { ApplyEntryDateFilter(ctx); }}) !=
        LoadDataSetsResult::Ready)
        return CliFailed;

    // The cast gives null for any other Ui, and then no folder is queued and no messages are
    // recorded.
    auto* cliUi = dynamic_cast<CliUi*>(&ctx.ui);
    if (cliUi)
        cliUi->QueueChoice(folder);
    AdditionalImagesPage page;
    AdditionalImages images(ctx, page);
    // Switching on with the queued folder replaces the entry list with the folder's images. If
    // they are not shown afterwards, the command fails.
    images.chkAdditionalImagesClick(true);
    if (!ctx.state.entryFilter.additionalImagesShown)
        return CliFailed;
    Table& e = ctx.db.entries;
    // One line per image: file name, title and size in KB, joined with " | ".
    for (int row = 0; row < e.RecordCount(); ++row) {
        CliPrint(QStringList{e.GetValue(row, QStringLiteral("FileName")).AsString(),
                             e.GetValue(row, QStringLiteral("Title")).AsString(),
                             e.GetValue(row, QStringLiteral("Size")).AsString() + QStringLiteral(" KB")}
                     .join(QStringLiteral(" | ")));
    }
    CliPrint(AdditionalImagesCount(ctx));

    if (!keys.isEmpty()) {
        // Messages raised while viewing are collected here and printed on the next key's line
        // instead of on lines of their own.
        QStringList messages;
        if (cliUi)
            cliUi->RecordMessages(&messages);
        CliViewerHost host;
        StatusOverlays overlays(ctx.ui);
        FullScreenViewer viewer(ctx, host, overlays, PrepareViewerPicture);
        // Prints one line for the state after each step: key, mode name, entry id or "-", file
        // name, count label, and the messages and overlay texts gathered since the previous line.
        // Before that, a visible banner with a positive autoCloseTime is closed, so it does not
        // carry into the next key.
        const auto line = [&](const QString& key) {
            if (viewer.State().BannerVisible && overlays.lastBanner.autoCloseTime > 0)
                viewer.CloseBanner();
            QStringList said = messages;
            said << overlays.Take();
            messages.clear();
            const qint64 id = viewer.CursorEntryID();
            CliPrint(QStringList{key, viewer.ModeName(), id ? QString::number(id) : QStringLiteral("-"),
                                 viewer.CursorFileName(), viewer.State().CountLabel,
                                 said.join(QStringLiteral("; "))}
                         .join(QStringLiteral(" | ")));
        };
        // The "open" line shows the viewer's state before any key is pressed.
        viewer.ViewEntries();
        line(QStringLiteral("open"));
        for (const NamedViewerKey& k : keys) {
            PressViewerKey(viewer, k);
            line(k.name);
        }
        // The viewer leaves its mode before recording is switched off and before the real entries
        // return.
        viewer.RestoreNormalMode();
        if (cliUi)
            cliUi->RecordMessages(nullptr);
    }
    // The real entries come back from their file; nothing of the set was saved.
    images.chkAdditionalImagesClick(false);
    // Success only when switching off leaves the additional images hidden.
    return ctx.state.entryFilter.additionalImagesShown ? CliFailed : CliOk;
}

const CliRegistrar reg{{QStringLiteral("additional-images"),
                        QStringLiteral("additional-images FOLDER [--month YYYY-MM] [--keys KEY...]"),
                        &RunAdditionalImages}};
} // namespace

// view: the presentation viewer without a window, driven by named keys.
#include "cli/CliCommand.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "db/ListFilters.h"
#include "db/LoadDataSets.h"
#include "viewer/FullScreenViewer.h"
#include "viewer/ViewerHost.h"
#include "viewer/ViewerKeyNames.h"
#include "viewer/ViewerOverlays.h"
#include "viewer/ViewerPictureSource.h"

#include <QRegularExpression>

namespace {
// The command line has one display of the usual projector size.
class CliViewerHost : public ViewerHost {
public:
    QList<QRect> Displays() const override { return {QRect(0, 0, 1920, 1080)}; }
    void SetCountLabel(const QString& text) override { count = text; }
    QString count;
};

int RunView(AppContext& ctx, const QStringList& arguments) {
    QStringList args = arguments;
    QString month;
    QString collection = kAllMonth;
    bool presentation = false;
    QList<NamedViewerKey> keys;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (a == QLatin1String("--month") && i + 1 < args.size()) {
            month = args.at(++i);
        } else if (a == QLatin1String("--collection") && i + 1 < args.size()) {
            collection = args.at(++i);
        } else if (a == QLatin1String("--presentation")) {
            presentation = true;
        } else {
            const std::optional<NamedViewerKey> key = ParseViewerKeyName(a);
            if (!key) {
                CliPrint(QStringLiteral("Unknown key: ") + a);
                return CliUsage;
            }
            keys.append(*key);
        }
    }
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const QRegularExpressionMatch m = re.match(month.trimmed());
    if (!m.hasMatch() || !QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1).isValid())
        return CliUsage;
    ctx.state.entryFilter.month = QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1);
    if (LoadDataSets(ctx, {.applyEntryFilter = [&ctx] { ApplyEntryDateFilter(ctx); }}) !=
        LoadDataSetsResult::Ready)
        return CliFailed;

    QStringList messages;
    auto* cliUi = dynamic_cast<CliUi*>(&ctx.ui);
    if (cliUi)
        cliUi->RecordMessages(&messages);
    CliViewerHost host;
    StatusOverlays overlays(ctx.ui);
    FullScreenViewer viewer(ctx, host, overlays, PrepareViewerPicture);
    viewer.presentationMode = presentation;

    auto line = [&](const QString& key) {
        // Time passes between keys: a banner that closes by itself has closed.
        if (viewer.State().BannerVisible && overlays.lastBanner.autoCloseTime > 0)
            viewer.CloseBanner();
        QStringList said = messages;
        said << overlays.Take();
        messages.clear();
        const QString count = viewer.State().FullscreenMode ? viewer.State().CountLabel : host.count;
        const qint64 id = viewer.CursorEntryID();
        CliPrint(QStringList{key, viewer.ModeName(), id ? QString::number(id) : QStringLiteral("-"),
                             viewer.CursorFileName(), count, said.join(QStringLiteral("; "))}
                     .join(QStringLiteral(" | ")));
    };

    viewer.SetCollection(collection);
    viewer.ViewEntries();
    line(QStringLiteral("open"));
    const bool opened = viewer.ModeName() != QLatin1String("normal");
    for (const NamedViewerKey& k : keys) {
        if (k.wheel != 0) {
            viewer.MouseWheel(k.wheel);
        } else {
            if (k.ctrl)
                viewer.ScreenKeyDown(Qt::Key_Control);
            viewer.ScreenKeyDown(k.key, k.modifiers);
            viewer.ScreenKeyUp(k.key);
            if (k.ctrl)
                viewer.ScreenKeyUp(Qt::Key_Control);
        }
        line(k.name);
    }
    if (cliUi)
        cliUi->RecordMessages(nullptr);
    return opened ? CliOk : CliFailed;
}

const CliRegistrar reg{{QStringLiteral("view"),
                        QStringLiteral("view --month YYYY-MM [--collection NAME] [--presentation] KEY..."),
                        &RunView}};
} // namespace

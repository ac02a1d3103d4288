// view: the presentation viewer without a window, driven by named keys.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "viewer/DisplayCache.h"
#include "viewer/FullScreenViewer.h"
#include "viewer/ViewerHost.h"
#include "viewer/ViewerKeyNames.h"
#include "viewer/ViewerOverlays.h"

#include <optional>

namespace {
// The command line has one display of the usual projector size.
class CliViewerHost : public ViewerHost {
public:
    // Gives one fixed 1920x1080 display at the origin, so the viewer's layout does not depend on
    // the machine it runs on.
    QList<QRect> Displays() const override { return {QRect(0, 0, 1920, 1080)}; }
    // Keeps the last count label, which is printed while the viewer is not in fullscreen mode.
    void SetCountLabel(const QString& text) override { count = text; }
    QString count;
};

// Every key name is checked before any table is opened. The viewer then opens on the collection
// and prints one line for opening and one line per key.
int RunView(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("view"), arguments);
    const std::optional<QDate> month = args.Month();
    const QString collection = args.Option(QStringLiteral("--collection")).value_or(kAllMonth);
    const bool presentation = args.Flag(QStringLiteral("--presentation"));
    const QStringList keyNames = args.Positional();
    if (!args.Ok() || !month)
        return args.Usage();
    QList<NamedViewerKey> keys;
    for (const QString& name : keyNames) {
        const std::optional<NamedViewerKey> key = ParseViewerKeyName(name);
        if (!key)
            return args.Usage(QStringLiteral("Unknown key: ") + name);
        keys.append(*key);
    }
    if (!OpenCliTables(ctx, QStringLiteral("view"), {.month = *month}))
        return CliFailed;

    QStringList messages;
    // Only a CliUi can record messages; under any other Ui the message column holds only overlay
    // texts.
    auto* cliUi = dynamic_cast<CliUi*>(&ctx.ui);
    if (cliUi)
        cliUi->RecordMessages(&messages);
    CliViewerHost host;
    StatusOverlays overlays(ctx.ui);
    FullScreenViewer viewer(ctx, host, overlays,
                            CachedPictureSource(DisplayCache(DisplayCacheFolder(ctx.workFolder))));
    viewer.presentationMode = presentation;

    // messages is cleared after each line, so each recorded message appears on exactly one printed
    // line, together with the overlay texts taken since the last line.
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
    // The run fails when the viewer is still in "normal" mode after ViewEntries, though the keys
    // are still replayed and printed.
    const bool opened = viewer.ModeName() != QLatin1String("normal");
    for (const NamedViewerKey& k : keys) {
        PressViewerKey(viewer, k);
        line(k.name);
    }
    // Recording is switched off before messages goes out of scope, because the Ui lives on in main
    // after this function returns.
    if (cliUi)
        cliUi->RecordMessages(nullptr);
    return opened ? CliOk : CliFailed;
}

const CliRegistrar reg{{QStringLiteral("view"),
                        QStringLiteral("view --month YYYY-MM [--collection NAME] [--presentation] KEY..."),
                        &RunView}};
} // namespace

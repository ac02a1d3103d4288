// draw test-pattern | draw banner | draw stats: the viewer's pages drawn into PNG files.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliPngFile.h"
#include "cli/CliTables.h"
#include "core/AppContext.h"
#include "reports/StatsSheet.h"
#include "viewer/BannerPage.h"
#include "viewer/TestPattern.h"

#include <optional>

namespace {
// Beyond this no display could show the page.
constexpr int kMaxPageSide = 16384;

// A null image is treated as a failed write, with whatever error text is left. Failures are both
// printed and logged. On success, only the output path is printed.
int Save(AppContext& ctx, const QImage& img, const QString& out) {
    // Beside and renamed: a failed or killed run leaves the old picture whole.
    QString error;
    if (img.isNull() || !WritePngFile(img, out, &error)) {
        CliPrint(QStringLiteral("Could not write ") + out + QStringLiteral(": ") + error);
        ctx.LogError(QStringLiteral("draw - could not write ") + out + QStringLiteral(": ") + error);
        return CliFailed;
    }
    CliPrint(out);
    return CliOk;
}

int RunDraw(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("draw"), arguments);
    const std::optional<QString> sizeText = args.Option(QStringLiteral("--size"));
    // A missing --out becomes an empty string, which is refused as usage just below.
    const QString out = args.Option(QStringLiteral("--out")).value_or(QString());
    BannerRequest b;
    const std::optional<QString> caption = args.Option(QStringLiteral("--caption"));
    const std::optional<QString> desc = args.Option(QStringLiteral("--desc"));
    const std::optional<QString> theme = args.Option(QStringLiteral("--theme"));
    // --border is read straight into the banner request, and other pages refuse it.
    b.displayBorder = args.Flag(QStringLiteral("--border"));
    const std::optional<QDate> month = args.Month();
    const bool trend = args.Flag(QStringLiteral("--trend"));
    const QStringList what = args.Positional(1);
    if (!args.Ok() || out.isEmpty() || !sizeText)
        return args.Usage();
    const QSize size = ParseCliSize(*sizeText);
    // Each side must be from 1 to kMaxPageSide. For example, 20000x100 or 800x0 is refused.
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxPageSide || size.height() > kMaxPageSide)
        return args.Usage(QStringLiteral("Invalid size: ") + *sizeText);
    // stats needs --month and refuses every banner option. Its tables are opened without the entry
    // checks.
    if (what.first() == QLatin1String("stats")) {
        if (!month || caption || desc || theme || b.displayBorder)
            return args.Usage();
        if (!OpenCliTables(ctx, QStringLiteral("draw"), {.month = *month, .checkEntries = false}))
            return CliFailed;
        return Save(ctx, PaintStats(ctx, size, trend), out);
    }
    // --month and --trend belong to stats only.
    if (month || trend)
        return args.Usage();
    if (what.first() == QLatin1String("test-pattern")) {
        if (caption || desc || theme || b.displayBorder)
            return args.Usage();
        // The test pattern needs no tables and draws the built-in test photograph.
        return Save(ctx, DrawTestPattern(size, TestPhotograph()), out);
    }
    if (what.first() == QLatin1String("banner")) {
        // A banner needs a caption. The description and theme default to empty.
        if (!caption)
            return args.Usage();
        b.caption = *caption;
        b.description = desc.value_or(QString());
        b.theme = theme.value_or(QString());
        // Whether the category description is shown comes from the settings, not from the command
        // line.
        return Save(ctx, DrawBannerPage(size, b, ctx.settings.ShowCategoryDescriptionOnBanner), out);
    }
    // Any other page word is a usage error.
    return args.Usage();
}

const CliRegistrar drawReg{
    {QStringLiteral("draw"),
     QStringLiteral(
         "draw test-pattern --size WxH --out OUT.png | draw banner --size WxH "
         "--caption TEXT [--desc TEXT] [--theme TEXT] [--border] --out OUT.png | draw stats --month YYYY-MM "
         "[--trend] --size WxH --out OUT.png"),
     &RunDraw}};
} // namespace

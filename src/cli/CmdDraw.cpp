// draw test-pattern | draw banner: the viewer's pages drawn into PNG files.
#include "cli/CliCommand.h"
#include "core/AppContext.h"
#include "viewer/BannerPage.h"
#include "viewer/TestPattern.h"

#include <QRegularExpression>

#include <optional>

namespace {
std::optional<QString> TakeValue(QStringList& args, const QString& name) {
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return std::nullopt;
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

// "1920x1080"; invalid when malformed or beyond what a display could be.
QSize ParseSize(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const QSize s(m.captured(1).toInt(), m.captured(2).toInt());
    if (s.width() < 1 || s.height() < 1 || s.width() > 16384 || s.height() > 16384)
        return {};
    return s;
}

int Save(AppContext& ctx, const QImage& img, const QString& out) {
    if (img.isNull() || !img.save(out, "PNG")) {
        CliPrint(QStringLiteral("Could not write ") + out);
        ctx.LogError(QStringLiteral("draw - could not write ") + out);
        return CliFailed;
    }
    CliPrint(out);
    return CliOk;
}

int RunDraw(AppContext& ctx, const QStringList& arguments) {
    QStringList args = arguments;
    if (args.isEmpty())
        return CliUsage;
    const QString what = args.takeFirst();
    const std::optional<QString> sizeText = TakeValue(args, QStringLiteral("--size"));
    const std::optional<QString> out = TakeValue(args, QStringLiteral("--out"));
    const QSize size = sizeText ? ParseSize(*sizeText) : QSize();
    if (!out || out->isEmpty() || !size.isValid()) {
        if (sizeText && !size.isValid())
            CliPrint(QStringLiteral("Invalid size: ") + *sizeText);
        return CliUsage;
    }
    if (what == QLatin1String("test-pattern")) {
        if (!args.isEmpty())
            return CliUsage;
        return Save(ctx, DrawTestPattern(size, TestPhotograph()), *out);
    }
    if (what == QLatin1String("banner")) {
        BannerRequest b;
        const std::optional<QString> caption = TakeValue(args, QStringLiteral("--caption"));
        if (!caption)
            return CliUsage;
        b.caption = *caption;
        b.description = TakeValue(args, QStringLiteral("--desc")).value_or(QString());
        b.theme = TakeValue(args, QStringLiteral("--theme")).value_or(QString());
        b.displayBorder = args.removeAll(QStringLiteral("--border")) > 0;
        if (!args.isEmpty())
            return CliUsage;
        return Save(ctx, DrawBannerPage(size, b, ctx.settings.ShowCategoryDescriptionOnBanner), *out);
    }
    return CliUsage;
}

const CliRegistrar drawReg{
    {QStringLiteral("draw"),
     QStringLiteral("draw test-pattern --size WxH --out OUT.png | draw banner --size WxH "
                    "--caption TEXT [--desc TEXT] [--theme TEXT] [--border] --out OUT.png"),
     &RunDraw}};
} // namespace

/*
 * Renders one picture file into a width-by-height area from the command line and prints the pixel
 * size it got. RunRender reads --size, --out and one FILE, and resolves FILE to an absolute path.
 * It prepares the picture under the resize rules taken from the settings, prints the size and,
 * only when --out is given, writes the image as PNG. Each failure is shown through the UI and also
 * logged.
 */
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliPngFile.h"
#include "core/AppContext.h"
#include "pictures/PreparePicture.h"

#include <QFileInfo>

namespace {
int RunRender(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("render"), arguments);
    const QString sizeText = args.Option(QStringLiteral("--size")).value_or(QString());
    const QString out = args.Option(QStringLiteral("--out")).value_or(QString());
    const QStringList files = args.Positional(1);
    const QSize area = ParseCliSize(sizeText);
    // QSize::isEmpty is true when either side is zero or negative, so any such area ends in the
    // usage text.
    if (!args.Ok() || area.isEmpty())
        return args.Usage();
    const QString& file = files.first();
    // Error messages and PreparePicture both get the absolute path, so a relative FILE is reported
    // as resolved against the working directory.
    const QString fullName = QFileInfo(file).absoluteFilePath();
    if (!QFileInfo(fullName).isFile()) {
        ctx.ui.ShowError(QStringLiteral("File not found: ") + fullName);
        ctx.LogError(QStringLiteral("render - File not found: ") + fullName);
        return CliFailed;
    }
    const PictureResizeRules rules{ctx.settings.ResizeLargeImages, ctx.settings.ResizeSmallImages};
    const PreparedPicture picture = PreparePicture(fullName, area, rules);
    if (!picture.ok()) {
        ctx.ui.ShowError(QStringLiteral("Unable to show the picture ") + fullName + QStringLiteral(": ") +
                         picture.error);
        ctx.LogError(QStringLiteral("render - ") + fullName + QStringLiteral(" - ") + picture.error);
        return CliFailed;
    }
    // Printed as WIDTHxHEIGHT, so a 1920 by 1080 result prints 1920x1080, before any file is
    // written.
    CliPrint(QStringLiteral("%1x%2").arg(picture.image.width()).arg(picture.image.height()));
    if (!out.isEmpty()) {
        QString error;
        if (!WritePngFile(picture.image, out, &error)) {
            ctx.ui.ShowError(QStringLiteral("Unable to write ") + out + QStringLiteral(": ") + error);
            ctx.LogError(QStringLiteral("render - writing ") + out + QStringLiteral(" - ") + error);
            return CliFailed;
        }
    }
    return CliOk;
}

const CliRegistrar reg{
    {QStringLiteral("render"), QStringLiteral("render FILE --size WxH [--out OUT.png]"), &RunRender}};
} // namespace

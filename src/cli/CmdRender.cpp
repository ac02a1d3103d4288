#include "cli/CliCommand.h"
#include "core/AppContext.h"
#include "pictures/PreparePicture.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
const QString kUsage = QStringLiteral("usage: arvelle-cli render FILE --size WxH [--out OUT.png]");

// "1920x1080" (x or X, spaces around the numbers allowed); an empty size when it is no such text.
QSize ParseSize(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,6})\\s*[xX]\\s*(\\d{1,6})\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toInt(), m.captured(2).toInt()};
}

// The PNG goes to a temporary file that replaces OUT only once it is complete. The file is for looking at,
// so the fastest compression serves (Qt's default takes three times as long as the preparation).
bool WritePng(const QImage& image, const QString& path, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "png");
    writer.setQuality(80); // zlib level 1
    if (!writer.write(image)) {
        *error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    // A write that fails only when the buffer is flushed would otherwise still be committed.
    if (!file.flush() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

int RunRender(AppContext& ctx, const QStringList& args) {
    QString file;
    QString sizeText;
    QString out;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if ((a == QLatin1String("--size") || a == QLatin1String("--out")) && i + 1 < args.size())
            (a == QLatin1String("--size") ? sizeText : out) = args[++i];
        else if (!a.startsWith(QLatin1String("--")) && file.isEmpty())
            file = a;
        else {
            CliPrint(kUsage);
            return CliUsage;
        }
    }
    const QSize area = ParseSize(sizeText);
    if (file.isEmpty() || area.isEmpty()) {
        CliPrint(kUsage);
        return CliUsage;
    }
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
    CliPrint(QStringLiteral("%1x%2").arg(picture.image.width()).arg(picture.image.height()));
    if (!out.isEmpty()) {
        QString error;
        if (!WritePng(picture.image, out, &error)) {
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

/*
 * Exercises the render command, which prints the size a picture is prepared at for a target size
 * and, given --out, writes the result as a PNG. WritePicture makes solid-colour JPEGs of chosen
 * dimensions, and LogText gathers every file in the work folder's Error Logs directory so failures
 * can be checked for their log line. The tests cover fit-to-box scaling, resize settings read from
 * an ini file in the work folder, missing and damaged input, and size arguments that must be
 * refused with exit 2.
 */
#include "cli/CliRunner.h"
#include "pictures/JpegCodec.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Encodes a w by h image filled with one colour; if the file cannot be opened the path is still
// returned, and the later run then sees a missing file.
QString WritePicture(const QTemporaryDir& dir, const QString& name, int w, int h) {
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(QColor(40, 120, 60));
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(EncodeJpeg(image));
    return path;
}

QString LogText(const QTemporaryDir& dir) {
    QString text;
    // Concatenates every log file in the order entryList gives; if the folder does not exist the
    // result is an empty string.
    for (const QString& name : QDir(dir.filePath(QStringLiteral("Error Logs"))).entryList(QDir::Files)) {
        QFile f(dir.filePath(QStringLiteral("Error Logs/") + name));
        if (f.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(f.readAll());
    }
    return text;
}

TEST(CliRender, PrintsThePreparedSizeAndWritesThePng) {
    QTemporaryDir dir;
    const QString wide = WritePicture(dir, QStringLiteral("wide.jpg"), 4000, 2000);
    const QString tall = WritePicture(dir, QStringLiteral("tall.jpg"), 1000, 2000);
    const QString out = dir.filePath(QStringLiteral("out.png"));

    CliRun r = RunCli({QStringLiteral("--workdir"), dir.path(), QStringLiteral("render"), wide,
                       QStringLiteral("--size"), QStringLiteral("1920x1080"), QStringLiteral("--out"), out});
    ASSERT_EQ(r.exitCode, 0) << r.lines.join('\n').toStdString();
    // 4000x2000 into a 1920x1080 box is limited by width: 1920 / 4000 = 0.48, and 2000 × 0.48 =
    // 960.
    EXPECT_EQ(r.lines, QStringList{QStringLiteral("1920x960")});
    const QImage written(out);
    EXPECT_EQ(written.size(), QSize(1920, 960));
    // Only the green channel at the centre pixel is compared with the fill colour.
    EXPECT_EQ(written.pixelColor(960, 480).green(), QColor(40, 120, 60).green());

    // Upper-case X is accepted as the separator; with no --out only the size is printed.
    r = RunCli({QStringLiteral("--workdir"), dir.path(), QStringLiteral("render"), tall,
                QStringLiteral("--size"), QStringLiteral("1920X1080")});
    EXPECT_EQ(r.exitCode, 0);
    // 1000x2000 is limited by height: 1080 / 2000 = 0.54, and 1000 × 0.54 = 540.
    EXPECT_EQ(r.lines, QStringList{QStringLiteral("540x1080")});
}

TEST(CliRender, FollowsTheResizeSettingsInForce) {
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("Arvelle.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Both resize switches are off, so the large picture is not shrunk and the small one is
        // not enlarged; each prints its own size.
        f.write("[General]\nResizeLargeImages=0\nResizeSmallImages=0\n");
    }
    const QString wide = WritePicture(dir, QStringLiteral("wide.jpg"), 4000, 2000);
    const QString small = WritePicture(dir, QStringLiteral("small.jpg"), 800, 600);
    for (const auto& [file, size] : {std::pair{wide, "4000x2000"}, std::pair{small, "800x600"}}) {
        const CliRun r = RunCli({QStringLiteral("--workdir"), dir.path(), QStringLiteral("render"), file,
                                 QStringLiteral("--size"), QStringLiteral("1920x1080")});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.lines, QStringList{QString::fromLatin1(size)});
    }
}

TEST(CliRender, MissingOrDamagedFilesFailWithAMessageAndALogLine) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.jpg"));
    CliRun r = RunCli({QStringLiteral("--workdir"), dir.path(), QStringLiteral("render"), missing,
                       QStringLiteral("--size"), QStringLiteral("1920x1080")});
    EXPECT_EQ(r.exitCode, 1);
    // A missing input prints exactly one line, with the full path, and exits 1.
    EXPECT_EQ(r.lines, QStringList{QStringLiteral("File not found: ") + missing});

    const QString damaged = dir.filePath(QStringLiteral("damaged.jpg"));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file exists but its contents cannot be decoded as a picture.
        f.write("\xFF\xD8\xFF\xE0 not really a picture");
    }
    // A good earlier result is not replaced by a failed render.
    const QString out = dir.filePath(QStringLiteral("out.png"));
    {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The earlier file's bytes are checked after the failed render.
        f.write("earlier result");
    }
    r = RunCli({QStringLiteral("--workdir"), dir.path(), QStringLiteral("render"), damaged,
                QStringLiteral("--size"), QStringLiteral("1920x1080"), QStringLiteral("--out"), out});
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.lines.size(), 1);
    // Only the message prefix is fixed; the reason after the colon comes from the decoder.
    EXPECT_TRUE(r.lines.first().startsWith(QStringLiteral("Unable to show the picture ") + damaged + ": "));
    QFile kept(out);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("earlier result"));

    const QString log = LogText(dir);
    // Both failures are also logged, each prefixed with the command name.
    EXPECT_TRUE(log.contains(QStringLiteral("render - File not found: ") + missing));
    EXPECT_TRUE(log.contains(QStringLiteral("render - ") + damaged));
}

TEST(CliRender, WrongUsageExitsWith2) {
    QTemporaryDir dir;
    const QString file = WritePicture(dir, QStringLiteral("p.jpg"), 40, 30);
    // Each is refused: no separator, a wrong separator, a zero or negative side, nothing around
    // the x, and an empty string.
    const QStringList sizes = {"1920", "1920by1080", "0x1080", "1920x0", "-1920x1080", "x", ""};
    for (const QString& size : sizes) {
        SCOPED_TRACE(size.toStdString());
        EXPECT_EQ(RunCli({QStringLiteral("--workdir"), dir.path(), QStringLiteral("render"), file,
                          QStringLiteral("--size"), size})
                      .exitCode,
                  2);
    }
    // Leaving out --size, or leaving out the picture path, is also wrong usage.
    EXPECT_EQ(RunCli({QStringLiteral("--workdir"), dir.path(), QStringLiteral("render"), file}).exitCode, 2);
    EXPECT_EQ(RunCli({QStringLiteral("--workdir"), dir.path(), QStringLiteral("render"),
                      QStringLiteral("--size"), QStringLiteral("1920x1080")})
                  .exitCode,
              2);
}

} // namespace

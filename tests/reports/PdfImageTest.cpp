/*
 * Checks how pictures get into a PDF page. A JPEG file is embedded with its own bytes, and other
 * formats are re-encoded as JPEG with transparent areas laid on white. Each image is drawn either
 * stretched to a box or fitted into it with its proportions kept. A logo file that is missing,
 * empty or unreadable is logged and left out while the page still renders. Each test registers
 * images on a TestDoc before Setup, then draws and produces the page, and reads the result back
 * through PdfProbe.
 */
#include "PdfProbe.h"
#include "TestDoc.h"
#include "reports/PdfJpeg.h"
#include "support/TempWorkFolder.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
// Builds a solid red picture with its top-left quarter blue, so that re-encoded output keeps two
// distinct areas.
QImage Picture(int w, int h, QImage::Format format = QImage::Format_RGB32) {
    QImage image(w, h, format);
    image.fill(QColor(200, 30, 30));
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, QColor(20, 60, 200));
    return image;
}

// Returns the path even when the file cannot be opened or written; the tests leave it to
// AddImageFile to notice a bad file.
QString WriteFile(const TestApp& app, const QString& name, const QByteArray& data) {
    const QString path = app.Path(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    return path;
}

// Yields an empty string while no log file exists yet, so before-and-after comparisons work on a
// clean run.
QString LogText(const TestApp& app) {
    QFile f(app.ctx->log.TodaysFile());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

TEST(PdfImages, JpegLogoIsEmbeddedUnchangedAndStretchedIntoItsBox) {
    TestApp app;
    const QByteArray jpeg = EncodeJpeg(Picture(160, 60), 85);
    ASSERT_FALSE(jpeg.isEmpty());
    const QString path = WriteFile(app, QStringLiteral("logo.jpg"), jpeg);

    TestDoc doc(*app.ctx);
    ASSERT_TRUE(doc.AddImageFile(path, QStringLiteral("ClubLogo")));
    // The size reported is the picture's pixel size, 160 x 60 here, before any drawing.
    EXPECT_EQ(doc.ImageSize(QStringLiteral("ClubLogo")), QSizeF(160, 60));
    doc.Setup();
    // Places the logo at x = 596 - 35 - 80 = 481 and y = 797 - 55 = 742, which is the box checked
    // below.
    doc.DrawImage(QStringLiteral("ClubLogo"), 596 - 35 - 80, 797 - 55, 80, 60);
    doc.DrawImageFitted(QStringLiteral("ClubLogo"), 100, 100, 80, 60);
    // An unknown name and a blank name both draw nothing; the later log check expects these misses
    // to write no log file either.
    doc.DrawImage(QStringLiteral("NoSuchImage"), 0, 0, 10, 10);
    doc.DrawImage(QStringLiteral("  "), 0, 0, 10, 10);
    const auto bytes = doc.ProducePage(false, false);
    ASSERT_TRUE(bytes.has_value());
    // Passed through: the file's own bytes stand in the document.
    EXPECT_TRUE(bytes->contains(jpeg));

    const PdfProbe pdf(*bytes);
    const QList<DrawnImage>& images = pdf.Pages()[0].images;
    // Only the two draws of ClubLogo reach the content stream.
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0].box, QRectF(481, 742, 80, 60));
    // Fitted keeps the 8:3 shape, centred in the 80 x 60 box.
    EXPECT_EQ(images[1].box, QRectF(100, 115, 80, 30));
    // The pdfimages listing is only checked where poppler is installed.
    if (HavePoppler()) {
        const QString list = pdf.Tool(QStringLiteral("pdfimages"), {QStringLiteral("-list")});
        EXPECT_TRUE(list.contains(QStringLiteral("jpeg"))) << list.toStdString();
    }
    // A successful run must not create today's log file at all.
    EXPECT_FALSE(QFile::exists(app.ctx->log.TodaysFile()));
}

TEST(PdfImages, OtherPicturesAreConvertedToJpeg) {
    TestApp app;
    QImage withAlpha = Picture(40, 30, QImage::Format_ARGB32);
    // The transparent pixel sits in the bottom-right corner, inside the red area and away from the
    // blue quarter.
    withAlpha.setPixelColor(39, 29, Qt::transparent);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(withAlpha.save(&buffer, "PNG"));
    }
    const QString path = WriteFile(app, QStringLiteral("logo.png"), png);

    TestDoc doc(*app.ctx);
    EXPECT_TRUE(doc.AddImageFile(path, QStringLiteral("ClubLogo")));
    EXPECT_TRUE(doc.AddImage2(Picture(20, 40), QStringLiteral("Shown")));
    // AddImage2 accepts a QImage or raw file bytes, and both go through the same JPEG conversion.
    EXPECT_TRUE(doc.AddImage2(png, QStringLiteral("FromBytes")));
    EXPECT_EQ(doc.ImageSize(QStringLiteral("ClubLogo")), QSizeF(40, 30));
    EXPECT_EQ(doc.ImageSize(QStringLiteral("Shown")), QSizeF(20, 40));
    doc.Setup();
    doc.DrawImage(QStringLiteral("ClubLogo"), 10, 10, 40, 30);
    const auto bytes = doc.ProducePage(false, false);
    ASSERT_TRUE(bytes.has_value());
    // Three images are registered but only one is drawn, so the page shows one image.
    EXPECT_EQ(PdfProbe(*bytes).Pages()[0].images.size(), 1);

    // Transparent parts are laid on white.
    const QImage back = QImage::fromData(JpegForPdf(png));
    ASSERT_FALSE(back.isNull());
    // An opaque pixel there would be the red fill, with a grey value of about (200·11 + 30·16 +
    // 30·5) / 32 = 88, so a value above 200 means the pixel was laid on white.
    EXPECT_GT(qGray(back.pixel(39, 29)), 200);
}

TEST(PdfImages, MissingOrDamagedLogoIsLoggedAndLeftOut) {
    TestApp app;
    const QByteArray good = EncodeJpeg(Picture(64, 48));
    struct Case {
        const char* file;
        QByteArray data; // empty: the file is not made
        const char* logged;
    };
    // Each case gives the file name, its content and the reason text the log must contain.
    const Case cases[] = {
        {"missing.jpg", {}, "file not found"},
        {"garbage.jpg", QByteArray("\xFF\xD8\xFF\xE0 this is not a picture at all", 40), "could not be read"},
        {"notes.txt", QByteArray("hello"), "could not be read"},
    };
    for (const Case& c : cases) {
        // An empty data field means the path is built but never written, which gives the
        // missing-file case.
        const QString path = c.data.isEmpty() ? app.Path(QString::fromUtf8(c.file))
                                              : WriteFile(app, QString::fromUtf8(c.file), c.data);
        TestDoc doc(*app.ctx);
        EXPECT_FALSE(doc.AddImageFile(path, QStringLiteral("ClubLogo"))) << c.file;
        EXPECT_FALSE(doc.HasImage(QStringLiteral("ClubLogo")));
        doc.Setup();
        doc.DrawImage(QStringLiteral("ClubLogo"), 481, 742, 80, 60);
        doc.WriteCell(QStringLiteral("Arial"), QStringLiteral("Arial-Bold"), QStringLiteral("Club"),
                      PdfColours::Black, PdfColours::White, 0, 1, 20, 200, 790, 185, 3, 0.5, false, 18);
        // The page must still be produced and complete, with the text cell present even though the
        // logo failed.
        const auto bytes = doc.ProducePage(false, true);
        ASSERT_TRUE(bytes.has_value()) << c.file;
        const PdfProbe pdf(*bytes);
        EXPECT_TRUE(pdf.IsComplete());
        EXPECT_TRUE(pdf.Pages()[0].images.isEmpty());
        EXPECT_TRUE(pdf.TextsOf(0).contains(QStringLiteral("Club")));
        const QString log = LogText(app);
        // The log line must carry the fixed prefix naming the image, then the reason, then the
        // full path.
        EXPECT_TRUE(log.contains(QStringLiteral("AddImage2 - Error: image \"ClubLogo\" file ")))
            << log.toStdString();
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.logged))) << c.file;
        EXPECT_TRUE(log.contains(path)) << c.file;
    }
    // An empty file is there but holds nothing.
    TestDoc doc(*app.ctx);
    // The empty file is tested apart from the table, because in the table empty data means no file
    // is created.
    EXPECT_FALSE(
        doc.AddImageFile(WriteFile(app, QStringLiteral("zero.jpg"), QByteArray()), QStringLiteral("L")));
    EXPECT_TRUE(LogText(app).contains(QStringLiteral("zero.jpg could not be read: the file is empty")));
    // No logo set is no error: nothing is embedded and nothing logged.
    const QString before = LogText(app);
    // An empty or blank path returns false but writes nothing to the log, which the equality check
    // below confirms.
    EXPECT_FALSE(doc.AddImageFile(QString(), QStringLiteral("QPCLogo")));
    EXPECT_FALSE(doc.AddImageFile(QStringLiteral("  "), QStringLiteral("QPCLogo")));
    EXPECT_FALSE(doc.HasImage(QStringLiteral("QPCLogo")));
    EXPECT_EQ(LogText(app), before);
    // Half a JPEG must not bring anything down, whichever way it is judged.
    TestDoc cut(*app.ctx);
    // The result is left unchecked: the half-file may be accepted or refused, but producing the
    // page must succeed and no message may be shown to the user.
    cut.AddImage2(good.left(good.size() / 2), QStringLiteral("Half"));
    cut.Setup();
    cut.DrawImage(QStringLiteral("Half"), 0, 0, 64, 48);
    EXPECT_TRUE(cut.ProducePage(false, false).has_value());
    EXPECT_TRUE(app.ui.shown.isEmpty());
}

TEST(PdfImages, FitIntoBoxKeepsProportionsCentred) {
    // For 100 x 200 in 80 x 60 the scale is min(0.8, 0.3) = 0.3, giving 30 x 60 at x = (80 - 30) /
    // 2 = 25. A 4:3 source fills an 80 x 60 box exactly, and an empty size takes the whole box.
    EXPECT_EQ(TestDoc::FitIntoBox(QSizeF(100, 200), QRectF(0, 0, 80, 60)), QRectF(25, 0, 30, 60));
    EXPECT_EQ(TestDoc::FitIntoBox(QSizeF(400, 300), QRectF(10, 10, 80, 60)), QRectF(10, 10, 80, 60));
    EXPECT_EQ(TestDoc::FitIntoBox(QSizeF(), QRectF(10, 10, 80, 60)), QRectF(10, 10, 80, 60));
}

/*
 * Runs whole web exports on a WebExportClub and checks the ZIP package they leave. The tests cover
 * which entries go in and under what names, the sizes, marks and captions of the pictures, the
 * progress texts, and EXIF removal. They also cover per-picture errors that still package the
 * rest, a package write that fails on a file size limit, and the checks that stop a run before any
 * work. Each test builds its own club, adds entries, changes settings, calls Run or WebExport,
 * then reads the archive with ReadZip and the scripted UI's messages, progress and clipboard. Most
 * tests also check that no WebExTmp work folder is left in the output folder.
 */
#include "webexport/WebExportClub.h"

#include "support/FileSizeLimit.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <exiv2/exiv2.hpp>

using namespace webexport_test;

namespace {

QImage Decode(const QByteArray& jpeg) {
    return DecodeJpeg(jpeg, 1);
}

bool HasExif(const QByteArray& jpeg) {
    // The JPEG is opened from memory, so nothing is written to disk to read its metadata.
    auto image =
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(jpeg.constData()), long(jpeg.size()));
    image->readMetadata();
    return !image->exifData().empty();
}

// The progress texts of one pass, in the order shown.
QStringList PassTexts(const QStringList& progress, const QString& label) {
    // Filtering by label keeps the order in which the run reported progress.
    QStringList texts;
    for (const QString& p : progress)
        if (p.startsWith(label))
            texts << p;
    return texts;
}

TEST(WebExport, MonthGoesIntoThePackageMarkedSizedAndCaptioned) {
    WebExportClub club;
    club.AddWinners();
    // Big Sky is larger than the web size in both directions and gets no place, so it keeps its
    // own file name.
    club.AddEntry(club.ann, "Open", "o2-abbot ann-Big Sky.jpg", "Big Sky", {3000, 2000}, {}, 4);
    club.AddEntry(club.ann, "Hidden", "h1-abbot ann-Secret.jpg", "Secret", {640, 480}, {}, 5);
    club.AddEntry(club.bob, "Open", "o2-brown bob-Gone.jpg", "Gone", {}); // its file is missing
    club.SetWatermark();
    AppContext& ctx = *club.app.ctx;
    // Pictures larger than 1024 x 768 are reduced to fit; smaller ones are not enlarged.
    ctx.settings.WebExportMaxWidth = 1024;
    ctx.settings.WebExportMaxHeight = 768;

    const WebExportResult r = club.Run(club.Package());
    ASSERT_EQ(r.outcome, WebExportOutcome::Done);
    EXPECT_EQ(r.errorLines, QStringList());
    EXPECT_EQ(club.app.ui.LastMessage(), kWebExportDoneText);
    // The first message is the confirmation of the month, which the scripted UI accepts by
    // default.
    EXPECT_EQ(club.app.ui.Messages().first(),
              "Is the selected Date: \"March 2026\", the correct date to be used when performing the Website "
              "Export?");
    EXPECT_EQ(club.app.ui.lastFileChoice.title, "Website Export - Entries for Mar 2026");
    EXPECT_EQ(club.app.ui.lastFileChoice.defaultName, "WebEx202603.zip");

    const ZipContent zip = ReadZip(club.Package());
    ASSERT_TRUE(zip.ok);
    // In list order (by file name); the winners named by position; the hidden category and the missing
    // file left out without a word.
    EXPECT_EQ(zip.names, QStringList({"01-abbot ann-gold sun.jpg", "02-brown bob-silver sea.jpg",
                                      "o2-abbot ann-big sky.jpg", "03-brown bob-bronze hill.jpg"}));
    // Web size 1024 x 768 (reduce only; the 3000 x 2000 one pre-shrunk first) plus a two-line band of 4 x 13.
    const QSize expected[] = {{1024, 682 + 52}, {512, 768 + 52}, {1024, 682 + 52}, {768, 768 + 52}};
    for (int i = 0; i < zip.names.size(); ++i) {
        const QImage picture = Decode(zip.files[zip.names[i]]);
        ASSERT_FALSE(picture.isNull()) << zip.names[i].toStdString();
        EXPECT_EQ(picture.size(), expected[i]) << zip.names[i].toStdString();
        // The red mark in the middle of the picture (above the band), blended at 80 of 255.
        const QColor middle = picture.pixelColor(picture.width() / 2, (picture.height() - 52) / 2);
        EXPECT_GT(middle.red() - middle.green(), 40) << zip.names[i].toStdString();
    }

    const QStringList& progress = club.app.ui.progress;
    // Five entries count (the hidden one does not); four are in the work list.
    EXPECT_EQ(PassTexts(progress, "Processed: "),
              QStringList({"Processed: 1 of 5", "Processed: 2 of 5", "Processed: 3 of 5", "Processed: 4 of 5",
                           "Processed: 5 of 5"}));
    for (const char* label : {"Watermarked: ", "Resized: ", "Add Text: "})
        EXPECT_EQ(PassTexts(progress, label),
                  QStringList({QString(label) + "1 of 4", QString(label) + "2 of 4",
                               QString(label) + "3 of 4", QString(label) + "4 of 4"}));
    EXPECT_EQ(PassTexts(progress, "Zipped: ").last(), "Zipped: 4 of 4");
    // The count covers all six of the month's entries, hidden and missing ones included.
    EXPECT_EQ(progress.last(), "Count: 6");
    EXPECT_EQ(LeftOverFolders(club.app.Path("out")), QStringList());
    // The package is the only file left in the output folder.
    EXPECT_EQ(QDir(club.app.Path("out")).entryList(QDir::Files), QStringList({"WebEx202603.zip"}));
    EXPECT_EQ(ctx.settings.LastWebExportDir, club.app.Path("out/"));

    // When the environment variable is set, the packaged pictures are also written there for
    // inspection by eye; otherwise this step is skipped.
    const QString snapshots = qEnvironmentVariable("ARVELLE_SNAPSHOTS");
    if (!snapshots.isEmpty())
        for (const QString& name : zip.names)
            WriteFile(snapshots + "/webexport-" + name, zip.files[name]);

    // unzip -t tests the archive independently of libzip, and only where unzip is installed. The
    // 30-second wait bounds the check.
    if (!QStandardPaths::findExecutable("unzip").isEmpty()) {
        QProcess unzip;
        unzip.start("unzip", {"-t", club.Package()});
        ASSERT_TRUE(unzip.waitForFinished(30000));
        EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardOutput().toStdString();
    }
}

TEST(WebExport, MetadataRemovedWhenAskedFromPicturesOtherwiseKept) {
    for (bool remove : {true, false}) {
        WebExportClub club;
        club.AddWinners();
        const QString tagged =
            club.AddEntry(club.ann, "Open", "o3-abbot ann-Tagged.jpg", "Tagged", {640, 480});
        // Exiv2 adds an Artist tag to the source file after AddEntry has written it.
        auto image = Exiv2::ImageFactory::open(QFile::encodeName(tagged).toStdString());
        image->readMetadata();
        image->exifData()["Exif.Image.Artist"] = std::string("Ann Abbot");
        image->writeMetadata();
        AppContext& ctx = *club.app.ctx;
        // Nothing else re-writes the picture: no mark, no caption, already within the web size.
        ctx.settings.WebExportIncludeTitle = false;
        ctx.settings.WebExportIncludePhotographer = false;
        ctx.settings.WebExportRemoveEXIF = remove;
        // The web height of 768 leaves 640 x 480 unchanged, and no watermark is set. The EXIF
        // setting is therefore the only thing that can change the packaged file.
        ctx.settings.WebExportMaxHeight = 768;

        ASSERT_EQ(club.Run(club.Package()).outcome, WebExportOutcome::Done);
        const ZipContent zip = ReadZip(club.Package());
        ASSERT_TRUE(zip.files.contains("o3-abbot ann-tagged.jpg"));
        EXPECT_EQ(HasExif(zip.files["o3-abbot ann-tagged.jpg"]), !remove);
        // The size stays 640 x 480 in both runs, so neither run resized or captioned the picture.
        EXPECT_EQ(JpegSize(zip.files["o3-abbot ann-tagged.jpg"]), QSize(640, 480));
    }
}

TEST(WebExport, EqualTitlesAndATitleWithASlashAllReachThePackage) {
    WebExportClub club;
    club.AddWinners();
    club.AddEntry(club.ann, "Open", "o4-abbot ann-Reflections.jpg", "Reflections", {600, 400}, {}, 6);
    club.AddEntry(club.bob, "Open", "o4-brown bob-Reflections.jpg", "Reflections", {600, 400}, {}, 7);
    club.AddEntry(club.bob, "Set", "s4-brown bob-ACDC.jpg", "AC/DC Live", {600, 400}, {}, 8);
    club.AddEntry(club.ann, "Set", "s4-abbot ann-Up.jpg", "../../Up", {600, 400}, {}, 9);
    // Names now come from titles, so the two "Reflections" entries clash and the titles with '/'
    // must be made plain.
    club.app.ctx->settings.WebExportUseOrigFilename = false;

    const WebExportResult r = club.Run(club.Package());
    ASSERT_EQ(r.outcome, WebExportOutcome::Done);
    EXPECT_EQ(r.errorLines, QStringList());
    const ZipContent zip = ReadZip(club.Package());
    QStringList names = zip.names;
    names.sort();
    // Every name ends in ".jpg", so that the website takes each upload for a picture.
    EXPECT_EQ(names, QStringList({"01-gold sun.jpg", "02-silver sea.jpg", "03-bronze hill.jpg", "_.._up.jpg",
                                  "ac_dc live.jpg", "reflections.jpg", "reflections_2.jpg"}));
    // Two different pictures, not one twice.
    EXPECT_NE(zip.files["reflections.jpg"], zip.files["reflections_2.jpg"]);
    // A name built from "../../Up" reaching outside the run's folder would land here.
    EXPECT_FALSE(QFileInfo::exists(club.app.Path("Up"))) << "nothing written outside the run's folder";
}

TEST(WebExport, UndecodablePictureIsReportedAndTheOthersStillMarkedAndPackaged) {
    WebExportClub club;
    club.AddWinners();
    for (int i = 0; i < 6; ++i)
        club.AddEntry(club.ann, "Open", QStringLiteral("o%1-abbot ann-Photo %1.jpg").arg(i + 5),
                      QStringLiteral("Photo %1").arg(i + 5), {900, 600}, {}, 10 + i);
    // The entry is added with a real picture, then its file is overwritten with bytes that do not
    // decode.
    const QString broken = club.AddEntry(club.bob, "Open", "o9-brown bob-Broken.jpg", "Broken", {900, 600});
    WriteFile(broken, "\xFF\xD8\xFF\xE0 this is not a picture at all");
    club.SetWatermark();
    club.app.ctx->settings.WatermarkAlphaBlend = 255;
    // Opacity 255 draws the mark fully opaque, and a width of 600 shrinks every 900 x 600 picture
    // to 600 x 400.
    club.app.ctx->settings.WebExportMaxWidth = 600;

    const WebExportResult r = club.Run(club.Package());
    ASSERT_EQ(r.outcome, WebExportOutcome::Done);
    const ScriptedUi::Shown& report = club.app.ui.shown.last();
    EXPECT_EQ(report.kind, "report");
    EXPECT_EQ(report.caption, "\"Web Export\" errors");
    EXPECT_EQ(report.text,
              "The Web Export for 1 entry could not be completed - please refer to the detail below:");
    // The broken file fails every pass, giving one line each in pass order: EXIF removal,
    // watermark, resizing and text. Only the first line is tested for the file's name.
    ASSERT_EQ(r.errorLines.size(), 4) << r.errorLines.join('\n').toStdString();
    EXPECT_TRUE(r.errorLines[0].startsWith("• Error while removing EXIF data: o9-brown bob-Broken.jpg - "));
    EXPECT_TRUE(r.errorLines[1].startsWith("• Error while adding watermark: "));
    EXPECT_TRUE(r.errorLines[2].startsWith("• Error while resizing: "));
    EXPECT_TRUE(r.errorLines[3].startsWith("• Error while adding text: "));
    // The clipboard holds two heading lines, joined by CRLF, before the same error lines.
    EXPECT_EQ(club.app.ui.clipboard.split("\r\n").mid(2), r.errorLines);

    const ZipContent zip = ReadZip(club.Package());
    // The 3 winners, the 6 photos and the broken file: a failing picture still goes into the
    // package.
    ASSERT_EQ(zip.names.size(), 10);
    for (const QString& name : zip.names) {
        if (name == "o9-brown bob-broken.jpg") {
            EXPECT_EQ(zip.files[name], ReadFile(broken)) << "packaged as it is";
            continue;
        }
        const QImage picture = Decode(zip.files[name]);
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        // With the mark fully opaque, the middle of each picture above the 52-row band is close to
        // the mark's red.
        const QColor middle = picture.pixelColor(picture.width() / 2, (picture.height() - 52) / 2);
        EXPECT_GT(middle.red(), 180) << name.toStdString();
        EXPECT_LT(middle.green(), 60) << name.toStdString();
    }
    EXPECT_EQ(LeftOverFolders(club.app.Path("out")), QStringList());
}

TEST(WebExport, FailedPackageKeepsTheOldOneAndLeavesNoTemporaryFiles) {
    WebExportClub club;
    club.AddWinners();
    for (int i = 0; i < 7; ++i)
        club.AddEntry(club.ann, "Open", QStringLiteral("o%1-abbot ann-Photo %1.jpg").arg(i + 5),
                      QStringLiteral("Photo %1").arg(i + 5), {1000, 700}, {}, 20 + i);
    // A first run shows how large the package and its largest picture are.
    ASSERT_EQ(club.Run(club.Package()).outcome, WebExportOutcome::Done);
    const ZipContent first = ReadZip(club.Package());
    qint64 largest = 0;
    for (const QByteArray& bytes : first.files)
        largest = qMax(largest, qint64(bytes.size()));
    for (const char* category : {"photos/Open", "photos/Set"})
        for (const QFileInfo& source : QDir(club.app.Path(category)).entryInfoList(QDir::Files))
            largest = qMax(largest, source.size());
    const qint64 packageSize = QFileInfo(club.Package()).size();
    // Twice the largest file plus slack is still under the package size, so the package write is
    // the one to hit the limit.
    ASSERT_LT(2 * largest + 4096, packageSize);

    const QByteArray old = "the previous package";
    // Replaces the measured package with known bytes, so the test can see that a failed run keeps
    // them.
    WriteFile(club.Package(), old);
    club.app.ui.shown.clear();
    WebExportResult r;
    {
        // The disk fills up while the package is written, after every picture was.
        FileSizeLimit limit(rlim_t(2 * largest));
        r = club.Run(club.Package());
    }
    EXPECT_EQ(r.outcome, WebExportOutcome::Failed);
    EXPECT_TRUE(club.app.ui.LastMessage().startsWith("Error occured: "))
        << club.app.ui.LastMessage().toStdString();
    EXPECT_EQ(ReadFile(club.Package()), old);
    EXPECT_EQ(LeftOverFolders(club.app.Path("out")), QStringList());
    // Hidden files are listed too, so a temporary package left beside the old one would fail this.
    EXPECT_EQ(QDir(club.app.Path("out")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"WebEx202603.zip"}));
}

TEST(WebExport, PreparationStopsBeforeAnyWork) {
    struct Case {
        const char* name;
        bool winners;
        std::function<void(WebExportClub&)> setUp;
        int month;
        QString packageName;
        QString message; // "%1" stands for the package's path
    };
    // Each case stops at a different check before any work: no entries in April, the month not
    // confirmed, places 1, 2, 2 with no third, a fourth winner not confirmed, or a package path
    // that is a folder.
    const Case cases[] = {
        {"empty month", true, [](WebExportClub&) {}, 4, "WebEx202604.zip", kNoEntriesToExportText},
        {"month declined", true, [](WebExportClub& c) { c.app.ui.Answer(MsgButton::No); }, 3,
         "WebEx202603.zip",
         "Is the selected Date: \"March 2026\", the correct date to be used when performing the Website "
         "Export?"},
        {"third place missing", false,
         [](WebExportClub& c) {
             c.AddEntry(c.ann, "Open", "o1-abbot ann-A.jpg", "A", {64, 48}, "1");
             c.AddEntry(c.ann, "Open", "o2-abbot ann-B.jpg", "B", {64, 48}, "2");
             c.AddEntry(c.ann, "Open", "o3-abbot ann-C.jpg", "C", {64, 48}, "2");
         },
         3, "WebEx202603.zip", kWinnersMissingText},
        {"four winners declined", true,
         [](WebExportClub& c) {
             c.AddEntry(c.ann, "Open", "o4-abbot ann-D.jpg", "D", {64, 48}, "3");
             // The first Yes answers the month question; the No then declines the question about
             // more than three winners.
             c.app.ui.Answer(MsgButton::Yes);
             c.app.ui.Answer(MsgButton::No);
         },
         3, "WebEx202603.zip",
         "There are more than 3 winners for the filtered month: \"March 2026\". Is this correct?"},
        {"package is a folder", true, [](WebExportClub& c) { QDir().mkpath(c.Package("Busy.zip")); }, 3,
         "Busy.zip", "The file: %1 is currently in use. Please close the file and try again."},
    };
    for (const Case& c : cases) {
        WebExportClub club;
        if (c.winners)
            club.AddWinners();
        c.setUp(club);
        const QString package = club.Package(c.packageName);
        club.app.ui.Choose(package);
        // WebExport is called directly so each case can choose its own month.
        const WebExportResult r = WebExport(*club.app.ctx, 2026, c.month);
        EXPECT_EQ(r.outcome, WebExportOutcome::Stopped) << c.name;
        EXPECT_EQ(club.app.ui.LastMessage(), QString(c.message).replace("%1", package)) << c.name;
        // A stopped run writes no file and leaves no work folder.
        EXPECT_EQ(QDir(club.app.Path("out")).entryList(QDir::Files), QStringList()) << c.name;
        EXPECT_EQ(LeftOverFolders(club.app.Path("out")), QStringList()) << c.name;
    }
}

} // namespace

/*
 * Tests the two metadata removal calls. RemoveUserDetails must drop photographer, description and
 * comment tags, XMP and IPTC, while camera and exposure EXIF stays. RemoveAllMetaData must leave
 * no metadata at all. Neither may change the decoded pixels. Damaged or missing files must fail
 * with an error and stay byte for byte as they were. A final test runs a whole intake and checks
 * the stripped category entry and the fully bare judge's copy.
 */
#include "metadata/MetadataRemoval.h"
#include "metadata/CameraTags.h"

#include "intake/AddEntriesFixture.h"

#include <QImage>
#include <QTemporaryDir>

using namespace intake_test;

namespace {

// A picture carrying everything a camera and a photo editor put in: camera, photographer, words, XMP, IPTC.
QString TaggedPicture(const QTemporaryDir& dir) {
    // WriteJpeg and EditTags come from the intake fixture; the same Exiv2 image is handed over, so
    // EXIF, XMP, IPTC and the JPEG comment are all set in one pass.
    const QString path = dir.filePath("tagged.jpg");
    WriteJpeg(path, 7, 96, 64);
    EditTags(path, [](Exiv2::Image& image) {
        Exiv2::ExifData& exif = image.exifData();
        exif["Exif.Image.Make"] = std::string("Canon");
        exif["Exif.Image.Model"] = std::string("Canon EOS R5");
        exif["Exif.Image.Artist"] = std::string("Jo Photographer");
        exif["Exif.Image.Copyright"] = std::string("(c) Jo Photographer");
        exif["Exif.Image.ImageDescription"] = std::string("My secret title");
        exif["Exif.Photo.UserComment"] = std::string("charset=Ascii shot at the club");
        exif["Exif.Photo.ExposureTime"] = Exiv2::Rational(1, 250);
        Exiv2::Value::AutoPtr ucs2 = Exiv2::Value::create(Exiv2::unsignedByte);
        ucs2->read("74 0 111 0 0 0"); // "Jo" in UTF-16
        // add appends a new entry under each key, all sharing the same value, so each of the five
        // XP tags is present before removal.
        for (const char* key : {"Exif.Image.XPTitle", "Exif.Image.XPKeywords", "Exif.Image.XPSubject",
                                "Exif.Image.XPAuthor", "Exif.Image.XPComment"})
            exif.add(Exiv2::ExifKey(key), ucs2.get());
        image.xmpData()["Xmp.dc.creator"] = std::string("Jo Photographer");
        image.iptcData()["Iptc.Application2.Byline"] = std::string("Jo Photographer");
        image.setComment("made by Jo");
    });
    return path;
}

// Only what the tests compare: the EXIF keys present, whether any XMP or IPTC survives, and the
// JPEG comment.
struct Tags {
    QStringList exifKeys;
    bool xmp = false;
    bool iptc = false;
    std::string comment;
};

Tags ReadTags(const QString& path) {
    Tags tags;
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    for (const Exiv2::Exifdatum& d : image->exifData())
        tags.exifKeys.append(QString::fromStdString(d.key()));
    // XMP counts as present if either the parsed data or the raw packet is non-empty, so a packet
    // that didn't parse into entries still fails the check.
    tags.xmp = !image->xmpData().empty() || !image->xmpPacket().empty();
    tags.iptc = !image->iptcData().empty();
    tags.comment = image->comment();
    return tags;
}

// Make and ExposureTime must survive while every user field goes. Comparing QImage before and
// after shows the picture data itself is untouched.
TEST(MetadataRemoval, UserDetailsGoCameraAndExposureStayPixelsUnchanged) {
    QTemporaryDir dir;
    const QString path = TaggedPicture(dir);
    const QImage before(path);
    const Tags tagged = ReadTags(path);
    ASSERT_TRUE(tagged.exifKeys.contains("Exif.Image.Artist"));
    ASSERT_TRUE(tagged.xmp);
    ASSERT_TRUE(tagged.iptc);

    QString error;
    ASSERT_TRUE(RemoveUserDetails(path, &error)) << error.toStdString();
    const Tags after = ReadTags(path);
    for (const char* gone : {"Exif.Image.Artist", "Exif.Image.Copyright", "Exif.Image.ImageDescription",
                             "Exif.Photo.UserComment", "Exif.Image.XPTitle", "Exif.Image.XPKeywords",
                             "Exif.Image.XPSubject", "Exif.Image.XPAuthor", "Exif.Image.XPComment"})
        EXPECT_FALSE(after.exifKeys.contains(gone)) << gone;
    EXPECT_TRUE(after.exifKeys.contains("Exif.Image.Make"));
    EXPECT_TRUE(after.exifKeys.contains("Exif.Photo.ExposureTime"));
    EXPECT_FALSE(after.xmp);
    EXPECT_FALSE(after.iptc);
    EXPECT_EQ(QImage(path), before);
    // ReadCameraTags still finds the model after removal, so the camera block stays readable.
    EXPECT_EQ(ReadCameraTags(path).model, "Canon EOS R5");
}

TEST(MetadataRemoval, AllMetadataLeavesOnlyThePicture) {
    QTemporaryDir dir;
    const QString path = TaggedPicture(dir);
    const QImage before(path);
    QString error;
    ASSERT_TRUE(RemoveAllMetaData(path, &error)) << error.toStdString();
    const Tags after = ReadTags(path);
    EXPECT_TRUE(after.exifKeys.isEmpty()) << after.exifKeys.join(", ").toStdString();
    EXPECT_FALSE(after.xmp);
    EXPECT_FALSE(after.iptc);
    EXPECT_TRUE(after.comment.empty());
    EXPECT_EQ(QImage(path), before);
}

// Each path is a text file named .jpg, a JPEG cut to 20 bytes, or a file that doesn't exist. Both
// calls must fail and leave the bytes as read before. The error string is reused, and only the
// first call's message is checked.
TEST(MetadataRemoval, DamagedFilesReportAndStayAsTheyWere) {
    QTemporaryDir dir;
    const QString text = dir.filePath("letter.jpg");
    WriteBytes(text, "not a picture at all");
    const QString truncated = dir.filePath("half.jpg");
    WriteJpeg(truncated, 1);
    WriteBytes(truncated, ReadBytes(truncated).left(20));
    for (const QString& path : {text, truncated, dir.filePath("missing.jpg")}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray bytes = ReadBytes(path);
        QString error;
        EXPECT_FALSE(RemoveUserDetails(path, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(RemoveAllMetaData(path, &error));
        EXPECT_EQ(ReadBytes(path), bytes);
        const CameraTags tags = ReadCameraTags(path);
        EXPECT_TRUE(tags.make.isEmpty());
        EXPECT_TRUE(tags.model.isEmpty());
    }
}

// Through a whole intake run: the category file keeps its camera but loses the photographer, the judge's
// copy carries nothing at all.
TEST(MetadataRemoval, IntakeStripsEntriesAndJudgeCopies) {
    Club club;
    QTemporaryDir dir;
    const QString source = TaggedPicture(dir);
    const QImage picture(source);
    // The file name carries the category letter and number, the entrant and the title that the
    // intake reads.
    ASSERT_TRUE(QFile::copy(source, club.folder + "o1-smith john-quiet lake.jpg"));
    ASSERT_EQ(club.Run().outcome, AddEntriesOutcome::Added);

    const QString entry = club.folder + "Categories/Open/o1-smith john-quiet lake.jpg";
    const Tags entryTags = ReadTags(entry);
    EXPECT_FALSE(entryTags.exifKeys.contains("Exif.Image.Artist"));
    EXPECT_FALSE(entryTags.exifKeys.contains("Exif.Image.Copyright"));
    EXPECT_TRUE(entryTags.exifKeys.contains("Exif.Image.Model"));
    EXPECT_FALSE(entryTags.xmp);
    EXPECT_FALSE(entryTags.iptc);
    EXPECT_EQ(QImage(entry), picture);

    const QString judge = club.folder + "Judge/Open/Quiet Lake.jpg";
    const Tags judgeTags = ReadTags(judge);
    // The judge's copy holds no EXIF keys at all, unlike the category copy, which kept Model.
    EXPECT_TRUE(judgeTags.exifKeys.isEmpty());
    EXPECT_FALSE(judgeTags.xmp);
    EXPECT_FALSE(judgeTags.iptc);
    EXPECT_EQ(QImage(judge), picture);
    // The month's entries record the model as "EOS R5", without the make word "Canon" that the
    // EXIF model repeats.
    EXPECT_EQ(club.MonthEntries("CamModel").value("o1-smith john-quiet lake.jpg"), "EOS R5");
}

} // namespace

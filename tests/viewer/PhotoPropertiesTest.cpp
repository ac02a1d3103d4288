/*
 * Tests how the photo properties window builds its list of rows: a General group from the entry's
 * table fields, and one group for each EXIF directory with every tag worded in units, names for
 * coded values, or "<Unrecognised (n)>". Wording cases put chosen tags into one directory of an
 * ExifContents and look up a single row by its indented caption. The club fixture adds a member
 * and entries to real tables, so ShowPhotoProperties reads files written to disk. Damaged blocks
 * are made by patching or randomly altering the TIFF block taken from a camera photograph, then
 * put into a plain JPEG. Those tests expect a list or an error, with each directory's damage named
 * in its "Loaded cleanly" row.
 */
#include "viewer/PhotoProperties.h"

#include "metadata/ExifFixtures.h"
#include "support/TempWorkFolder.h"

#include "core/CreateTables.h"
#include "metadata/ExifStructure.h"

#include <QFileInfo>

#include <optional>

using namespace exif_test;

// gtest uses a PrintTo overload for the row type when it prints failures: headings appear in
// brackets, other rows as caption = value.
void PrintTo(const PropertyRow& r, std::ostream* os) {
    *os << (r.heading ? "[" : "") << r.caption.toStdString() << (r.heading ? "]" : " = ")
        << r.value.toStdString();
}

namespace {
// Rows under a heading are indented by three spaces, so the label is matched with that prefix;
// headings are skipped, and nullopt means no such row.
std::optional<QString> RowValue(const QList<PropertyRow>& rows, const QString& label) {
    for (const PropertyRow& r : rows) {
        if (!r.heading && r.caption == QStringLiteral("   ") + label)
            return r.value;
    }
    return std::nullopt;
}

// Heading captions in list order, used to check which groups appear.
QStringList Headings(const QList<PropertyRow>& rows) {
    QStringList out;
    for (const PropertyRow& r : rows) {
        if (r.heading)
            out << r.caption;
    }
    return out;
}

// Each whole number is stored as a ratio over 1, with rational left at its default.
ExifValue Ints(std::initializer_list<qint64> values) {
    ExifValue v;
    for (qint64 n : values) {
        v.nums << n;
        v.dens << 1;
    }
    return v;
}
// Numerators and denominators are kept apart, so cases can give a zero denominator.
ExifValue Ratios(std::initializer_list<std::pair<qint64, qint64>> values) {
    ExifValue v;
    v.rational = true;
    for (const auto& [n, d] : values) {
        v.nums << n;
        v.dens << d;
    }
    return v;
}
// The tag's bytes are the C string's characters as written, spaces included.
ExifValue Text(const char* text) {
    ExifValue v;
    v.text = QByteArray(text);
    return v;
}

// One tag in one directory, and the row it gives (nothing: no row).
struct WordingCase {
    const char* name;
    // Index into the dirs array in the test body.
    int dir; // 0 main, 1 EXIF, 2 GPS
    QList<std::pair<quint16, ExifValue>> tags;
    const char* label;
    // nullopt means the row must be absent.
    std::optional<QString> expected;
};

class Wording : public ::testing::TestWithParam<WordingCase> {};

TEST_P(Wording, ValueInWordsAndUnits) {
    const WordingCase& c = GetParam();
    ExifContents exif;
    exif.present = true;
    // Ordered to match the dir field, so dirs[c.dir] picks the directory.
    ExifDirectory* dirs[] = {&exif.main, &exif.exif, &exif.gps};
    for (const auto& [tag, value] : c.tags) {
        dirs[c.dir]->tags.insert(tag, value);
        // tagCount is kept in step with the map, because a directory with no tags and no errors is
        // left out.
        ++dirs[c.dir]->tagCount;
    }
    EXPECT_EQ(RowValue(ExifPropertyRows(exif, {}), QString::fromUtf8(c.label)), c.expected);
}

const QString kNone;
// Worked cases: 5/2 reads "2.5 sec"; a denominator of 0 gives no row; 236/2 reads as 118; 1055/10
// = 105.5 reads "106 mm"; 3/2 reads "1.500m"; 3512/100 seconds reads 35.12; a 35/0 minutes part
// reads "0 minutes". Date and GPS time texts are reordered to day/month/year, and a date of only
// separators gives no row. The last argument names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    PhotoProperties, Wording,
    ::testing::Values(
        WordingCase{"ExposureOneOver250", 1, {{33434, Ratios({{1, 250}})}}, "Exposure Time", "1/250 sec"},
        WordingCase{"ExposureOneSecond", 1, {{33434, Ratios({{1, 1}})}}, "Exposure Time", "1 sec"},
        WordingCase{"ExposureFiveHalves", 1, {{33434, Ratios({{5, 2}})}}, "Exposure Time", "2.5 sec"},
        WordingCase{"ExposureZeroDenominator", 1, {{33434, Ratios({{1, 0}})}}, "Exposure Time", std::nullopt},
        WordingCase{"OrientationNine", 0, {{274, Ints({9})}}, "Orientation", "<Unrecognised (9)>"},
        WordingCase{"OrientationSix", 0, {{274, Ints({6})}}, "Orientation", "Rotate 90°"},
        WordingCase{"OrientationZero", 0, {{274, Ints({0})}}, "Orientation", std::nullopt},
        WordingCase{"ResolutionCentimetres",
                    0,
                    {{282, Ratios({{118, 1}})}, {283, Ratios({{236, 2}})}, {296, Ints({3})}},
                    "Resolution",
                    "118 x 118 dpc"},
        WordingCase{"ResolutionNoUnit",
                    0,
                    {{282, Ratios({{72, 1}})}, {283, Ratios({{72, 1}})}},
                    "Resolution",
                    "72 x 72 "},
        WordingCase{
            "DateTaken", 0, {{36867, Text("2023:05:14 06:42:09")}}, "Date Taken", "14/05/2023 06:42:09"},
        WordingCase{"DateTakenNoDate", 0, {{36867, Text("    :  :     :  :  ")}}, "Date Taken", std::nullopt},
        WordingCase{"ApertureEmptyUnit", 1, {{37378, Ratios({{497, 100}})}}, "Aperture Value", "4.97 "},
        WordingCase{"BrightnessNegative", 1, {{37379, Ratios({{-13, 10}})}}, "Brightness Value", "-1.3"},
        WordingCase{"BiasThirds", 1, {{37380, Ratios({{-1, 3}})}}, "Exposure Bias Value", "-1/3 step"},
        WordingCase{"BiasWhole", 1, {{37380, Ratios({{2, 1}})}}, "Exposure Bias Value", "2 step"},
        WordingCase{"ColourSpaceUncalibrated", 1, {{40961, Ints({65535})}}, "Colour Space", "Uncalibrated"},
        WordingCase{"ColourSpaceOther", 1, {{40961, Ints({7})}}, "Colour Space", std::nullopt},
        WordingCase{"ExposureModeBracketing", 1, {{41986, Ints({2})}}, "Exposure Mode", "Auto Braketing"},
        WordingCase{"ProgrammeLandscape", 1, {{34850, Ints({8})}}, "Exposure Programme", "Landscape"},
        WordingCase{
            "ProgrammeUnknown", 1, {{34850, Ints({12})}}, "Exposure Programme", "<Unrecognised (12)>"},
        WordingCase{"FlashFiredAuto", 1, {{37385, Ints({0x19})}}, "Flash Mode", "Auto"},
        WordingCase{"FlashFired", 1, {{37385, Ints({0x19})}}, "Flash Fired", "Yes"},
        WordingCase{"FlashAbsentFunction", 1, {{37385, Ints({0x20})}}, "Flash Present", "No"},
        WordingCase{"FlashRedEye", 1, {{37385, Ints({0x41})}}, "Flash Red Eye Reduction", "Yes"},
        WordingCase{"FlashModeUnknown", 1, {{37385, Ints({0x01})}}, "Flash Mode", std::nullopt},
        WordingCase{"FlashReturnDetected", 1, {{37385, Ints({0x07})}}, "Flash Strobe Light", "Detected"},
        WordingCase{
            "FlashReturnReserved", 1, {{37385, Ints({0x03})}}, "Flash Strobe Light", "<Unrecognised (1)>"},
        WordingCase{"FStop", 1, {{33437, Ratios({{56, 10}})}}, "F-Stop", "f/5.6"},
        WordingCase{"FocalLength", 1, {{37386, Ratios({{1055, 10}})}}, "Focal Length", "106 mm"},
        WordingCase{"FocalLength35", 1, {{41989, Ints({450})}}, "Focal length in 35mm film", "450 mm"},
        WordingCase{"Iso", 1, {{34855, Ints({400})}}, "ISO speed", "ISO-400"},
        WordingCase{"LightSourceD65", 1, {{37384, Ints({21})}}, "Light Source", "D65"},
        WordingCase{"MeteringPattern", 1, {{37383, Ints({5})}}, "Metering Mode", "Pattern"},
        WordingCase{"SceneNight", 1, {{41990, Ints({3})}}, "Scene Capture Type", "NightScene"},
        WordingCase{"SubjectDistance", 1, {{37382, Ratios({{3, 2}})}}, "Subject Distance", "1.500m"},
        WordingCase{"DistanceRangeMacro", 1, {{41996, Ints({1})}}, "Subject Distance Range", "Macro"},
        WordingCase{"SubjectLocation", 1, {{41492, Ints({1200, 800})}}, "Subject Location", "(1200, 800)"},
        WordingCase{"SubjectLocationHalf", 1, {{41492, Ints({1200})}}, "Subject Location", std::nullopt},
        WordingCase{"WhiteBalanceOdd", 1, {{41987, Ints({4})}}, "White Balance", "<Unrecognised (4)>"},
        WordingCase{"ExifVersion", 1, {{36864, Text("0230")}}, "Exif Version", "2.30"},
        WordingCase{"Latitude",
                    2,
                    {{1, Text("S")}, {2, Ratios({{24, 1}, {59, 1}, {3512, 100}})}},
                    "GPS Latitude",
                    "24°, 59 minutes and 35.12 seconds south"},
        WordingCase{"LongitudeZeroDenominator",
                    2,
                    {{3, Text("W")}, {4, Ratios({{31, 1}, {35, 0}, {7, 1}})}},
                    "GPS Longitude",
                    "31°, 0 minutes and 7 seconds west"},
        WordingCase{"LatitudeTwoParts", 2, {{2, Ratios({{24, 1}, {59, 1}})}}, "GPS Latitude", std::nullopt},
        WordingCase{"AltitudeBelow",
                    2,
                    {{5, Ints({1})}, {6, Ratios({{425, 10}})}},
                    "GPS Altitude",
                    "42.5 metres below sea level"},
        WordingCase{"AltitudeNoReference", 2, {{6, Ratios({{100, 1}})}}, "GPS Altitude", "100 metres "},
        WordingCase{"SpeedNoReference", 2, {{13, Ratios({{12, 1}})}}, "GPS Speed", "12 km/h"},
        WordingCase{"SpeedKnots", 2, {{12, Text("N")}, {13, Ratios({{12, 1}})}}, "GPS Speed", "12 knots"},
        WordingCase{"TrackMagnetic",
                    2,
                    {{14, Text("M")}, {15, Ratios({{181, 2}})}},
                    "GPS Track",
                    "90.5 magnetic north"},
        WordingCase{"DistanceMiles",
                    2,
                    {{25, Text("M")}, {26, Ratios({{3, 1}})}},
                    "GPS Destination Distance",
                    "3 miles"},
        WordingCase{"StatusVoid", 2, {{9, Text("V")}}, "GPS Status", "Measurement void/in interop"},
        WordingCase{"MeasureMode3D", 2, {{10, Text("3")}}, "GPS Measure Mode", "3D"},
        WordingCase{"DifferentialOdd", 2, {{30, Ints({2})}}, "GPS Differential", "<Unrecognised (2)>"},
        WordingCase{"GpsDateTime",
                    2,
                    {{29, Text("2023:05:14")}, {7, Ratios({{4, 1}, {42, 1}, {9, 1}})}},
                    "GPS Date/Time (UTC)",
                    "14/05/2023 04:42:09"},
        WordingCase{"GpsVersion", 2, {{0, Ints({2, 3, 0, 0})}}, "GPS Version", "2.3.0.0"}),
    [](const ::testing::TestParamInfo<WordingCase>& info) { return std::string(info.param.name); });

// An unscored entry shows only its title, with the "_2" suffix dropped, and its location: entrant,
// judge and file name are left out.
TEST(PhotoProperties, GeneralGroupKeepsAnUnscoredEntryAnonymous) {
    PropertiesEntry entry;
    entry.title = QStringLiteral("Sunset_2");
    entry.entrant = QStringLiteral("Ann Lee");
    entry.judge = QStringLiteral("J. Smith");
    entry.fileName = QStringLiteral("O01_Ann Lee_Sunset.jpg");
    entry.dirLocation = QStringLiteral("/photos/");
    const QList<PropertyRow> unscored = GeneralPropertyRows(entry);
    EXPECT_EQ(unscored,
              (QList<PropertyRow>{{QStringLiteral("General"), QString(), true},
                                  {QStringLiteral("   Photo Title"), QStringLiteral("Sunset")},
                                  {QStringLiteral("   File Location"), QStringLiteral("/photos/")}}));

    // A mark of 0 still counts as scored; a judge of only spaces gives no Judge row.
    entry.mark = 0;
    entry.judge = QStringLiteral("  ");
    const QList<PropertyRow> scored = GeneralPropertyRows(entry);
    EXPECT_EQ(scored, (QList<PropertyRow>{{QStringLiteral("General"), QString(), true},
                                          {QStringLiteral("   Entrant"), QStringLiteral("Ann Lee")},
                                          {QStringLiteral("   Photo Title"), QStringLiteral("Sunset")},
                                          {QStringLiteral("   Score"), QStringLiteral("0")},
                                          {QStringLiteral("   File Name"), entry.fileName},
                                          {QStringLiteral("   File Location"), QStringLiteral("/photos/")}}));
}

TEST(PhotoProperties, DamagedDirectoryShowsItsHeadingAndTheLoadErrors) {
    ExifContents exif;
    exif.present = true;
    // Load error flags combine with |, and each set flag adds its phrase to "Loaded cleanly" in
    // the order shown.
    exif.main.loadErrors = ExifBadIfdOffset | ExifBadTagCount;
    exif.gps.loadErrors = ExifBadTagHeaders;
    exif.gps.tagCount = 1;
    exif.gps.tags.insert(18, Text("WGS-84"));
    // The main directory has errors but no tags, so its group is its heading and the error row;
    // the GPS error row comes before its tags, and the empty EXIF directory is absent.
    EXPECT_EQ(ExifPropertyRows(exif, {}),
              (QList<PropertyRow>{
                  {QStringLiteral("Main IFD"), QString(), true},
                  {QStringLiteral("   Loaded cleanly"), QStringLiteral("No: bad IFD offset, bad tag count")},
                  {QStringLiteral("GPS Sub-IFD"), QString(), true},
                  {QStringLiteral("   Loaded cleanly"), QStringLiteral("No: one or more bad tag headers")},
                  {QStringLiteral("   GPS Map Datum"), QStringLiteral("WGS-84")}}));
    // Resetting both to {} clears tags, counts and errors, so no group is left.
    exif.main = {};
    exif.gps = {};
    EXPECT_TRUE(ExifPropertyRows(exif, {}).isEmpty()) << "directories without tags or errors are left out";
    exif.present = false;
    // With present false the list is a single heading saying no metadata was found.
    EXPECT_EQ(Headings(ExifPropertyRows(exif, {})), QStringList{QStringLiteral("No Exif metadata found")});
}

// The window's list from the tables and a real file.
struct PropertiesClub : TestApp {
    // Creates the members and entries tables and adds one member; AddEntry links each entry to
    // MemberID 1.
    PropertiesClub() {
        EXPECT_TRUE(CreateMembersDS(*ctx) && CreateEntriesDS(*ctx));
        Table& m = ctx->db.members;
        m.Append();
        m.SetValue("LastName", "Lee");
        m.SetValue("FirstName", "Ann");
        m.SetValue("EntryName", "Ann Lee");
        m.SetValue("Rating", "1");
        m.SetValue("MembershipPD", "Yes");
        m.SetValue("Committee", "No");
        m.Post();
    }
    // Width and Height are always 120 x 80, which is what the Dimensions row shows, and an empty
    // mark leaves Mark unset for an unscored entry. The returned key is NextKey() - 1, the key
    // just used.
    qint64 AddEntry(const QString& file, std::optional<int> mark) {
        Table& e = ctx->db.entries;
        e.Append();
        e.SetValue("MemberID", 1);
        e.SetValue("CompDate", QDate(2026, 3, 1));
        e.SetValue("FileName", QFileInfo(file).fileName());
        e.SetValue("DirLocation", QFileInfo(file).absolutePath() + "/");
        e.SetValue("Title", "Kruger_2");
        e.SetValue("Category", "Open");
        e.SetValue("Width", 120);
        e.SetValue("Height", 80);
        e.SetValue("Judge", "J. Smith");
        if (mark)
            e.SetValue("Mark", *mark);
        e.Post();
        return e.NextKey() - 1;
    }
};

TEST(PhotoProperties, CameraPhotographWithGpsReadsAsTheWindowShowsIt) {
    PropertiesClub club;
    const QString path = club.Path("kruger.jpg");
    WriteCameraPhoto(path);
    // Scored with 27, so the General group names the entrant and judge.
    const qint64 id = club.AddEntry(path, 27);
    // The user's view is not disturbed by the lookup.
    club.ctx->db.entries.SetFilter(Predicate::Eq("EntryID", 999));
    const PhotoProperties p = ShowPhotoProperties(*club.ctx, id);
    ASSERT_TRUE(p.shown);
    EXPECT_TRUE(club.ctx->db.entries.IsEmpty());
    const QString folder = QFileInfo(path).absolutePath() + "/";
    const QList<PropertyRow> expected{
        {"General", "", true},
        {"   Entrant", "Ann Lee"},
        {"   Photo Title", "Kruger"},
        {"   Judge", "J. Smith"},
        {"   Score", "27"},
        {"   File Name", "kruger.jpg"},
        {"   File Location", folder},
        {"Main IFD", "", true},
        {"   Camera Make", "NIKON CORPORATION"},
        {"   Camera Model", "NIKON D7500"},
        {"   Date Taken", "14/05/2023 06:42:09"},
        {"   Dimensions", "120 x 80"},
        {"   Orientation", "Normal"},
        {"   Resolution", "300 x 300 dpi"},
        {"   Software", "Ver.1.10"},
        {"Exif Sub-IFD", "", true},
        {"   Exif Version", "2.30"},
        {"   Colour Space", "sRGB"},
        {"   Exposure Programme", "Aperture priority"},
        {"   Exposure Time", "1/250 sec"},
        {"   Exposure Bias Value", "-1/3 step"},
        {"   Flash Present", "Yes"},
        {"   Flash Fired", "No"},
        {"   Flash Red Eye Reduction", "No"},
        {"   Flash Mode", "Compulsory suppression"},
        {"   Flash Strobe Light", "No detection function"},
        {"   F-Stop", "f/5.6"},
        {"   Focal Length", "300 mm"},
        {"   Focal length in 35mm film", "450 mm"},
        {"   ISO speed", "ISO-400"},
        {"   Metering Mode", "Pattern"},
        {"   White Balance", "Auto"},
        {"GPS Sub-IFD", "", true},
        {"   GPS Version", "2.3.0.0"},
        {"   GPS Date/Time (UTC)", "14/05/2023 04:42:09"},
        {"   GPS Latitude", "24°, 59 minutes and 35.12 seconds south"},
        {"   GPS Longitude", "31°, 35 minutes and 0 seconds east"},
        {"   GPS Altitude", "312.5 metres above sea level"},
        {"   GPS Map Datum", "WGS-84"},
    };
    // Lists compare row by row, so this also fixes the order of groups and of tags within them.
    EXPECT_EQ(p.rows, expected);
}

TEST(PhotoProperties, MissingFileOpensNothingAndPlainJpegSaysNoExif) {
    PropertiesClub club;
    const QString path = club.Path("plain.jpg");
    WritePlainJpeg(path);
    const qint64 plain = club.AddEntry(path, std::nullopt);
    const qint64 gone = club.AddEntry(club.Path("gone.jpg"), std::nullopt);
    // An entry whose file does not exist gives shown false.
    EXPECT_FALSE(ShowPhotoProperties(*club.ctx, gone).shown);
    const PhotoProperties p = ShowPhotoProperties(*club.ctx, plain);
    ASSERT_TRUE(p.shown);
    EXPECT_EQ(Headings(p.rows), (QStringList{"General", "No Exif metadata found"}));
    // Unscored, so no Entrant row.
    EXPECT_FALSE(RowValue(p.rows, "Entrant")) << "unscored entries stay anonymous";
}

// Blocks a hostile or broken writer might leave, each patched from a camera's block.
struct HostileCase {
    const char* name;
    // Edits the camera's TIFF block in place before it goes into a JPEG.
    std::function<void(QByteArray& tiff)> patch;
    QStringList headings; // after "General"
    // Empty means no such row is expected.
    QString mainLoaded;   // "Loaded cleanly" of the main directory; empty: none
    QString exifLoaded;
};

class HostileExif : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileExif, NeverCrashesAndNamesTheDamage) {
    const HostileCase& c = GetParam();
    PropertiesClub club;
    const QString camera = club.Path("camera.jpg");
    WriteCameraPhoto(camera);
    const JpegExifBlock block = ReadJpegExifBlock(camera);
    ASSERT_TRUE(block.found);
    // PutLe and the offsets in the patches read little-endian ("II") blocks.
    ASSERT_TRUE(block.tiff.startsWith("II")) << "the patches below read little-endian blocks";
    QByteArray tiff = block.tiff;
    c.patch(tiff);
    const QString plain = club.Path("plain.jpg");
    WritePlainJpeg(plain);
    const QString hostile = club.Path("hostile.jpg");
    // The patched block replaces the plain JPEG's, and the result is written as the entry's file.
    WriteAll(hostile, WithExifBlock(ReadAll(plain), tiff));

    // The entry is added only after its file is written, then looked up at once.
    const PhotoProperties p = ShowPhotoProperties(*club.ctx, club.AddEntry(hostile, std::nullopt));
    ASSERT_TRUE(p.shown) << p.error.toStdString();
    EXPECT_EQ(Headings(p.rows), QStringList{"General"} + c.headings);
    QString mainLoaded, exifLoaded;
    QString group;
    // Tracks the current heading, so each "Loaded cleanly" value goes to mainLoaded under "Main
    // IFD" and to exifLoaded under any other group.
    for (const PropertyRow& r : p.rows) {
        if (r.heading)
            group = r.caption;
        else if (r.caption == "   Loaded cleanly")
            (group == "Main IFD" ? mainLoaded : exifLoaded) = r.value;
    }
    EXPECT_EQ(mainLoaded, c.mainLoaded);
    EXPECT_EQ(exifLoaded, c.exifLoaded);
}

// The patches take the main directory to start at byte 8 of the camera's block, right after the
// header.
constexpr int kIfd0 = 8;
// Byte 4 holds the 4-byte main directory offset, set far past the end; at kIfd0 is the 2-byte
// entry count, set to 3000; truncating at 8 + 2 + 12 * 3 = 46 keeps the count and three 12-byte
// entries. A broken main directory hides the other groups, while a damaged tag keeps all three.
INSTANTIATE_TEST_SUITE_P(
    PhotoProperties, HostileExif,
    ::testing::Values(
        HostileCase{"MainOffsetPastTheEnd",
                    [](QByteArray& t) { PutLe(t, 4, 0x7FFFFFF0, 4); },
                    {"Main IFD"},
                    "No: bad IFD offset",
                    ""},
        HostileCase{"CountPastTheEnd",
                    [](QByteArray& t) { PutLe(t, kIfd0, 3000, 2); },
                    {"Main IFD"},
                    "No: bad tag count",
                    ""},
        HostileCase{"TruncatedInsideTheMainDirectory",
                    [](QByteArray& t) { t.truncate(kIfd0 + 2 + 12 * 3); },
                    {"Main IFD"},
                    "No: bad tag count, one or more bad tag headers",
                    ""},
        HostileCase{"TagDataOutsideTheBlock",
                    [](QByteArray& t) {
                        // EntryAt finds the tag's 12-byte entry in the directory; bytes 8 to 11 of
                        // it, the value offset, are set beyond the block.
                        const int make = EntryAt(t, kIfd0, 271);
                        PutLe(t, make + 8, 0x00FFFFFF, 4);
                    },
                    {"Main IFD", "Exif Sub-IFD", "GPS Sub-IFD"},
                    "No: one or more bad tag headers",
                    ""},
        HostileCase{"UnknownTagType",
                    [](QByteArray& t) {
                        const int model = EntryAt(t, kIfd0, 272);
                        // Bytes 2 and 3 of the entry hold its type, set to 99.
                        PutLe(t, model + 2, 99, 2);
                    },
                    {"Main IFD", "Exif Sub-IFD", "GPS Sub-IFD"},
                    "No: one or more bad tag headers",
                    ""},
        HostileCase{"ExifDirectoryLoopsBackToTheMain",
                    [](QByteArray& t) {
                        const int pointer = EntryAt(t, kIfd0, 34665);
                        // The sub-directory pointer is set to the main directory's own offset, so
                        // following it would loop; the EXIF group reports a bad offset.
                        PutLe(t, pointer + 8, kIfd0, 4);
                    },
                    {"Main IFD", "Exif Sub-IFD", "GPS Sub-IFD"},
                    "",
                    "No: bad IFD offset"},
        HostileCase{
            "NotATiffHeader", [](QByteArray& t) { t[0] = 'X'; }, {"Main IFD"}, "No: bad IFD offset", ""},
        HostileCase{"EmptyBlock", [](QByteArray& t) { t.clear(); }, {"Main IFD"}, "No: bad IFD offset", ""}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// Random damage anywhere in the block: the list is made or the failure logged, never a crash or a hang.
TEST(PhotoProperties, RandomlyDamagedBlocksNeverCrash) {
    PropertiesClub club;
    const QString camera = club.Path("camera.jpg");
    WriteCameraPhoto(camera);
    const QByteArray tiff = ReadJpegExifBlock(camera).tiff;
    const QString plainPath = club.Path("plain.jpg");
    WritePlainJpeg(plainPath);
    const QByteArray plain = ReadAll(plainPath);
    const QString hostile = club.Path("hostile.jpg");
    // The entry is added before any file exists; each round rewrites the same file, so the same id
    // is looked up every time.
    const qint64 id = club.AddEntry(hostile, std::nullopt);
    quint32 seed = 12345;
    // A fixed seed gives the same damage on every run; the comma operator updates seed first and
    // returns it shifted right by 8.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
    for (int round = 0; round < 300; ++round) {
        QByteArray damaged = tiff;
        // One to eight bytes per round are overwritten at random positions with random values.
        for (int i = 0, n = 1 + int(next() % 8); i < n; ++i)
            damaged[int(next() % quint32(damaged.size()))] = char(next() & 0xFF);
        // Every fifth round also cuts the block to a random length from 0 to one byte short.
        if (round % 5 == 0)
            damaged.truncate(int(next() % quint32(damaged.size())));
        WriteAll(hostile, WithExifBlock(plain, damaged));
        const PhotoProperties p = ShowPhotoProperties(*club.ctx, id);
        // Each round must give either a shown list or an error message.
        EXPECT_TRUE(p.shown || !p.error.isEmpty()) << round;
    }
}
} // namespace

/*
 * Tests the interclub entry tools. They clean photo file names and split a cleaned name, by a
 * format of placeholders, into club identifier, entry number, member and title. They also build a
 * target name from another format, write one CSV line per entry and keep the club list.
 * InterclubFolder strings these together: it browses a folder, renames files to their cleaned
 * names, re-formats them and exports the list. kClubs pairs each club name with its identifier
 * after a bar, and both format strings are shared by the name tests and the folder tests.
 */
#include "interchange/CsvCells.h"
#include "interchange/InterclubFolder.h"
#include "interchange/InterclubNames.h"
#include "interchange/SplitCsvLine.h"
#include "support/QtPrinters.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// Format the entry files are expected to follow: club identifier with entry number, member entry
// name and photo title, joined by underscores.
const QString kFormat = QStringLiteral("%CLUB_AND_ENTRY_NUMBER%_%MEMBER_ENTRY_NAME%_%PHOTO_TITLE%");
// Format the re-formatted names are built from; the category letter is passed to
// BuildInterclubTarget separately.
const QString kTarget = QStringLiteral("%CATEGORY_AND_ENTRY_NUMBER%-%CLUB_NAME%-%PHOTO_TITLE%");
// The second identifier begins with the first, which the split test uses to show that list order
// decides the match.
const QStringList kClubs = {QStringLiteral("Cedar Ridge Camera Club | CR"),
                            QStringLiteral("Crest Photographers | CRE")};

// ASSERT_TRUE in a void helper returns only from this helper, so a failed open skips the write but
// does not stop the calling test.
void Touch(const QString& path, const QByteArray& data = "x") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}
} // namespace

// Cleaning strips repeated image extensions and trims separators and blanks at either end. It
// joins a dot to the word after it, collapses runs of blanks and separators, and turns a dash-like
// character into a hyphen. A .txt name is left as it was given.
TEST(InterclubNames, CleanUpKeepsDotsInsideTheTitle) {
    const struct {
        const char* name;
        const char* cleaned;
    } cases[] = {
        {"photo-.jpg.jpg", "photo"},
        {"St. Ives sunset.jpg", "St.Ives sunset"},
        {"x.JPEG.jpe", "x"},
        {"_cr3 _ smith  john – my  title .jpg", "cr3_smith john-my title"},
        {"..--a__b..jpg", "a_b"},
        {"notes.txt", "notes.txt"},
        // Blanks left by the separators stripped at either end go too.
        {"xyz7_Bob_Tree -.jpg", "xyz7_Bob_Tree"},
        {" - _x y_ . .jpg", "x y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanInterclubName(QString::fromUtf8(c.name)), QString::fromUtf8(c.cleaned)) << c.name;
}

// Each row gives a name, whether it splits, and the expected parts and target. The format is
// lower-cased here, so its placeholders must match whatever their case. A target's club name is
// empty when the identifier is not in the list.
TEST(InterclubNames, SplitAndTargetName) {
    const struct {
        const char* name;
        bool ok;
        const char* club;
        const char* number;
        const char* target;
    } cases[] = {
        {"cr3_smith john_sunset.jpg", true, "CR", "3", "E3-Cedar Ridge Camera Club-sunset"},
        {"CRE12_ann lee_mist.jpg", true, "CR", "e12", "Ee12-Cedar Ridge Camera Club-mist"}, // list order wins
        {"xyz7_ann_mist.jpg", true, "xyz", "7", "E7--mist"}, // unknown identifier: split before the digit
        {"12_ann_mist.jpg", true, "", "12", "E12--mist"},
        {"abc_ann_mist.jpg", false, "", "", ""},   // no identifier, no digit
        {"cr3_smith john.jpg", false, "", "", ""}, // a separator missing
        {"cr3_smith_title", false, "", "", ""},    // no extension
        {".jpg", false, "", "", ""},
    };
    for (const auto& c : cases) {
        const InterclubSplit s = SplitInterclubName(c.name, kFormat.toLower(), kClubs);
        EXPECT_EQ(s.ok, c.ok) << c.name;
        if (!s.ok)
            continue;
        EXPECT_EQ(s.clubId, c.club) << c.name;
        EXPECT_EQ(s.entryNumber, c.number) << c.name;
        EXPECT_EQ(BuildInterclubTarget(kTarget, "E", s, kClubs), c.target) << c.name;
    }
    // The format in its own case gives the same split, and a target of only member and title shows
    // the text between placeholders is kept.
    InterclubSplit s = SplitInterclubName("cr3_smith john_sunset.jpg", kFormat, kClubs);
    EXPECT_EQ(BuildInterclubTarget("%MEMBER_ENTRY_NAME% %PHOTO_TITLE%", "E", s, kClubs), "smith john sunset");
}

// The list is meant for the scorers' spreadsheet: a title holding a comma or a quote is quoted (the cells
// after it stay in place) and a name a spreadsheet would run as a formula is guarded. Read back as a
// spreadsheet (or our member-file reader) reads it, every cell comes back as written, and written again
// it gives the same line.
TEST(InterclubNames, ExportLineQuotesAndGuardsItsCellsAndReadsBackWhole) {
    // Only the fields the line uses are filled; the member text starts with '=' and the title
    // holds a comma, quotes and a non-ASCII letter.
    InterclubSplit split;
    split.ok = true;
    split.clubAndEntry = "cr3";
    split.member = "=2+5";
    split.title = "river, dawn \"at\" Zoë's";
    split.entryNumber = "3";
    const QString listed = "cr3_=2+5_river, dawn.jpg";
    const QString line = InterclubCsvLine(split, "E", "Cedar Ridge", listed, "E3-Cedar Ridge-river, dawn");
    // Cells are: identifier, guarded member, quoted title with doubled quotes, category plus
    // number, club, five empty cells, the listed name, and the target with .jpg added. A cell is
    // quoted only when it holds a comma or a quote.
    EXPECT_EQ(line,
              "cr3,'=2+5,\"river, dawn \"\"at\"\" Zoë's\",E3,Cedar Ridge,,,,,\"cr3_=2+5_river, dawn.jpg\","
              "\"E3-Cedar Ridge-river, dawn.jpg\"");
    QStringList cells;
    // Each cell is read the way the member-file reader does it: carets back to spaces, then the
    // spreadsheet guard removed.
    for (const QString& cell : SplitCsvLine(line))
        cells << ReadSpreadsheetText(CaretsToSpaces(cell));
    EXPECT_EQ(cells, (QStringList{"cr3", "=2+5", split.title, "E3", "Cedar Ridge", "", "", "", "", listed,
                                  "E3-Cedar Ridge-river, dawn.jpg"}));
    InterclubSplit again = split;
    again.member = cells[1];
    again.title = cells[2];
    // Rebuilding the line from the cells read back, with the .jpg cut off the target, gives the
    // identical line.
    EXPECT_EQ(InterclubCsvLine(again, "E", cells[4], cells[9], cells[10].chopped(4)), line);
}

// The default list has 12 clubs in sorted order. AddClub trims both parts and upper-cases the
// identifier. It refuses a name already present in any case, an identifier already in use, and an
// empty name. A 13-letter identifier is still found by its first ten letters.
TEST(InterclubNames, ClubList) {
    QStringList clubs = DefaultClubs();
    EXPECT_EQ(clubs.size(), 12);
    const QStringList sorted = [&] {
        QStringList c = clubs;
        c.sort();
        return c;
    }();
    EXPECT_EQ(clubs, sorted);
    EXPECT_EQ(AddClub(clubs, " Zenith Camera Club ", " zcc "), AddClubResult::Added);
    EXPECT_TRUE(clubs.contains("Zenith Camera Club | ZCC"));
    EXPECT_EQ(AddClub(clubs, "zenith camera club", "ZCC"), AddClubResult::Exists);
    EXPECT_EQ(AddClub(clubs, "Another Club", "zcc"), AddClubResult::IdTaken);
    EXPECT_EQ(AddClubMessage(AddClubResult::IdTaken),
              "The entered Club Identifier is already linked to another Club.");
    EXPECT_EQ(AddClub(clubs, "Long Id Club", "abcdefghijklm"), AddClubResult::Added);
    EXPECT_EQ(ClubNameForId(clubs, "abcdefghij"), "Long Id Club");
    EXPECT_EQ(AddClub(clubs, "", "X"), AddClubResult::Empty);
}

// Browsing lower-cases and cleans each name and renames the file to the result, except where
// another file already holds that name. Files starting with a dot are not listed.
TEST(InterclubFolder, BrowseRenamesCleanedNamesButNeverOntoAnotherFile) {
    TestApp app;
    AppContext& ctx = *app.ctx;
    const QString dir = app.Path("ic/");
    QDir().mkpath(dir);
    Touch(dir + "CR3_Smith John_Sunset.JPG");
    Touch(dir + "photo-.jpg.jpg", "delivered");
    Touch(dir + "photo.jpg", "already there");
    Touch(dir + "St. Ives sunset.jpg");
    Touch(dir + ".hidden.jpg");

    InterclubFolder folder(ctx);
    app.ui.Choose(dir);
    ASSERT_TRUE(folder.Browse());
    EXPECT_EQ(ctx.settings.LastICBrowseEntryDir, dir);
    QStringList listed;
    for (const InterclubRow& r : folder.Rows())
        listed << r.original + "|" + r.status;
    EXPECT_EQ(listed, (QStringList{"cr3_smith john_sunset.jpg|Renamed", "photo-.jpg.jpg|Rename failed",
                                   "photo.jpg|", "st.ives sunset.jpg|Renamed"}));
    // The file that already held the cleaned name keeps its own contents.
    QFile kept(dir + "photo.jpg");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "already there");

    ctx.settings.ClubCount = int(kClubs.size());
    ctx.settings.Clubs = kClubs;
    ctx.settings.ConvertLowerCaseReFormat = false;
    // With the test clubs set, three of the four rows cannot be re-formatted, and that count is
    // also reported in a message.
    EXPECT_EQ(folder.Reformat(), 3);
    EXPECT_TRUE(app.ui.Saw("3 Error(s) occured while re-formatting Entry filenames."));
    EXPECT_EQ(folder.Rows()[0].reformatted, "E3-Cedar Ridge Camera Club-sunset.jpg");

    // The exported file uses CR LF line ends and is read as Latin-1; the first line after the
    // header is checked.
    app.ui.Choose(app.Path("list.csv"));
    ASSERT_TRUE(folder.Export());
    QFile csv(app.Path("list.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(csv.readAll()).split("\r\n").value(1),
              "cr3,smith john,sunset,E3,Cedar Ridge Camera Club,,,,,cr3_smith john_sunset.jpg,"
              "E3-Cedar Ridge Camera Club-sunset.jpg");
}

// Club names from the settings can hold path parts. A built name that would leave the browsed
// folder is refused for its row, and renaming moves only the file whose new name stayed plain.
TEST(InterclubFolder, EveryBuiltNameStaysOneFileInsideTheBrowsedFolder) {
    TestApp app;
    AppContext& ctx = *app.ctx;
    const QString dir = app.Path("a/b/ic/");
    QDir().mkpath(dir);
    QDir().mkpath(app.Path("elsewhere"));
    Touch(dir + "cr1_smith john_sunset.jpg", "sunset");
    Touch(dir + "up1_smith john_fog.jpg", "fog");
    Touch(dir + "ok1_smith john_rain.jpg", "rain");
    InterclubFolder folder(ctx);
    app.ui.Choose(dir);
    ASSERT_TRUE(folder.Browse());
    // The first club name is an absolute path and the second climbs out with "..", so only the
    // third is a plain name.
    ctx.settings.Clubs = {app.Path("elsewhere/pwn") + " | CR", "../../../elsewhere/up | UP", "Oak Club | OK"};
    ctx.settings.ClubCount = int(ctx.settings.Clubs.size());
    ctx.settings.InterclubEntryFormatString = kFormat;
    // Re-formatting builds the new names from this format, so the club name begins each one.
    ctx.settings.ArvelleEntryFormatString = "%CLUB_NAME%-%PHOTO_TITLE%";
    ctx.settings.ConvertLowerCaseReFormat = false;
    EXPECT_EQ(folder.Reformat(), 2);
    QStringList statuses;
    for (const InterclubRow& r : folder.Rows())
        statuses << r.original + "|" + r.status;
    EXPECT_EQ(statuses, (QStringList{"cr1_smith john_sunset.jpg|Re-format error - the name holds a folder",
                                     "ok1_smith john_rain.jpg|Re-formatted successfully",
                                     "up1_smith john_fog.jpg|Re-format error - the name holds a folder"}));
    // Nothing was written to the other folder, and the browsed folder holds the one renamed file
    // beside the two left as they were.
    EXPECT_EQ(folder.Rename(), 2);
    EXPECT_EQ(QDir(app.Path("elsewhere")).entryList(QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_EQ(QDir(dir).entryList(QDir::Files, QDir::Name),
              (QStringList{"Oak Club-rain.jpg", "cr1_smith john_sunset.jpg", "up1_smith john_fog.jpg"}));
}

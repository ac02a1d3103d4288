/*
 * Tests the Add Entries run on damaged input through the Club fixture. The cases are files that
 * are no readable JPEG, a file spoiled after the run's checks, a title too long for the table, a
 * move blocked by an existing file, and a run while additional images are shown. Each test places
 * entry files, calls Run, then inspects the AddEntriesResult, the folders and the saved tables.
 * Two of them then repair the input and run again to show the files are taken up.
 */
#include "AddEntriesFixture.h"

#include "db/TableDefs.h"
#include "intake/IntakeFolders.h"
#include "interchange/CsvTextFile.h"

using namespace intake_test;

namespace {

// Damages one entry file once the run has passed its checks, as a disk or another program might.
class DamagingUi : public ScriptedUi {
public:
    // The run reports progress through this method. When the text is exactly "Metadata Removed:
    // 1", and only while victim is set, the victim's bytes are replaced with plain text, so the
    // damage lands after the checks have passed.
    void SetProgress(const QString& text) override {
        ScriptedUi::SetProgress(text);
        if (text == QLatin1String("Metadata Removed: 1") && !victim.isEmpty())
            WriteBytes(victim, "this is no longer a picture");
    }
    QString victim;
};

// Loads the table afresh from its file, so the count is what was saved rather than what the
// context holds in memory.
int SavedRows(Club& club, TableId id) {
    Table table(TableName(id));
    table.Load(TablePath(*club.app.ctx, id));
    return table.TotalCount();
}

TEST(AddEntriesDamaged, UnreadableImagesRefuseTheFolderAndComeBackWhenReplaced) {
    Club club;
    const QString good1 = club.AddFile("o1-smith john-harbour.jpg", 1);
    const QString good2 = club.AddFile("m1-lee ann-fog.jpg", 2);
    const QByteArray good1Bytes = ReadBytes(good1);
    const QString truncated = club.AddFile("o2-smith john-truncated.jpg", 3);
    // Keeps the first half of the file's bytes.
    WriteBytes(truncated, ReadBytes(truncated).left(ReadBytes(truncated).size() / 2));
    // A text file named as a JPEG.
    WriteBytes(club.folder + "o1-lee ann-text.jpg", "Dear secretary, here is my entry.");

    const AddEntriesResult r = club.Run();
    EXPECT_EQ(r.outcome, AddEntriesOutcome::Refused);
    // Errors name each file without its extension, listed in name order.
    EXPECT_EQ(r.errorList, QStringList({"• o1-lee ann-text - Not a readable JPEG image.",
                                        "• o2-smith john-truncated - Not a readable JPEG image."}));
    EXPECT_EQ(club.MonthCount(), 0);
    // The good files stay in the entries folder, while the bad ones move to Errors beside the
    // error report.
    EXPECT_EQ(club.FilesIn(""), QStringList({"m1-lee ann-fog.jpg", "o1-smith john-harbour.jpg"}));
    EXPECT_EQ(ReadBytes(good1), good1Bytes) << "nothing touches the good files of a refused folder";
    EXPECT_EQ(club.FilesIn("Errors"),
              QStringList({"Entry Errors.txt", "o1-lee ann-text.jpg", "o2-smith john-truncated.jpg"}));
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(club.folder + "Errors/Entry Errors.txt", lines));
    EXPECT_EQ(lines.value(0), "2 Entries are invalid - please refer to the detail below:");

    // The members send proper files; they are replaced where they lie and the run adds everything.
    WriteJpeg(club.folder + "Errors/o2-smith john-truncated.jpg", 4);
    WriteJpeg(club.folder + "Errors/o1-lee ann-text.jpg", 5);
    const AddEntriesResult again = club.Run();
    EXPECT_EQ(again.outcome, AddEntriesOutcome::Added);
    EXPECT_EQ(again.added, 4);
    EXPECT_EQ(SavedRows(club, TableId::Entries), 4);
}

TEST(AddEntriesDamaged, ARowThatFailsLeavesItsFileAndTheOtherRowsSaved) {
    DamagingUi ui;
    Club club(&ui);
    club.AddFile("o1-smith john-a.jpg", 1);
    ui.victim = club.AddFile("o2-smith john-b.jpg", 2);
    club.AddFile("o3-smith john-c.jpg", 3);
    // A title longer than the table holds fails its row too.
    const QString longName = "m1-lee ann-" + QString(50, 'x') + ".jpg";
    club.AddFile(longName, 4);
    club.AddFile("m2-lee ann-d.jpg", 5);

    const AddEntriesResult r = club.Run();
    EXPECT_EQ(r.outcome, AddEntriesOutcome::Added);
    // Of five files, the damaged one and the long title fail, so 3 are added.
    EXPECT_EQ(r.added, 3);
    EXPECT_TRUE(r.Failed());
    // The failed files stay where they were, and only the rows that worked reach their category
    // folder.
    EXPECT_EQ(EntryFilesIn(club.folder), QStringList({longName, "o2-smith john-b.jpg"}))
        << "failed rows keep their files in the entries folder";
    EXPECT_EQ(club.FilesIn("Categories/Open"), QStringList({"o1-smith john-a.jpg", "o3-smith john-c.jpg"}));

    const QStringList dbErrors = r.copyErrors.filter("• Database Append Error: ");
    ASSERT_EQ(dbErrors.size(), 2) << r.copyErrors.join("\n").toStdString();
    // The damaged file shows up twice: first it fails metadata removal, then it fails its row when
    // its image size cannot be read.
    EXPECT_TRUE(dbErrors[1].startsWith(
        "• Database Append Error: o2-smith john-b.jpg - unable to read the image size"))
        << dbErrors[1].toStdString();
    EXPECT_TRUE(r.copyErrors.first().startsWith(
        "• o2-smith john-b.jpg - Unable to remove User Metadata from file: "));
    // The message counts every copy error.
    EXPECT_TRUE(
        ui.Saw(QString::number(r.copyErrors.size()) +
               " Copy Errors occured - they are saved in a log file available in the following location: " +
               club.folder + "Copy Errors.txt"));

    // The rows that worked are in the file, with their cameras and the members' LastEntry.
    EXPECT_EQ(SavedRows(club, TableId::Entries), 3);
    EXPECT_EQ(SavedRows(club, TableId::Cameras), 2);
    Table members("Members");
    members.Load(TablePath(*club.app.ctx, TableId::Members));
    ASSERT_TRUE(members.Locate({{"EntryName", "lee ann"}}));
    // lee ann still gets LastEntry for the month from her row that worked.
    EXPECT_EQ(members.AsDate("LastEntry"), QDate(2026, 3, 1));

    // After a fix, a further run for the month picks the files up.
    WriteJpeg(club.folder + "o2-smith john-b.jpg", 6);
    ASSERT_TRUE(QFile::rename(club.folder + longName, club.folder + "m3-lee ann-short.jpg"));
    // Cleared, so the second run is not damaged again.
    ui.victim.clear();
    const AddEntriesResult again = club.Run();
    EXPECT_EQ(again.added, 2);
    EXPECT_TRUE(again.copyErrors.isEmpty()) << again.copyErrors.join("\n").toStdString();
    // The 3 earlier rows plus the 2 added now make 5.
    EXPECT_EQ(SavedRows(club, TableId::Entries), 5);
}

TEST(AddEntriesDamaged, AFileThatCannotBeMovedStaysAndGetsNoRow) {
    Club club;
    club.AddFile("o1-smith john-a.jpg", 1);
    const QString mine = club.AddFile("o2-smith john-b.jpg", 2);
    // Something of that name already lies in the category folder and must not be replaced.
    QDir().mkpath(club.folder + "Categories/Open");
    // An earlier file of the same name already lies in the target folder.
    WriteBytes(club.folder + "Categories/Open/o2-smith john-b.jpg", "earlier file");

    const AddEntriesResult r = club.Run();
    EXPECT_EQ(r.added, 1);
    ASSERT_EQ(r.copyErrors.size(), 1);
    EXPECT_TRUE(
        r.copyErrors[0].startsWith("• " + club.folder + "o2-smith john-b.jpg - Move Error to Categories: "));
    // The entry that could not move stays in place, and the earlier file is unchanged.
    EXPECT_TRUE(QFile::exists(mine));
    EXPECT_EQ(ReadBytes(club.folder + "Categories/Open/o2-smith john-b.jpg"), "earlier file");
    EXPECT_EQ(club.MonthCount(), 1);
}

} // namespace

TEST(AddEntriesDamaged, RefusedWhileAdditionalImagesStandInForTheEntries) {
    Club club;
    const QString file = club.AddFile("o1-smith john-harbour.jpg", 1);
    // Turns on the additional images view before the run.
    club.app.ctx->state.entryFilter.additionalImagesShown = true;
    const AddEntriesResult result = club.Run();
    EXPECT_EQ(result.added, 0);
    EXPECT_TRUE(QFile::exists(file)) << "the picture stays where it was";
    EXPECT_TRUE(club.ui.Messages().join('\n').contains("Additional Images are shown"));
}

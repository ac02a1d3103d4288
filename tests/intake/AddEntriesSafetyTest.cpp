/*
 * Drives Add Entries through the `Club` fixture in the cases that must leave the member's files
 * unharmed. These are a linked picture, a file name that is not UTF-8, a category folder that
 * would lead outside the entries folder, a run cut short between moving a file and saving its row,
 * and a disk that fills up. A refused run leaves the good files where they lie and moves only the
 * bad one to `Errors`. Rows are written one file at a time. `IntakeMoveJournal` records each move
 * so that `CompleteInterruptedIntake` can move back a file whose row never reached the entries
 * table.
 */
#include "AddEntriesFixture.h"

#include "intake/IntakeFolders.h"
#include "intake/IntakeMoveJournal.h"
#include "metadata/MetadataRemoval.h"
#include "support/FileSizeLimit.h"

#include <filesystem>

using namespace intake_test;

namespace {

namespace fs = std::filesystem;

TEST(AddEntriesSafety, ALinkedEntryIsRefusedAndItsPictureLeftUntouched) {
    Club club;
    club.AddFile("o1-smith john-harbour.jpg", 1);
    // The member's picture lives elsewhere; the entries folder only holds a link to it.
    const QString elsewhere = club.app.Path("elsewhere/original.jpg");
    QDir().mkpath(club.app.Path("elsewhere"));
    WriteJpeg(elsewhere, 2);
    // The Artist tag gives metadata removal something to change. If the run had cleaned the file
    // through the link, the bytes compared at the end would differ.
    EditTags(elsewhere,
             [](Exiv2::Image& image) { image.exifData()["Exif.Image.Artist"] = std::string("Ann"); });
    const QByteArray before = ReadBytes(elsewhere);
    ASSERT_TRUE(QFile::link(elsewhere, club.folder + "m1-lee ann-fog.jpg"));

    const AddEntriesResult r = club.Run();
    EXPECT_EQ(r.outcome, AddEntriesOutcome::Refused);
    EXPECT_EQ(r.errorList,
              QStringList({"• m1-lee ann-fog - A link to a picture, not the picture itself - copy "
                           "the picture into the folder."}));
    EXPECT_EQ(ReadBytes(elsewhere), before) << "the picture behind the link keeps its tags and bytes";
    // The link itself, not a copy of the picture, is what goes to `Errors`.
    EXPECT_TRUE(QFileInfo(club.folder + "Errors/m1-lee ann-fog.jpg").isSymLink());
    EXPECT_EQ(club.MonthCount(), 0);
}

TEST(AddEntriesSafety, ANameThatIsNotUtf8IsReportedAndSetAside) {
    Club club;
    club.AddFile("o1-smith john-harbour.jpg", 1);
    const QString good = club.folder + "o2-smith john-caf.jpg";
    WriteJpeg(good, 2);
    // "café" written in Latin-1 by an old camera or a Windows share.
    const fs::path folder(QFile::encodeName(club.folder).toStdString());
    // The rename goes through `std::filesystem` with a byte string, so the name on disk keeps a
    // byte that cannot be read as UTF-8. The error line shows that byte as U+FFFD.
    const std::string latin1 = "o2-smith john-caf\xe9.jpg";
    fs::rename(QFile::encodeName(good).toStdString(), folder / latin1);
    const QByteArray bytes = ReadBytes(club.folder + "o1-smith john-harbour.jpg");

    const AddEntriesResult r = club.Run();
    EXPECT_EQ(r.outcome, AddEntriesOutcome::Refused);
    ASSERT_EQ(r.errorList.size(), 1);
    EXPECT_EQ(r.errorList[0],
              QString::fromUtf8("• o2-smith john-caf\uFFFD - The file name is not valid UTF-8 text."));
    EXPECT_TRUE(fs::exists(folder / "Errors" / latin1)) << "the file waits in Errors, bytes of its name kept";
    EXPECT_FALSE(fs::exists(folder / latin1));
    // One bad name refuses the whole folder, so the good file is not cleaned or moved.
    EXPECT_EQ(ReadBytes(club.folder + "o1-smith john-harbour.jpg"), bytes);

    // Renamed where it lies, it comes back and is added with the other.
    fs::rename(folder / "Errors" / latin1, folder / "Errors" / "o2-smith john-cafe.jpg");
    // The run collects files lying in `Errors` too, so the renamed file is added together with the
    // one that waited in the entries folder.
    const AddEntriesResult again = club.Run();
    EXPECT_EQ(again.outcome, AddEntriesOutcome::Added);
    EXPECT_EQ(again.added, 2);
}

TEST(AddEntriesSafety, ACategoryFolderLeavingTheEntriesFolderIsRefusedBeforeAnythingMoves) {
    // Three bad values are tried: a path climbing out of the folder, a bare parent reference, and
    // a nested path. Each must be refused before anything moves, so the entry stays put and no
    // `escaped` folder appears.
    for (const QString& bad : {QString("../../escaped"), QString(".."), QString("a/b")}) {
        SCOPED_TRACE(bad.toStdString());
        Club club;
        Table& categories = club.app.ctx->db.categories;
        ASSERT_TRUE(categories.Locate({{"CatName", "Open"}}));
        categories.Edit();
        categories.SetValue("Folder", bad); // as a hand-edited table may hold it
        categories.Post();
        const QString entry = club.AddFile("m1-lee ann-fog.jpg", 1);

        const AddEntriesResult r = club.Run();
        EXPECT_EQ(r.outcome, AddEntriesOutcome::Refused);
        EXPECT_TRUE(
            club.ui.Saw("The folder \"" + bad +
                        "\" of the category \"Open\" is not a plain folder name - please correct it in "
                        "the categories first. No entries were added."));
        EXPECT_TRUE(QFile::exists(entry));
        EXPECT_EQ(club.FilesIn(""), QStringList({"m1-lee ann-fog.jpg"}));
        EXPECT_FALSE(QFileInfo::exists(club.app.Path("escaped")));
        EXPECT_EQ(club.MonthCount(), 0);
    }
}

TEST(AddEntriesSafety, EachRowIsSavedAsItsFileArrives) {
    // The rows on file are counted while the run goes on: after each "Added: n" the file holds n rows.
    struct CountingUi : ScriptedUi {
        // Reloads the entries table from disk each time progress reports `Added: n`, and records
        // how many rows the file holds at that moment.
        void SetProgress(const QString& text) override {
            ScriptedUi::SetProgress(text);
            if (!text.startsWith("Added: "))
                return;
            Table table("Entries");
            table.Load(path);
            saved << QString::number(table.TotalCount());
        }
        QString path;
        QStringList saved;
    } ui;
    Club club(&ui);
    // Set after the `Club` is built, because the table path depends on its context.
    ui.path = TablePath(*club.app.ctx, TableId::Entries);
    club.AddFile("o1-smith john-a.jpg", 1);
    club.AddFile("o2-smith john-b.jpg", 2);
    club.AddFile("m1-lee ann-c.jpg", 3);
    const AddEntriesResult r = club.Run();
    EXPECT_EQ(r.added, 3);
    // The counts 1, 2, 3 show a save after each file. A single save at the end would give 3, 3, 3.
    EXPECT_EQ(ui.saved, QStringList({"1", "2", "3"}));
    EXPECT_FALSE(QFile::exists(IntakeMoveJournal(club.app.ctx->workFolder).Path()))
        << "a finished run clears it";
}

TEST(AddEntriesSafety, AMoveCutShortBeforeItsRowGoesBackAtTheNextStart) {
    Club club;
    AppContext& ctx = *club.app.ctx;
    const QString source = club.AddFile("o1-smith john-a.jpg", 1);
    const QString kept = club.AddFile("o2-smith john-b.jpg", 2);
    ASSERT_EQ(club.Run().added, 2);
    // A later run was killed after moving a file and before saving its row.
    const QString orphan = club.AddFile("o3-smith john-c.jpg", 3);
    const QString target = club.folder + "Categories/Open/o3-smith john-c.jpg";
    IntakeMoveJournal journal(ctx.workFolder);
    // Two moves are journalled. The second file's move, whose row exists from the first run, must
    // stay. The third file's move had its file moved but no row written.
    ASSERT_TRUE(journal.Record(club.folder + "o2-smith john-b.jpg",
                               club.folder + "Categories/Open/o2-smith john-b.jpg", nullptr));
    ASSERT_TRUE(journal.Record(orphan, target, nullptr));
    ASSERT_TRUE(QFile::rename(orphan, target));

    // Only the move without a row is undone, so one report line is returned.
    const QStringList lines = CompleteInterruptedIntake(ctx);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0],
              target + " had no entry row after an interrupted Add Entries - moved back to " + orphan);
    EXPECT_TRUE(QFile::exists(orphan));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(QFile::exists(club.folder + "Categories/Open/o2-smith john-b.jpg"))
        << "a file with its row stays";
    // The original path of the second file is empty, because the first run moved that file to its
    // category.
    EXPECT_FALSE(QFile::exists(kept));
    EXPECT_FALSE(QFile::exists(journal.Path()));
    // The journal file is deleted once it has been handled, so a second call finds nothing to do.
    EXPECT_TRUE(CompleteInterruptedIntake(ctx).isEmpty());
    (void)source;
}

TEST(AddEntriesSafety, AFullDiskLeavesEveryPictureWholeAndNoEmptyJudgeCopy) {
    Club club;
    const QString a = club.AddFile("o1-smith john-a.jpg", 1);
    const QString b = club.AddFile("m1-lee ann-b.jpg", 2);
    EditTags(a, [](Exiv2::Image& image) { image.exifData()["Exif.Image.Artist"] = std::string("Jo"); });
    const QByteArray aBytes = ReadBytes(a);
    const QByteArray bBytes = ReadBytes(b);
    AddEntriesResult r;
    {
        // The limit is scoped to this block, so it no longer applies when the second run starts
        // below.
        FileSizeLimit full(100);
        r = club.Run();
    }
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(ReadBytes(a), aBytes) << "the failed clean-up keeps the original whole";
    EXPECT_EQ(ReadBytes(b), bBytes);
    // Both files are still in the top folder with their original bytes, so no file reached a
    // category without its row.
    EXPECT_EQ(EntryFilesIn(club.folder), QStringList({"m1-lee ann-b.jpg", "o1-smith john-a.jpg"}))
        << "no file went to a category folder without its row";
    EXPECT_TRUE(club.FilesIn("Categories/Open").isEmpty());
    for (const QString& copy : club.FilesIn("Judge/Open") + club.FilesIn("Judge/Mono"))
        ADD_FAILURE() << "judge copy left: " << copy.toStdString();
    // Hidden files are included, so temporary files named after the picture would be caught here.
    EXPECT_TRUE(QDir(club.folder).entryList({"*.jpg.*"}, QDir::Files | QDir::Hidden).isEmpty())
        << "no temporary file is left";

    // With room again, the same folder is added whole.
    const AddEntriesResult again = club.Run();
    EXPECT_EQ(again.added, 2);
    // The second run cleans the stored copy. Its bytes must equal `WithoutUserDetails` applied to
    // the original bytes.
    EXPECT_EQ(ReadBytes(club.folder + "Categories/Open/o1-smith john-a.jpg"), *WithoutUserDetails(aBytes));
}

} // namespace

/*
 * Tests LoadDataSets on a temporary work folder with missing, unreadable, foreign, locked and
 * read-only table files, the placeholder member, and odd values. WriteClubFiles writes the four
 * main tables with known row counts, so a test can damage one file and run LoadDataSets. It then
 * compares the messages shown through the test UI, the log lines, the files in the folder, and the
 * rows in memory and on disk. SaveMainTables runs afterwards wherever a test needs the in-memory
 * tables written.
 */
#include "core/LoadDataSets.h"
#include "db/TableDefs.h"
#include "support/ClubSeed.h"
#include "support/SqlFile.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
const QString kMissingText =
    "One or more of the \"Database Files\" are missing - new empty databases will be created.";
const QString kUnreadableStart = "One or more of the \"Database Files\" could not be loaded - new empty "
                                 "databases will be created. Step = ";
const QString kStamp = "20260315-203000"; // the test clock

void AddMember(Table& t, const QString& last, const QString& first, const QString& entryName) {
    SeedMember(t, {.last = last, .first = first, .entryName = entryName});
}

// The four main tables with rows (2 members, 3 entries, 1 subject, 1 category), written at their paths.
void WriteClubFiles(const TestApp& app, bool withDummy = false) {
    Table members("Members");
    members.Define(TableFields(TableId::Members));
    AddMember(members, "O'Brien", "Tom", "o'brien tom");
    // The placeholder row sits between the two real members, so the file then holds three rows.
    if (withDummy)
        AddMember(members, "0 - DUMMY", "0 - dummy", "0 - Dummy 0 - Dummy");
    // Non-ASCII names check that text survives a save and a load.
    AddMember(members, "Ødegaard", "Åse", "ødegaard åse");
    members.Save(TablePath(*app.ctx, TableId::Members));

    Table entries("Entries");
    entries.Define(TableFields(TableId::Entries));
    for (int i = 1; i <= 3; ++i) {
        entries.Append();
        entries.SetValue("MemberID", 1);
        entries.SetValue("CompDate", QDate(2026, 3, 1));
        entries.SetValue("FileName", QStringLiteral("o'brien tom_a%1_Title.jpg").arg(i));
        // The pictures exist, so the start-up check of the entry files finds them all.
        entries.SetValue("DirLocation", app.Path("photos/Categories/Open/"));
        QDir().mkpath(app.Path("photos/Categories/Open"));
        WriteTestJpeg(app.Path(QStringLiteral("photos/Categories/Open/o'brien tom_a%1_Title.jpg").arg(i)), i);
        entries.SetValue("Title", "Title");
        entries.SetValue("Category", "Open");
        entries.SetValue("M1", 7.5);
        entries.Post();
    }
    entries.Save(TablePath(*app.ctx, TableId::Entries));

    Table subjects("Subjects");
    subjects.Define(TableFields(TableId::Subjects));
    subjects.Append();
    subjects.SetValue("CompDate", QDate(2026, 3, 1));
    subjects.SetValue("Subject", "Shadows");
    subjects.Post();
    subjects.Save(TablePath(*app.ctx, TableId::Subjects));

    Table categories("Categories");
    categories.Define(TableFields(TableId::Categories));
    categories.Append();
    // Every category value is set as text, including the numeric MemCompMax.
    for (const auto& [field, value] : QList<std::pair<QString, QString>>{{"CatName", "Open"},
                                                                         {"Desc", "Anything"},
                                                                         {"Folder", "Open"},
                                                                         {"EntryInd", "a"},
                                                                         {"Hotkey", "O"},
                                                                         {"MemCompMax", "2"},
                                                                         {"CompReq", "Yes"},
                                                                         {"SubjLink", "No"},
                                                                         {"MustScore", "Yes"},
                                                                         {"IncWebExp", "Yes"},
                                                                         {"Anonymous", "No"}})
        categories.SetValue(field, value);
    categories.Post();
    categories.Save(TablePath(*app.ctx, TableId::Categories));
}

// Returns empty bytes when the file cannot be opened, so a missing file compares equal to an empty
// one.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Truncate replaces any earlier contents of the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Creates a valid SQLite database holding only an unrelated table, so the file opens but has no
// table of the expected kind.
void WriteForeignSqlite(const QString& path) {
    QFile::remove(path);
    ExecSql(path, "CREATE TABLE Photos (Name TEXT); INSERT INTO Photos VALUES ('x')");
}

QString Log(const TestApp& app) {
    return QString::fromUtf8(ReadAll(app.ctx->log.TodaysFile()));
}

// Lists every file matching *.cds*, sorted by name, so .damaged copies and -journal files show up
// as well.
QStringList TableFiles(const TestApp& app) {
    return QDir(app.dir.path()).entryList({"*.cds*"}, QDir::Files, QDir::Name);
}

// Loads into a fresh table, so the count reflects what is on disk and not the context's copy.
int RowsInFile(const TestApp& app, TableId id) {
    Table t(TableName(id));
    t.Load(TablePath(*app.ctx, id));
    return t.TotalCount();
}
} // namespace

TEST(LoadDataSets, EmptyWorkFolderAsksThenCreatesAndSavesEveryTable) {
    TestApp app;
    int shownAtSplashClose = -1;
    LoadDataSetsOptions options;
    // Records how many messages were shown when the splash closed. The later check for 0 means the
    // splash closed before the question appeared.
    options.closeSplash = [&] { shownAtSplashClose = int(app.ui.shown.size()); };
    ASSERT_EQ(LoadDataSets(*app.ctx, options), LoadDataSetsResult::Ready);
    EXPECT_EQ(app.ui.Messages(), QStringList{kMissingText});
    EXPECT_EQ(app.ui.shown.first().buttons, MsgButtons::OkCancel);
    // Missing files warn; only unreadable ones are an error.
    EXPECT_EQ(app.ui.shown.first().icon, MsgIcon::Warning);
    EXPECT_EQ(shownAtSplashClose, 0);
    // Cameras, salons and salon members are saved at once; the caller saves the four main tables.
    EXPECT_EQ(TableFiles(app), QStringList({"db_cameras.cds", "db_salonmems.cds", "db_salons.cds"}));
    SaveMainTables(*app.ctx);
    // Seven files once the four main tables are saved as well.
    EXPECT_EQ(TableFiles(app).size(), 7);
    // Every table has exactly its defined fields and no rows.
    for (TableId id : kAllTables) {
        EXPECT_EQ(app.ctx->db.Get(id).Fields(), TableFields(id)) << TableName(id).toStdString();
        EXPECT_EQ(RowsInFile(app, id), 0);
    }
}

TEST(LoadDataSets, CancelOnTheQuestionCreatesNothing) {
    TestApp app;
    // The test UI answers Cancel to the question, and LoadDataSets then returns Quit without
    // writing any file.
    app.ui.Answer(MsgButton::Cancel);
    EXPECT_EQ(LoadDataSets(*app.ctx), LoadDataSetsResult::Quit);
    EXPECT_TRUE(TableFiles(app).isEmpty());
}

TEST(LoadDataSets, ReadableFilesLoadQuietlyWithTheirStatusTexts) {
    TestApp app;
    WriteClubFiles(app);
    int filterApplied = 0;
    LoadDataSetsOptions options;
    options.applyEntryFilter = [&] { ++filterApplied; };
    ASSERT_EQ(LoadDataSets(*app.ctx, options), LoadDataSetsResult::Ready);
    EXPECT_TRUE(app.ui.Messages().isEmpty());
    // The entry check reports its progress as status texts. All three pictures exist, so it
    // reaches 100%.
    EXPECT_EQ(app.ui.statuses, QStringList({"Loading datasets...", "Checking if all Entries exist...",
                                            "Checking if all Entries exist - 100% complete."}));
    EXPECT_EQ(filterApplied, 1);
    EXPECT_EQ(app.ctx->db.members.TotalCount(), 2);
    EXPECT_EQ(app.ctx->db.entries.TotalCount(), 3);
    EXPECT_EQ(app.ctx->db.entries.GetValue(0, "M1").AsFloat(), 7.5);
    EXPECT_EQ(app.ctx->db.subjects.TotalCount(), 1);
    EXPECT_EQ(app.ctx->db.categories.TotalCount(), 1);
    const QByteArray before = ReadAll(TablePath(*app.ctx, TableId::Entries));
    SaveMainTables(*app.ctx); // nothing changed: nothing written
    EXPECT_EQ(ReadAll(TablePath(*app.ctx, TableId::Entries)), before);
}

TEST(LoadDataSets, UnreadableMainFileIsKeptAsideAndOnlyItIsReplaced) {
    // step is the load step that the message and the log report for that table's file.
    const struct {
        TableId id;
        int step;
        const char* kind;
    } cases[] = {
        {TableId::Members, 1, "garbage"}, {TableId::Members, 1, "empty"},
        {TableId::Members, 1, "foreign"}, {TableId::Members, 1, "entries"},
        {TableId::Entries, 2, "garbage"}, {TableId::Categories, 4, "foreign"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + TableName(c.id).toStdString());
        TestApp app;
        WriteClubFiles(app);
        const QString path = TablePath(*app.ctx, c.id);
        const QString kind = c.kind;
        // 'garbage' starts like an SQLite file and continues with filler, while the last case
        // copies a sound file of another table.
        if (kind == "garbage")
            WriteBytes(path, QByteArray("SQLite format 3") + QByteArray(3000, '\x5a'));
        else if (kind == "empty")
            WriteBytes(path, {});
        else if (kind == "foreign")
            WriteForeignSqlite(path);
        else // a sound table file, but of another table
            WriteBytes(path, ReadAll(TablePath(*app.ctx, TableId::Entries)));
        const QByteArray damaged = ReadAll(path);
        // The damaged file is kept under its path plus the clock stamp and '.damaged', and it must
        // keep its bytes unchanged.
        const QString kept = path + "." + kStamp + ".damaged";

        ASSERT_EQ(LoadDataSets(*app.ctx), LoadDataSetsResult::Ready);
        ASSERT_EQ(app.ui.Messages().size(), 1);
        EXPECT_EQ(app.ui.shown.first().icon, MsgIcon::Error);
        const QString message = app.ui.Messages().first();
        EXPECT_TRUE(message.startsWith(kUnreadableStart + QString::number(c.step) + " - Message: "))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith("\n\nThe unreadable file " + path + " will be kept as: " + kept))
            << message.toStdString();
        EXPECT_EQ(ReadAll(kept), damaged);
        EXPECT_TRUE(Log(app).contains(QStringLiteral("LoadDataSets - Step: %1 - Error: ").arg(c.step)));
        EXPECT_TRUE(
            Log(app).contains(QStringLiteral("LoadDataSets - %1 - Unreadable file kept as: %2 - Error: ")
                                  .arg(TableName(c.id), kept)));

        SaveMainTables(*app.ctx);
        for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories}) {
            // The replaced table comes back empty. The others keep the counts WriteClubFiles
            // wrote: 2 members, 3 entries, 1 subject and 1 category.
            const int expected = id == c.id ? 0
                                            : (id == TableId::Members   ? 2
                                               : id == TableId::Entries ? 3
                                                                        : 1);
            EXPECT_EQ(app.ctx->db.Get(id).TotalCount(), expected) << TableName(id).toStdString();
            EXPECT_EQ(RowsInFile(app, id), expected) << TableName(id).toStdString();
        }
    }
}

TEST(LoadDataSets, AMissingSubjectsFileCostsNoOtherTableItsRows) {
    TestApp app;
    WriteClubFiles(app);
    // A missing file only warns, and the other tables load with all their rows.
    QFile::remove(TablePath(*app.ctx, TableId::Subjects));
    ASSERT_EQ(LoadDataSets(*app.ctx), LoadDataSetsResult::Ready);
    EXPECT_EQ(app.ui.Messages(), QStringList{kMissingText});
    EXPECT_EQ(app.ui.shown.first().icon, MsgIcon::Warning);
    SaveMainTables(*app.ctx);
    EXPECT_EQ(RowsInFile(app, TableId::Members), 2);
    EXPECT_EQ(RowsInFile(app, TableId::Entries), 3);
    EXPECT_EQ(RowsInFile(app, TableId::Categories), 1);
    EXPECT_EQ(RowsInFile(app, TableId::Subjects), 0);
    EXPECT_TRUE(app.ctx->db.members.Locate({{"EntryName", "Ødegaard Åse"}}));
}

TEST(LoadDataSets, ThePlaceholderMemberIsRemovedAndTheFileSaved) {
    TestApp app;
    WriteClubFiles(app, true);
    // Three rows before loading and two after, both in memory and in the rewritten file.
    ASSERT_EQ(RowsInFile(app, TableId::Members), 3);
    ASSERT_EQ(LoadDataSets(*app.ctx), LoadDataSetsResult::Ready);
    EXPECT_EQ(app.ctx->db.members.TotalCount(), 2);
    EXPECT_FALSE(app.ctx->db.members.Locate({{"LastName", "0 - Dummy"}}));
    EXPECT_EQ(RowsInFile(app, TableId::Members), 2);
}

TEST(LoadDataSets, UnreadableCamerasFileIsKeptAsideAndReplacedByAnEmptyTable) {
    TestApp app;
    WriteClubFiles(app);
    const QString path = TablePath(*app.ctx, TableId::Cameras);
    // An unreadable cameras file shows no message. It only logs its step and the kept copy, and an
    // empty table with the defined fields is saved in its place.
    WriteBytes(path, "not a table");
    ASSERT_EQ(LoadDataSets(*app.ctx), LoadDataSetsResult::Ready);
    EXPECT_TRUE(app.ui.Messages().isEmpty());
    const QString kept = path + "." + kStamp + ".damaged";
    EXPECT_EQ(ReadAll(kept), QByteArray("not a table"));
    EXPECT_TRUE(Log(app).contains("LoadDataSets - DBCameras - Step: 16 - Error: "));
    EXPECT_TRUE(Log(app).contains(" - Unreadable file kept as: " + kept));
    EXPECT_EQ(RowsInFile(app, TableId::Cameras), 0);
    EXPECT_EQ(app.ctx->db.cameras.Fields(), TableFields(TableId::Cameras));
}

TEST(LoadDataSets, ATableAnotherWriterHoldsIsNeitherSetAsideNorReplaced) {
    TestApp app;
    WriteClubFiles(app);
    const QString path = TablePath(*app.ctx, TableId::Entries);
    // Another program in the middle of a transaction: the file locked, its journal beside it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    // An exclusive transaction with a write holds the lock and keeps a rollback journal beside the
    // file until COMMIT.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE Entries SET Title = 'Theirs'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    ASSERT_TRUE(QFile::exists(path + "-journal"));
    const QStringList filesBefore = TableFiles(app);

    // A locked file ends the load with Quit and a single message. Nothing is renamed or replaced.
    EXPECT_EQ(LoadDataSets(*app.ctx), LoadDataSetsResult::Quit);
    ASSERT_EQ(app.ui.Messages().size(), 1);
    EXPECT_TRUE(app.ui.Messages().first().startsWith(
        "The database file " + path +
        " is in use by another program. Nothing was changed - the application will now close. Message: "))
        << app.ui.Messages().first().toStdString();
    EXPECT_TRUE(Log(app).contains("LoadDataSets - Step: 2 - Error: The database file " + path));
    // A whole save waits for the other writer too, and then gives up without replacing its file.
    Table mine("Entries");
    mine.Define(TableFields(TableId::Entries));
    // Save reports the lock by throwing TableError. Reaching the next line would mean it wrote
    // over the file.
    try {
        mine.Save(path, Table::SaveMode::Whole);
        ADD_FAILURE() << "replaced a file another program was writing";
    } catch (const TableError& e) {
        EXPECT_EQ(e.Kind(), TableErrorKind::Busy) << e.Message().toStdString();
    }
    EXPECT_EQ(TableFiles(app), filesBefore);

    // The other program's transaction completes into the file we left alone.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    Table entries("Entries");
    entries.Load(path);
    EXPECT_EQ(entries.TotalCount(), 3);
    // The other writer's committed update is in the file, and the third row carries its title.
    EXPECT_EQ(entries.GetValue(2, "Title").AsString(), "Theirs");
}

TEST(LoadDataSets, OddValuesAndForeignColumnsCostNoRowsAndAreLogged) {
    TestApp app;
    WriteClubFiles(app);
    const QString path = TablePath(*app.ctx, TableId::Entries);
    // Mark gets text where a number is expected, and an extra column with a value is added to
    // every row.
    ExecSql(path, "UPDATE Entries SET Mark = 'seven' WHERE EntryID = 2;"
                  "ALTER TABLE Entries ADD COLUMN Remark TEXT; UPDATE Entries SET Remark = 'keep me'");

    ASSERT_EQ(LoadDataSets(*app.ctx), LoadDataSetsResult::Ready);
    EXPECT_TRUE(app.ui.Messages().isEmpty());
    Table& entries = app.ctx->db.entries;
    EXPECT_EQ(entries.TotalCount(), 3);
    // The odd value is read as empty and logged with its row number, and the row itself is kept.
    EXPECT_TRUE(Log(app).contains("LoadDataSets - Entries: Unexpected value in field 'Mark' of row 2 in " +
                                  path + " - read as empty"));
    EXPECT_TRUE(Log(app).contains("LoadDataSets - Entries: Column 'Remark' of " + path +
                                  " is not a field of the table - ignored and kept"));
    // Neither problem counts as an unreadable file, so no .damaged copy is made.
    EXPECT_TRUE(TableFiles(app).filter(".damaged").isEmpty());

    // Changes one row so that the save writes the file. The count query below then shows the extra
    // column kept on all three rows.
    entries.ClearFilter();
    entries.First();
    entries.Edit();
    entries.SetValue("Mark", 25);
    entries.Post();
    SaveMainTables(*app.ctx);
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM Entries WHERE Remark = 'keep me'", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 3);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(LoadDataSets, ReadOnlyNothingIsCreatedSetAsideOrSaved) {
    // start is the beginning of the expected message, or null when the load should succeed without
    // one.
    const struct {
        const char* what;
        const char* start;
    } cases[] = {
        {"sound", nullptr},
        {"garbage members", "The database file "},
        {"missing subjects", "A database file could not be loaded. Nothing was changed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp app;
        WriteClubFiles(app, true); // with the placeholder member, which read-only stays
        const QString what = c.what;
        if (what == "garbage members")
            WriteBytes(TablePath(*app.ctx, TableId::Members), "not a table");
        if (what == "missing subjects")
            QFile::remove(TablePath(*app.ctx, TableId::Subjects));
        const QStringList before = TableFiles(app);
        const QByteArray members = ReadAll(TablePath(*app.ctx, TableId::Members));
        // Read-only is set after the files are written, so only LoadDataSets and the save below
        // run under it.
        app.ctx->db.SetReadOnly(true);

        const LoadDataSetsResult result = LoadDataSets(*app.ctx);
        if (c.start) {
            EXPECT_EQ(result, LoadDataSetsResult::Quit);
            ASSERT_EQ(app.ui.Messages().size(), 1);
            EXPECT_TRUE(app.ui.Messages().first().startsWith(c.start))
                << app.ui.Messages().first().toStdString();
        } else {
            EXPECT_EQ(result, LoadDataSetsResult::Ready);
            EXPECT_TRUE(app.ui.Messages().isEmpty());
            // Read-only keeps the placeholder member, so all three rows stay.
            EXPECT_EQ(app.ctx->db.members.TotalCount(), 3);
            SaveMainTables(*app.ctx);
        }
        // In every case the folder listing and the members file's bytes stay unchanged, even after
        // SaveMainTables.
        EXPECT_EQ(TableFiles(app), before);
        EXPECT_EQ(ReadAll(TablePath(*app.ctx, TableId::Members)), members);
    }
}

/*
 * Tests copying entry files out of the club. CopySubFolder builds the per-entry subfolder,
 * CopyFiles copies a list into a target without overwriting a different file or accepting a path
 * as a name, and ReportCopyOutcome tells the user what happened. CopyMonthEntries,
 * CopyFilteredEntries and CopyWinners run on a seeded March with scripted answers, and the tests
 * check their outcomes, messages, counts and the folders they remember. WinnersFolderFor derives
 * the Winners folder from an entry folder, and Read, Write and FilesBelow are the file helpers the
 * checks use.
 */
#include "core/ListFilters.h"
#include "db/FieldNames.h"
#include "reports/CopyEntries.h"
#include "reports/EntryFileCopy.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
QByteArray Read(const QString& path) {
    QFile f(path);
    // Returns an empty array when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void Write(const QString& path, const QByteArray& data) {
    // Parent folders are made first so that any nested path can be written; a failed ASSERT
    // returns only from this helper.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}
// Lists every file below the folder as a relative path, with a folder's own files before those in
// its subfolders and each group sorted by name, for example one/two/three/four/pwn.jpg.
QStringList FilesBelow(const QString& folder) {
    QStringList files;
    QDir dir(folder);
    for (const QString& f : dir.entryList(QDir::Files, QDir::Name))
        files << f;
    for (const QString& d : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QString& f : FilesBelow(dir.filePath(d)))
            files << d + "/" + f;
    return files;
}
} // namespace

TEST(EntryCopy, SubFoldersAreSafeSingleNames) {
    // The levels are award, score, position and category, in the order the folders nest.
    const CopyLevels all{true, true, true, true};
    struct Case {
        CopyLevels levels;
        const char* award;
        const char* mark;
        const char* pos;
        const char* category;
        const char* path;
    } cases[] = {
        {all, "Gold", "9", "2", "Landscape", "Gold/Score_9/Pos_2/Cat_Landscape"},
        {{true, false, false, false}, "", "9", "2", "Open", ""}, // no award: straight into the folder
        {{false, true, false, false}, "Gold", "", "", "Open", "Score_"},
        {{false, false, false, true}, "", "", "", "B/W Prints", "Cat_B_W Prints"},
        {{true, false, false, false}, "..", "", "", "", ""},
        {{true, false, false, true}, "Me:rit?", "", "", "a\\b", "Me_rit_/Cat_a_b"},
        {{true, false, false, false}, " . ", "", "", "", ""},
    };
    // An empty award gives no folder, while an empty mark still gives Score_; slashes,
    // backslashes, colons and question marks become underscores, and an award of .. or " . " gives
    // no folder at all.
    for (const Case& c : cases)
        EXPECT_EQ(CopySubFolder(c.levels, c.award, c.mark, c.pos, c.category), c.path)
            << c.award << c.category;
}

TEST(EntryCopy, NeverOverwritesADifferentFileAndReportsMissingOnes) {
    TestApp app;
    const QString target = app.Path("out/");
    QDir().mkpath(target);
    Write(app.Path("march/sunset.jpg"), "march picture");
    Write(app.Path("april/sunset.jpg"), "april picture");
    Write(target + "kept.jpg", "the user's own file");
    Write(app.Path("april/kept.jpg"), "entry named like it");
    Write(app.Path("april/again.jpg"), "same bytes");
    Write(target + "again.jpg", "same bytes");
    // March's sunset goes in first. April's sunset differs and takes sunset (2), and the user's
    // kept.jpg stays while the entry becomes kept (2). again.jpg has the same bytes and counts as
    // copied without a new name, gone.jpg has no source, and the last sunset goes into its own
    // subfolder.
    const QList<FileToCopy> files = {
        {app.Path("march/sunset.jpg"), "sunset.jpg", "sunset.jpg", {}},
        {app.Path("april/sunset.jpg"), "sunset.jpg", "sunset.jpg", {}},
        {app.Path("april/kept.jpg"), "kept.jpg", "kept.jpg", {}},
        {app.Path("april/again.jpg"), "again.jpg", "again.jpg", {}},
        {app.Path("april/gone.jpg"), "gone.jpg", "gone.jpg", {}},
        {app.Path("march/sunset.jpg"), "sunset.jpg", "sunset.jpg", "B_W/Score_9"},
    };
    const CopyOutcome out = CopyFiles(files, target);
    // Five of the six copy: every file but gone.jpg, with the identical again.jpg included.
    EXPECT_EQ(out.copied, 5);
    EXPECT_EQ(Read(target + "sunset.jpg"), "march picture");
    EXPECT_EQ(Read(target + "sunset (2).jpg"), "april picture");
    EXPECT_EQ(Read(target + "kept.jpg"), "the user's own file");
    EXPECT_EQ(Read(target + "kept (2).jpg"), "entry named like it");
    EXPECT_EQ(Read(target + "B_W/Score_9/sunset.jpg"), "march picture");
    EXPECT_EQ(out.problems, QStringList{"• Unable to Copy file: gone.jpg - File not found."});
    // Only the two copies that took a (2) name are listed as renamed.
    EXPECT_EQ(out.renamed.size(), 2);

    // Ok answers the report dialog, which names the one failure and puts the detail, including the
    // renamed copies, on the clipboard.
    app.ui.Answer(MsgButton::Ok);
    ReportCopyOutcome(app.ui, out);
    EXPECT_TRUE(app.ui.Saw("1 Entry could not be copied - please refer to the detail below:"));
    EXPECT_TRUE(app.ui.ClipboardText().contains("sunset (2).jpg"));
}

TEST(EntryCopy, ANameFromTheTableIsANameNeverAPath) {
    TestApp app;
    Write(app.Path("pictures/a/b/c/d/pwn.jpg"), "a picture");
    Write(app.Path("pictures/a/b/c/d/sub/x.jpg"), "a picture");
    QDir().mkpath(app.Path("out/one/two/three/four"));
    const QString target = app.Path("out/one/two/three/four/");
    // The names a damaged or hostile table can hold; the source exists in every case.
    const QStringList names{"../../../../pwn.jpg",     "sub/x.jpg", "..",
                            app.Path("elsewhere.jpg"), "a\\b.jpg",  "new\nline.jpg"};
    // Every source exists, sub/x.jpg under its own name and the rest as pwn.jpg, so each refusal
    // is caused by the name and not by a missing file.
    QList<FileToCopy> files;
    for (const QString& name : names)
        files.append(
            {app.Path("pictures/a/b/c/d/") + (name.startsWith("sub") ? name : QStringLiteral("pwn.jpg")),
             name,
             name,
             {}});
    // A plain name with the same source is the one copy allowed.
    files.append({app.Path("pictures/a/b/c/d/pwn.jpg"), "pwn.jpg", "pwn.jpg", {}});
    const CopyOutcome out = CopyFiles(files, target);
    EXPECT_EQ(out.copied, 1);
    // The only file below out is the plain one, so no name placed a file anywhere else inside out.
    EXPECT_EQ(FilesBelow(app.Path("out")), QStringList{"one/two/three/four/pwn.jpg"});
    ASSERT_EQ(out.problems.size(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(out.problems[i], "• Unable to Copy file: " + names[i] +
                                       " - the file name holds a folder; the entry was not copied.");
    // Nothing reached the app folder itself either.
    EXPECT_FALSE(QFileInfo::exists(app.Path("pwn.jpg")));

    // The month's copy reports the entry and copies the others.
    ClubSeed(*app.ctx).MainTables().Month(QDate(2026, 3, 1), 4);
    AppContext& ctx = *app.ctx;
    Table& entries = ctx.db.entries;
    entries.ClearFilter();
    entries.First();
    const QString dir = entries.AsString("DirLocation");
    // The first entry's name climbs two folders from its own folder to a real file, so only the
    // check on the name can stop this copy.
    Write(QDir::cleanPath(dir + "../../sub/pwn.jpg"), "a picture beside the club's");
    entries.Edit();
    entries.SetValue("FileName", "../../sub/pwn.jpg");
    entries.Post();
    ctx.state.entryFilter.month = QDate(2026, 3, 1);
    ApplyEntryDateFilter(ctx);
    // copies/sub exists so that ../../sub from copies/a/b has a folder to land in; finding only
    // three files below copies shows that nothing landed there.
    QDir().mkpath(app.Path("copies/a/b"));
    QDir().mkpath(app.Path("copies/sub"));
    // Yes confirms the copy, and the chosen folder answers the folder dialog.
    app.ui.Answer(MsgButton::Yes);
    app.ui.Choose(app.Path("copies/a/b"));
    const CopyEntriesResult r = CopyMonthEntries(ctx);
    EXPECT_EQ(r.copy.copied, 3);
    EXPECT_EQ(r.copy.problems, QStringList{"• Unable to Copy file: ../../sub/pwn.jpg - the file name holds a "
                                           "folder; the entry was not copied."});
    EXPECT_EQ(FilesBelow(app.Path("copies")).size(), 3);
}

TEST(EntryCopy, CopyEntriesAndFilteredEntriesRememberTheirFolders) {
    TestApp app;
    ClubSeed(*app.ctx).MainTables().Month(QDate(2026, 3, 1), 4);
    AppContext& ctx = *app.ctx;
    ctx.state.entryFilter.month = QDate(2026, 3, 1);
    ApplyEntryDateFilter(ctx);
    QDir().mkpath(app.Path("copies"));

    app.ui.Answer(MsgButton::Yes);
    app.ui.Choose(app.Path("copies"));
    const CopyEntriesResult r = CopyMonthEntries(ctx);
    EXPECT_EQ(r.outcome, CopyEntriesOutcome::Copied);
    EXPECT_EQ(r.copy.copied, 4);
    EXPECT_TRUE(app.ui.Saw("All entries were copied successfully."));
    // The folder is remembered with a trailing slash.
    EXPECT_EQ(ctx.settings.LastCopyEntriesToDir, app.Path("copies/"));
    EXPECT_EQ(FilesBelow(app.Path("copies")).size(), 4);

    // Answering No to the confirmation cancels the filtered copy.
    app.ui.Answer(MsgButton::No);
    EXPECT_EQ(CopyFilteredEntries(ctx).outcome, CopyEntriesOutcome::Cancelled);

    ctx.state.entryFilter.month = QDate(2026, 4, 1);
    ApplyEntryDateFilter(ctx);
    // April has no entries, and each command reports this with its own message.
    EXPECT_EQ(CopyFilteredEntries(ctx).outcome, CopyEntriesOutcome::Nothing);
    EXPECT_TRUE(app.ui.Saw("No entries to copy."));
    EXPECT_EQ(CopyMonthEntries(ctx).outcome, CopyEntriesOutcome::Nothing);
    EXPECT_TRUE(app.ui.Saw("No entries to Copy - please select a month with entries."));
}

TEST(EntryCopy, CopyWinnersChecksThePositionsAndAsksAboutMoreThanThree) {
    TestApp app;
    AppContext& ctx = *app.ctx;
    ClubSeed(ctx).MainTables().Month(QDate(2026, 3, 1), 6);
    ctx.state.entryFilter.month = QDate(2026, 3, 1);
    ApplyEntryDateFilter(ctx);
    // In this setup the Winners folder sits inside the work folder.
    const QString winners = ctx.workFolder + "Winners/";

    // The Winners folder is not made: every copy fails and is counted.
    EXPECT_EQ(CopyWinners(ctx).outcome, CopyEntriesOutcome::Copied);
    EXPECT_TRUE(app.ui.Saw("3 Winner Entries could not be copied."));

    QDir().mkpath(winners);
    EXPECT_EQ(CopyWinners(ctx).copy.copied, 3);
    EXPECT_TRUE(app.ui.Saw("Winner Entries successfully copied to Winners Directory."));
    // Each copy's name begins with 01-, 02- or 03-.
    EXPECT_EQ(QDir(winners).entryList(QDir::Files).filter(QRegularExpression("^0[123]-")).size(), 3);

    // A second first place: four winners, confirmed.
    Table& e = ctx.db.entries;
    e.First();
    // Skips past the three placed entries to the first entry without a position.
    while (!e.AsString(FieldName::MonthPos).isEmpty())
        e.Next();
    e.Edit();
    e.SetValue(FieldName::MonthPos, "1");
    e.Post();
    // Answering No to the question about more than three winners cancels the copy.
    app.ui.Answer(MsgButton::No);
    EXPECT_EQ(CopyWinners(ctx).outcome, CopyEntriesOutcome::Cancelled);
    EXPECT_TRUE(app.ui.Saw("There are more than 3 winners for the filtered month: \"" +
                           QLocale::system().monthName(3) + " 2026\". Is this correct?"));
    // Answering Yes accepts the four winners, and all four are copied.
    app.ui.Answer(MsgButton::Yes);
    EXPECT_EQ(CopyWinners(ctx).copy.copied, 4);

    // A position missing.
    for (e.First(); !e.Eof(); e.Next())
        if (e.AsString(FieldName::MonthPos) == "3") {
            e.Edit();
            e.SetValue(FieldName::MonthPos, Value());
            e.Post();
        }
    // With places 1, 1 and 2 left, the missing third place makes CopyWinners refuse.
    EXPECT_EQ(CopyWinners(ctx).outcome, CopyEntriesOutcome::Refused);
    EXPECT_TRUE(app.ui.Saw("All winner positions are not captured."));
}

TEST(EntryCopy, WinnersFolderIsTwoLevelsUp) {
    // The result is two levels up from the folder with Winners/ added; a path with fewer levels
    // gives an empty string.
    EXPECT_EQ(WinnersFolderFor("/club/2026-03/Categories/Open/"), "/club/2026-03/Winners/");
    EXPECT_EQ(WinnersFolderFor("/a/"), "") << "one level only";
    EXPECT_EQ(WinnersFolderFor("a/"), "");
}

// A winner's copy that had to take another name is told by name in the closing message, also when
// another winner could not be copied.
TEST(EntryCopy, CopyWinnersNamesEveryRenamedCopyWhateverElseFailed) {
    TestApp app;
    AppContext& ctx = *app.ctx;
    ClubSeed(ctx).MainTables().Month(QDate(2026, 3, 1), 6);
    ctx.state.entryFilter.month = QDate(2026, 3, 1);
    ApplyEntryDateFilter(ctx);
    const QString winners = ctx.workFolder + "Winners/";
    QDir().mkpath(winners);
    // The first run fills the empty Winners folder with three copies.
    ASSERT_EQ(CopyWinners(ctx).copy.copied, 3);
    const QStringList copies = QDir(winners).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(copies.size(), 3);

    // The first place's name now holds another picture; the second place's own file is gone.
    Write(winners + copies.at(0), "another picture");
    Table& e = ctx.db.entries;
    for (e.First(); !e.Eof(); e.Next())
        if (e.AsString(FieldName::MonthPos) == "2")
            ASSERT_TRUE(QFile::remove(e.AsString(FieldName::DirLocation) + e.AsString(FieldName::FileName)));
    // Clearing the shown messages means LastMessage comes from this run.
    app.ui.shown.clear();
    const CopyEntriesResult r = CopyWinners(ctx);
    ASSERT_EQ(r.copy.renamed.size(), 1);
    // The renamed copy keeps the base name and adds (2) before .jpg.
    const QString renamed = QFileInfo(copies.at(0)).completeBaseName() + " (2).jpg";
    EXPECT_TRUE(r.copy.renamed.first().contains(" as " + renamed)) << r.copy.renamed.first().toStdString();
    EXPECT_TRUE(QFile::exists(winners + renamed));
    EXPECT_EQ(Read(winners + copies.at(0)), "another picture");
    // The closing message gives the failure count, then a blank line, then the renamed line.
    EXPECT_EQ(app.ui.LastMessage(), "1 Winner Entries could not be copied.\n\n" + r.copy.renamed.first());
}

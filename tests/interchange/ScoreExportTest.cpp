/*
 * Tests for exporting a month's scores to a CSV file and importing them back. ExportScores
 * confirms the month, asks for a file and writes a header plus one line per entry of that month in
 * the list's order, then reports an outcome. ImportScores reads such a file into the same
 * installation or into another one holding the same entries. Score and FullMonth seed the judged
 * data. Snapshot and SavedRows compare the tables in memory and on disk before and after each
 * step. Further tests cover the cursor surviving the export, declining to overwrite a file, an
 * empty month, and an unwritable path that is reported and logged.
 */
#include "ScoreTestClub.h"
#include "support/QtPrinters.h"

#include "core/ListFilters.h"
#include "interchange/ScoreExport.h"
#include "interchange/ScoreImport.h"

namespace {

// An unreadable file gives an empty array, so it fails any comparison with non-empty expected
// bytes.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Scores four March entries and one February entry. The judge of Müller's two entries is a
// parameter so the same data can be written with or without characters beyond Windows-1252.
void Score(ScoreTestClub& club, const QString& judgeOfMuller) {
    club.SetEntry("o1-smith john-sunset.jpg",
                  {{"Judge", "Ann Lee"}, {"Mark", 27}, {"Votes", 4}, {"MonthPos", "1"}, {"Award", "Gold"}});
    club.SetEntry("o1-obrien tom-fog.jpg", {{"Judge", "Ann Lee"}, {"Mark", 19}});
    club.SetEntry("o1-muller zoe-café crème.jpg",
                  {{"Judge", judgeOfMuller}, {"Mark", 24}, {"MonthPos", "2"}, {"Award", "Bronze"}});
    club.SetEntry("cm1-muller zoe-rain.jpg", {{"Judge", judgeOfMuller}, {"Mark", 30}, {"Award", "Gold"}});
    // This file name is shared with a March entry but dated February, so the March export must
    // leave out its mark of 11.
    club.SetEntry("o1-smith john-sunset.jpg", {{"Mark", 11}}, QDate(2026, 2, 1));
}

TEST(ScoreExport, WritesTheMonthInTheListOrder) {
    ScoreTestClub club;
    Score(club, "Zoë Jüdge");
    const QString path = club.app.Path("out/Competition Data - 202603.csv");
    QDir().mkpath(club.app.Path("out"));
    // Only the file is queued. The month question is left to its default Yes, which is asserted
    // below.
    club.app.ui.Choose(path); // the question's default is Yes

    EXPECT_EQ(ExportScores(*club.app.ctx, 2026, 3), ScoreFileOutcome::Done);

    const auto& ask = club.app.ui.shown.first();
    EXPECT_EQ(ask.text,
              "Is the selected Date: \"March 2026\", the correct date to be used when exporting the "
              "Competition Data?");
    EXPECT_EQ(ask.caption, "Confirm Entry Date");
    EXPECT_EQ(ask.defaultButton, MsgButton::Yes);
    EXPECT_EQ(club.app.ui.lastFileChoice.title, "Export Competition data for Mar 2026");
    EXPECT_EQ(club.app.ui.lastFileChoice.defaultName, "Competition Data - 202603.csv");
    EXPECT_EQ(club.app.ui.LastMessage(), "Score Export complete.");
    // The chosen folder is remembered with a trailing slash.
    EXPECT_EQ(club.app.ctx->settings.LastImpExpScoreDir, club.app.Path("out/"));

    // Windows-1252, no mark, CR LF after every line; no score as an empty cell, no votes as 0.
    // The list's order: "FileName" ascending.
    const QByteArray expected = QStringLiteral("Filename,Judge,Score,Votes,MonthPos,Award\r\n"
                                               "cm1-muller zoe-rain.jpg,Zoë Jüdge,30,0,,Gold\r\n"
                                               "o1-muller zoe-café crème.jpg,Zoë Jüdge,24,0,2,Bronze\r\n"
                                               "o1-obrien tom-fog.jpg,Ann Lee,19,0,,\r\n"
                                               "o1-smith john-sunset.jpg,Ann Lee,27,4,1,Gold\r\n"
                                               "s1-smith john-harbour lights.jpg,,,0,,\r\n")
                                    .toLatin1();
    // The unscored "s1-smith john-harbour lights.jpg" line comes from the club's own data. It
    // shows an unscored entry still gets a line, with empty judge and score.
    EXPECT_EQ(FileBytes(path), expected);
}

// Export then import: into the same tables and into a copy without scores, nothing differs.
TEST(ScoreExport, RoundTripChangesNothing) {
    // "Zoë Jüdge" fits Windows-1252, but "Łukasz Żółć" starts with U+0141, which does not. Only
    // the second export therefore begins with the UTF-8 byte order mark.
    for (const QString judge : {QStringLiteral("Zoë Jüdge"), QStringLiteral("Łukasz Żółć")}) {
        SCOPED_TRACE(judge.toStdString());
        ScoreTestClub club;
        Score(club, judge);
        const QStringList scored = club.Snapshot();
        const QString path = club.app.Path("data.csv");
        club.app.ui.Choose(path);
        ASSERT_EQ(ExportScores(*club.app.ctx, 2026, 3), ScoreFileOutcome::Done);
        // Characters beyond Windows-1252 switch the whole file to UTF-8 with a mark.
        EXPECT_EQ(FileBytes(path).startsWith("\xEF\xBB\xBF"), judge.startsWith(QChar(0x141)));

        club.ConfirmAndChoose(path);
        const ScoreImportResult same = ImportScores(*club.app.ctx, 2026, 3);
        // Five March entries are updated. The February entry of the same file name is neither
        // counted nor touched.
        EXPECT_EQ(same.updated, 5);
        EXPECT_TRUE(same.errorLines.isEmpty());
        EXPECT_EQ(club.app.ui.LastMessage(), "The Competition Data for 5 entries were updated.");
        EXPECT_EQ(club.Snapshot(), scored);

        // The copy holds only the February mark. After the import its snapshot equals the scored
        // one, so every exported field is filled in from the file.
        ScoreTestClub copy;
        copy.SetEntry("o1-smith john-sunset.jpg", {{"Mark", 11}}, QDate(2026, 2, 1));
        copy.ConfirmAndChoose(path);
        EXPECT_EQ(ImportScores(*copy.app.ctx, 2026, 3).updated, 5);
        EXPECT_EQ(copy.Snapshot(), scored);
    }
}

// The month as a club really has it: one member's repeated title, another member's entry of that title,
// a judge and an award holding commas and quotes, a score of 0, an unscored entry, positions and votes.
void FullMonth(ScoreTestClub& club, bool scored) {
    // Smith's "Sunset_2" repeats his own title, and O'Brien's "Sunset_3" reuses that title under
    // another member. Import must still match each line to its own entry by file name.
    club.AddEntry(club.smith, "Open", "o2-smith john-sunset.jpg", "Sunset_2");
    club.AddEntry(club.obrien, "Open", "o2-obrien tom-sunset.jpg", "Sunset_3");
    if (!scored)
        return;
    club.SetEntry("o1-smith john-sunset.jpg",
                  {{"Judge", "Smith, J"}, {"Mark", 27}, {"Votes", 4}, {"MonthPos", "1"}, {"Award", "Gold"}});
    club.SetEntry(
        "o2-smith john-sunset.jpg",
        {{"Judge", "Smith, J"}, {"Mark", 27}, {"Votes", 2}, {"MonthPos", "2"}, {"Award", "1,Gold"}});
    // A mark of 0 is written as "0", which the file check below tells apart from the empty score
    // cell of an unscored entry.
    club.SetEntry("o2-obrien tom-sunset.jpg", {{"Judge", "Ann \"Bo\" Lee"}, {"Mark", 0}});
    club.SetEntry("o1-obrien tom-fog.jpg",
                  {{"Judge", "\""}, {"Mark", 24}, {"MonthPos", "3"}, {"Award", "Gold, \"A\""}});
    club.SetEntry("o1-muller zoe-café crème.jpg", {{"Judge", "Zoë Jüdge"}, {"Mark", 22}, {"Votes", 1}});
    club.SetEntry("cm1-muller zoe-rain.jpg", {{"Judge", "=Zoë+1"}, {"Mark", 26}, {"Award", "Silver"}});
    // "s1-smith john-harbour lights.jpg" stays unscored.
}

// Every entry as its file holds it.
QStringList SavedRows(ScoreTestClub& club) {
    // Loads a fresh table from the entries file rather than the one in memory, so the comparison
    // covers what was saved.
    Table saved("Entries");
    saved.Load(TablePath(*club.app.ctx, TableId::Entries));
    QStringList rows;
    for (saved.First(); !saved.Eof(); saved.Next()) {
        QStringList cells;
        for (int f = 0; f < saved.FieldCount(); ++f) {
            const Value v = saved.GetValue(f);
            // A null field shows as "<null>", so a null cell and an empty string never compare
            // equal.
            cells << (v.IsNull() ? QStringLiteral("<null>") : v.AsString());
        }
        rows << cells.join('|');
    }
    return rows;
}

TEST(ScoreExport, FullMonthRoundTripLeavesEveryRowAsItWas) {
    ScoreTestClub club;
    FullMonth(club, true);
    // Saving first makes the file match the tables, so SavedRows after the import tests what the
    // import wrote.
    SaveMainTables(*club.app.ctx);
    const QStringList scored = club.Snapshot();
    const QString path = club.app.Path("data.csv");
    club.app.ui.Choose(path);
    ASSERT_EQ(ExportScores(*club.app.ctx, 2026, 3), ScoreFileOutcome::Done);
    const QByteArray file = FileBytes(path);
    EXPECT_TRUE(file.contains("o2-smith john-sunset.jpg,\"Smith, J\",27,2,2,\"1,Gold\"\r\n"));
    EXPECT_TRUE(file.contains("o2-obrien tom-sunset.jpg,\"Ann \"\"Bo\"\" Lee\",0,0,,\r\n"));
    EXPECT_TRUE(file.contains("s1-smith john-harbour lights.jpg,,,0,,\r\n"));
    // The scoring laptop reads this file: no spreadsheet guard, the judge goes in as it stands.
    EXPECT_TRUE(file.contains("cm1-muller zoe-rain.jpg,=Zo\xEB+1,26,0,,Silver\r\n")) << file.toStdString();

    // Into the same tables: every line finds its own entry and nothing changes.
    club.ConfirmAndChoose(path);
    const ScoreImportResult same = ImportScores(*club.app.ctx, 2026, 3);
    EXPECT_EQ(same.updated, 7);
    EXPECT_EQ(same.errorLines, QStringList());
    EXPECT_EQ(club.app.ui.LastMessage(), "The Competition Data for 7 entries were updated.");
    EXPECT_EQ(club.Snapshot(), scored);
    EXPECT_EQ(SavedRows(club), scored);

    // Into a second installation holding the same entries unscored: the same rows, the same file.
    ScoreTestClub copy;
    FullMonth(copy, false);
    copy.SetEntry("o1-smith john-sunset.jpg", {{"Mark", 11}}, QDate(2026, 2, 1));
    // Both installations get the same February entry, so their snapshots compare equal. The copy's
    // re-export then shows that entry left out again.
    club.SetEntry("o1-smith john-sunset.jpg", {{"Mark", 11}}, QDate(2026, 2, 1));
    copy.ConfirmAndChoose(path);
    EXPECT_EQ(ImportScores(*copy.app.ctx, 2026, 3).updated, 7);
    EXPECT_EQ(copy.Snapshot(), club.Snapshot());
    EXPECT_EQ(SavedRows(copy), club.Snapshot());
    const QString again = copy.app.Path("again.csv");
    copy.app.ui.Choose(again);
    ASSERT_EQ(ExportScores(*copy.app.ctx, 2026, 3), ScoreFileOutcome::Done);
    // Re-exporting the imported copy reproduces the first file byte for byte.
    EXPECT_EQ(FileBytes(again), file);
}

TEST(ScoreExport, KeepsTheCurrentEntryAndStopsWhenAsked) {
    ScoreTestClub club;
    Table& entries = club.app.ctx->db.entries;
    club.app.ctx->state.entryFilter.month = QDate(2026, 3, 1);
    ApplyEntryDateFilter(*club.app.ctx);
    // The cursor is put on row 2 of the filtered list, and after the export RecNo is 2 again.
    entries.MoveTo(2);
    club.app.ui.Choose(club.app.Path("data.csv"));
    ASSERT_EQ(ExportScores(*club.app.ctx, 2026, 3), ScoreFileOutcome::Done);
    EXPECT_EQ(entries.RecNo(), 2);

    // Declining to replace the file leaves it as it was.
    const QByteArray old = FileBytes(club.app.Path("data.csv"));
    club.SetEntry("o1-smith john-sunset.jpg", {{"Mark", 12}});
    // The answers are used in order: Yes to the month question, then No to the overwrite question
    // that the existing file raises.
    club.app.ui.Answer(MsgButton::Yes);
    club.app.ui.Choose(club.app.Path("data.csv"));
    club.app.ui.Answer(MsgButton::No);
    EXPECT_EQ(ExportScores(*club.app.ctx, 2026, 3), ScoreFileOutcome::Stopped);
    EXPECT_EQ(club.app.ui.LastMessage(),
              "A file with the same name already exists and will be overwritten. Continue?");
    EXPECT_EQ(FileBytes(club.app.Path("data.csv")), old);

    club.app.ui.shown.clear();
    // March 2025 has no entries, and the "no entries" text is the only message shown.
    EXPECT_EQ(ExportScores(*club.app.ctx, 2025, 3), ScoreFileOutcome::Stopped);
    EXPECT_EQ(club.app.ui.Messages(), QStringList{"No entries found - please select a month with entries."});
}

TEST(ScoreExport, AFileThatCannotBeWrittenIsReportedAndLogged) {
    ScoreTestClub club;
    // The folder does not exist, so writing fails and the outcome is Failed.
    club.app.ui.Choose(club.app.Path("no such folder/data.csv"));
    EXPECT_EQ(ExportScores(*club.app.ctx, 2026, 3), ScoreFileOutcome::Failed);
    EXPECT_TRUE(club.app.ui.LastMessage().startsWith("Error while exporting scores: "));
    QFile log(club.app.ctx->log.TodaysFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log line begins with the name of the export button's handler, followed by the same text
    // the user is shown.
    EXPECT_TRUE(log.readAll().contains("btnExportScoresClick - Error while exporting scores: "));
}

} // namespace

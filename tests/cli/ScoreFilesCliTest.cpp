/*
 * Checks the score file commands: export-scores writes a month's entries as CSV, and import-scores
 * reads such a file, or a points sheet, back into the saved entries. SavedMark and SavedValue load
 * the entries file from disk and look up a March 2026 entry by file name, so every check sees what
 * the CLI saved. The tests cover the refusal without --yes, a partial import that lists the lines
 * it could not apply, names cleaned of control characters, and a file split by line breaks that is
 * refused whole.
 */
#include "cli/CliRunner.h"
#include "interchange/ScoreTestClub.h"

#include <QProcess>

namespace {

// Returns a text marker when no entry matches, so a missing entry cannot pass a check meant for an
// unscored one.
Value SavedMark(const ScoreTestClub& club, const QString& fileName) {
    Table saved("Entries");
    saved.Load(TablePath(*club.app.ctx, TableId::Entries));
    if (!saved.Locate({{"FileName", fileName}, {"CompDate", QDate(2026, 3, 1)}}))
        return Value("<no such entry>");
    return saved.GetValue("Mark");
}

TEST(CliScoreFiles, ExportThenImportPointsSheet) {
    ScoreTestClub club;
    club.SetEntry("o1-smith john-sunset.jpg", {{"Judge", "Zoë"}, {"Mark", 27}, {"Award", "Gold"}});
    SaveMainTables(*club.app.ctx);
    const QString work = club.app.dir.path();
    const QString out = club.app.Path("march.csv");

    const CliRun exported = RunCli({"--workdir", work, "export-scores", "--month", "2026-03", out});
    EXPECT_EQ(exported.exitCode, 0);
    EXPECT_EQ(exported.lines.last(), "Score Export complete.");
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(out, lines));
    // The header order is fixed; the exported row carries Votes 0 and an empty MonthPos.
    EXPECT_EQ(lines.value(0), "Filename,Judge,Score,Votes,MonthPos,Award");
    EXPECT_TRUE(lines.contains("o1-smith john-sunset.jpg,Zoë,27,0,,Gold"));

    // Two sheet lines: one for an existing entry, one naming a member and picture that match no
    // entry.
    const QString sheet = club.WriteLines(
        "points.csv", ScoreTestClub::PointsSheet({"o1,obrien tom,Fog.jpg,23", "o1,nobody,Sunset,20"}));
    // Without --yes the month question keeps its default, No.
    const CliRun refused = RunCli({"--workdir", work, "import-scores", "--month", "2026-03", sheet});
    EXPECT_EQ(refused.exitCode, 1);
    // The refused run saves nothing, so the mark is still null.
    EXPECT_TRUE(SavedMark(club, "o1-obrien tom-fog.jpg").IsNull());

    // Option order does not matter: the file may come before --month.
    const CliRun imported =
        RunCli({"--workdir", work, "--yes", "import-scores", sheet, "--month", "2026-03"});
    // One line applied and one failed: the good score is still saved, but the run exits 1 and
    // lists the failed line.
    EXPECT_EQ(imported.exitCode, 1); // one line could not be applied
    EXPECT_TRUE(imported.lines.contains(
        "The score for 1 entry could not be updated - please refer to the detail below:"));
    EXPECT_EQ(imported.lines.last(), "• \"Sunset\" by \"Nobody\" and score: 20");
    // The sheet's 23 reached its entry, and the entry missing from the sheet keeps its 27.
    EXPECT_EQ(SavedMark(club, "o1-obrien tom-fog.jpg").AsInt(), 23);
    EXPECT_EQ(SavedMark(club, "o1-smith john-sunset.jpg").AsInt(), 27);

    const CliRun back = RunCli({"--workdir", work, "--yes", "import-scores", "--month", "2026-03", out});
    EXPECT_EQ(back.exitCode, 0);
    // Importing the earlier export again updates all five entries it lists.
    EXPECT_EQ(back.lines.last(), "The Competition Data for 5 entries were updated.");
}

Value SavedValue(const ScoreTestClub& club, const QString& fileName, const QString& field) {
    Table saved("Entries");
    saved.Load(TablePath(*club.app.ctx, TableId::Entries));
    if (!saved.Locate({{"FileName", fileName}, {"CompDate", QDate(2026, 3, 1)}}))
        return Value("<no such entry>");
    return saved.GetValue(field);
}

TEST(CliScoreFiles, ALineBreakInANameNeverWipesTheMonthOnARoundTrip) {
    ScoreTestClub club;
    club.SetEntry("o1-smith john-sunset.jpg", {{"Mark", 27}, {"MonthPos", "1"}, {"Award", "Gold"}});
    club.SetEntry("o1-obrien tom-fog.jpg", {{"Mark", 22}, {"Award", "Silver"}});
    club.SetEntry("cm1-muller zoe-rain.jpg", {{"Mark", 25}});
    SaveMainTables(*club.app.ctx);
    const QString work = club.app.dir.path();

    // Typed names lose their control characters: a line break or tab becomes one blank.
    struct Typed {
        QStringList args;
        QString file;
        QString judge;
    };
    // The entry id of the fog picture, which entry-edit needs.
    const qint64 fog = SavedValue(club, "o1-obrien tom-fog.jpg", "EntryID").AsInt();
    // Each command runs with --yes and the saved Judge is then compared with the cleaned name, for
    // example "\tBob\n\nJones\r" is stored as "Bob Jones": the two breaks in a row give a single
    // blank and the ends are trimmed.
    for (const Typed& t :
         {Typed{{"judge-set", "--month", "2026-03", "Ann\r\nSmith"}, "o1-smith john-sunset.jpg", "Ann Smith"},
          Typed{{"entry-edit", QString::number(fog), "--judge", "\tBob\n\nJones\r"},
                "o1-obrien tom-fog.jpg",
                "Bob Jones"}}) {
        SCOPED_TRACE(t.args.first().toStdString());
        const CliRun r = RunCli(QStringList{"--workdir", work, "--yes"} + t.args);
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
        EXPECT_EQ(SavedValue(club, t.file, "Judge").AsString(), t.judge);
    }

    const QString out = club.app.Path("march.csv");
    ASSERT_EQ(RunCli({"--workdir", work, "export-scores", "--month", "2026-03", out}).exitCode, 0);
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(out, lines));
    // A header plus one line per entry; six lines shows that no name spilled onto an extra line.
    EXPECT_EQ(lines.size(), 6) << lines.join("|").toStdString();
    const CliRun back = RunCli({"--workdir", work, "--yes", "import-scores", "--month", "2026-03", out});
    EXPECT_EQ(back.exitCode, 0) << back.out.toStdString();
    // The round trip kept the mark.
    EXPECT_EQ(SavedValue(club, "o1-smith john-sunset.jpg", "Mark").AsInt(), 27);

    // A file whose names were split by line breaks (as an older export wrote them) is refused whole.
    const QString cut = club.WriteLines("cut.csv", {"Filename,Judge,Score,Votes,MonthPos,Award",
                                                    "o1-smith john-sunset.jpg,Ann", "Smith,27,0,1,Gold",
                                                    "o1-obrien tom-fog.jpg,Ann", "Smith,22,0,,Silver",
                                                    "cm1-muller zoe-rain.jpg,Ann", "Smith,25,0,,"});
    // Three of the split lines would clear stored values, so nothing is applied, and every field
    // checked below keeps its value.
    const CliRun refused = RunCli({"--workdir", work, "--yes", "import-scores", "--month", "2026-03", cut});
    EXPECT_EQ(refused.exitCode, 1) << refused.out.toStdString();
    EXPECT_TRUE(refused.out.contains("The file was not imported: 3 of its lines would clear"))
        << refused.out.toStdString();
    EXPECT_FALSE(refused.out.contains("were updated"));
    EXPECT_EQ(SavedValue(club, "o1-smith john-sunset.jpg", "Mark").AsInt(), 27);
    EXPECT_EQ(SavedValue(club, "o1-smith john-sunset.jpg", "Award").AsString(), "Gold");
    EXPECT_EQ(SavedValue(club, "o1-smith john-sunset.jpg", "MonthPos").AsString(), "1");
    EXPECT_EQ(SavedValue(club, "o1-obrien tom-fog.jpg", "Mark").AsInt(), 22);
    EXPECT_EQ(SavedValue(club, "cm1-muller zoe-rain.jpg", "Mark").AsInt(), 25);
}

TEST(CliScoreFiles, WrongUsage) {
    ScoreTestClub club;
    const QString work = club.app.dir.path();
    // Missing --month, month 13, no file, or two files are all wrong usage (exit 2).
    for (const QStringList& args : QList<QStringList>{
             {"export-scores", "file.csv"},
             {"export-scores", "--month", "2026-13", "file.csv"},
             {"import-scores", "--month", "2026-03"},
             {"import-scores", "--month", "2026-03", "a.csv", "b.csv"},
         }) {
        EXPECT_EQ(RunCli(QStringList{"--workdir", work} + args).exitCode, 2) << args.join(' ').toStdString();
    }
}

} // namespace

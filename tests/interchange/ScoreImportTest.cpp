/*
 * Tests ImportScores against the seeded ScoreTestClub. Each test queues a Yes to the month
 * question and a file choice in the test UI, runs the import for a year and month, then checks
 * three things: the returned ScoreImportResult, entry fields read back through club.Field, and
 * what app.ui recorded (messages, reports, progress labels, clipboard). Two file layouts are
 * covered. A points sheet is a marker line, ten ignored title lines, then indicator, name, title
 * and score rows. A competition-data file is a Filename,Judge,... header and one row per entry.
 * Whole-table Snapshot comparisons show that stopped or refused imports leave every entry row as
 * it was.
 */
#include "ScoreTestClub.h"
#include "support/QtPrinters.h"

#include "interchange/ScoreImport.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// The month question expected for year 2026, month 3; tests compare the first recorded message
// against it.
const QString kMarch =
    QStringLiteral("Is the selected Date: \"March 2026\", the correct date to be used when "
                   "updating the scores or importing Competition Data?");

// Reads today's log file as UTF-8; if it cannot be opened the result is empty, so a contains()
// check then fails rather than passing.
QString LogText(const TestApp& app) {
    QFile f(app.ctx->log.TodaysFile());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Reloads the entries file to see what was saved.
Value SavedField(ScoreTestClub& club, const QString& fileName, const QString& field) {
    // A separate Table loaded from disk, not ctx->db.entries, so a value found here shows the
    // import saved the file and did not only change memory.
    Table saved("Entries");
    saved.Load(TablePath(*club.app.ctx, TableId::Entries));
    // Only the March 2026 row is looked up; a missing entry returns a marker string so the
    // comparison fails with a readable value.
    if (!saved.Locate({{"FileName", fileName}, {"CompDate", QDate(2026, 3, 1)}}))
        return Value("<no such entry>");
    return saved.GetValue(field);
}

// Points sheet cases in one file: updates, a silent skip and three reported lines, checked against
// fields, report, clipboard, progress and saved file.
TEST(ScoreImport, PointsSheetSetsExactlyTheScoresItNamesAndReportsTheRest) {
    ScoreTestClub club;
    // Preset values on an entry the sheet does not name, so the test can show unnamed rows keep
    // theirs.
    club.SetEntry("o1-muller zoe-café crème.jpg", {{"Mark", 21}, {"Award", "Bronze"}});
    const QStringList before = club.Snapshot();
    // Outcomes by line: Sunset 27 gets Gold (rating 3, range 025-030); "O2"/"O'Brien Tom" still
    // finds the single Fog entry; 7.9 is stored as 7; "cm1" finds Rain. The x1 and empty lines
    // vanish without a report, while "nobody", " smith john" and the two-cell line are reported.
    const QString path = club.WriteLines(
        "points.csv", ScoreTestClub::PointsSheet({
                          "o1,smith john,Sunset.jpg,27,extra,cells", // Gold for a 3-star member
                          "O2,O'Brien Tom,fog,0",                    // an explicit 0 is a score
                          "s1,SMITH JOHN,harbour lights.JPG,7.9",    // truncated toward zero
                          "x1,smith john,Sunset,5", // no such category: skipped without a word
                          "",                       // empty line
                          "o1,nobody,Sunset,20",
                          "o1, smith john,Sunset,22", // a leading space names nobody
                          "cm1,muller zoe,rain,26",   // the longer indicator, the folded name
                          "o1,smith john",            // too few cells
                      }));
    club.ConfirmAndChoose(path);

    // Month 3 selects the March entries only; the February Sunset entry must stay unscored.
    const ScoreImportResult r = ImportScores(*club.app.ctx, 2026, 3);

    EXPECT_EQ(r.outcome, ScoreFileOutcome::Done);
    EXPECT_EQ(r.kind, ScoreFileKind::PointsSheet);
    // Four updates: Sunset, Fog, Harbour Lights and Rain.
    EXPECT_EQ(r.updated, 4);
    EXPECT_EQ(club.Field("o1-smith john-sunset.jpg", "Mark").AsInt(), 27);
    EXPECT_EQ(club.Field("o1-smith john-sunset.jpg", "Award").AsString(), "Gold");
    // A score of 0 is stored as 0, not null, yet no award is given for it.
    EXPECT_EQ(club.Field("o1-obrien tom-fog.jpg", "Mark"), Value(0));
    EXPECT_TRUE(club.Field("o1-obrien tom-fog.jpg", "Award").IsNull());
    EXPECT_EQ(club.Field("s1-smith john-harbour lights.jpg", "Mark").AsInt(), 7);
    EXPECT_EQ(club.Field("cm1-muller zoe-rain.jpg", "Mark").AsInt(), 26);
    // Not named: untouched, February included.
    EXPECT_EQ(club.Field("o1-muller zoe-café crème.jpg", "Mark").AsInt(), 21);
    EXPECT_EQ(club.Field("o1-muller zoe-café crème.jpg", "Award").AsString(), "Bronze");
    EXPECT_TRUE(club.Field("o1-smith john-sunset.jpg", "Mark", QDate(2026, 2, 1)).IsNull());
    // Only the named fields changed.
    const QStringList after = club.Snapshot();
    // Compares row by row, which relies on Snapshot listing the same rows in the same key order
    // both times; exactly the four updated entries may differ.
    int changedRows = 0;
    for (int i = 0; i < before.size(); ++i)
        changedRows += before[i] != after[i];
    EXPECT_EQ(changedRows, 4);

    // Names are shown title-cased, the leading space kept; the two-cell line shows an empty title
    // and score.
    const QStringList expectedLines{
        "• \"Sunset\" by \"Nobody\" and score: 20",
        "• \"Sunset\" by \" Smith John\" and score: 22",
        "• \"\" by \"Smith John\" and score: ",
    };
    EXPECT_EQ(r.errorLines, expectedLines);
    ASSERT_FALSE(club.app.ui.shown.isEmpty());
    const auto& report = club.app.ui.shown.last();
    EXPECT_EQ(report.kind, "report");
    EXPECT_EQ(report.caption, "\"Import Scores\" errors");
    // The heading counts the three reported lines, not the two silently skipped ones.
    EXPECT_EQ(report.text,
              "The scores for 3 entries could not be updated - please refer to the detail below:");
    EXPECT_EQ(report.lines, expectedLines);
    // Clipboard text is the heading, a blank line, then the detail lines, all joined with CR LF.
    EXPECT_EQ(club.app.ui.clipboard, report.text + "\r\n\r\n" + expectedLines.join("\r\n"));
    // The month question comes first, titled "Confirm Entry Date", with No as its default button.
    EXPECT_EQ(club.app.ui.Messages().first(), kMarch);
    EXPECT_EQ(club.app.ui.shown.first().caption, "Confirm Entry Date");
    EXPECT_EQ(club.app.ui.shown.first().defaultButton, MsgButton::No);

    // The progress label counts per line and ends with the entry count; the file is saved.
    EXPECT_TRUE(club.app.ui.progress.contains("Updated: 4"));
    // 5 is the number of March entries in the seed, not the number of lines read.
    EXPECT_EQ(club.app.ui.progress.last(), "Count: 5");
    EXPECT_EQ(SavedField(club, "o1-smith john-sunset.jpg", "Mark").AsInt(), 27);
    // The folder of the chosen file is remembered; app.Path("") is where points.csv was written.
    EXPECT_EQ(club.app.ctx->settings.LastImpExpScoreDir, club.app.Path(""));
}

TEST(ScoreImport, PointsSheetWithoutErrorsSaysHowManyWereUpdated) {
    ScoreTestClub club;
    club.ConfirmAndChoose(
        club.WriteLines("points.csv", ScoreTestClub::PointsSheet({"o1,smith john,sunset,25"})));
    const ScoreImportResult r = ImportScores(*club.app.ctx, 2026, 3);
    EXPECT_EQ(r.updated, 1);
    // With no reported lines the closing message only counts the updates.
    EXPECT_EQ(club.app.ui.LastMessage(), "The scores for 1 entries were updated.");
}

// A blank or non-numeric score leaves the entry as it was and is reported; "0" still sets 0.
TEST(ScoreImport, PointsSheetBlankOrTextScoreLeavesTheEntryUnchanged) {
    ScoreTestClub club;
    club.SetEntry("o1-smith john-sunset.jpg", {{"Mark", 25}, {"Award", "Gold"}});
    club.SetEntry("o1-obrien tom-fog.jpg", {{"Mark", 28}, {"Award", "Gold"}});
    club.SetEntry("o1-muller zoe-café crème.jpg", {{"Mark", 22}});
    // "DNS" and an empty cell are not scores; "0" is.
    club.ConfirmAndChoose(club.WriteLines("points.csv", ScoreTestClub::PointsSheet({
                                                            "o1,smith john,Sunset,DNS",
                                                            "o1,obrien tom,Fog,",
                                                            "o1,muller zoe,Café Crème,0",
                                                        })));

    const ScoreImportResult r = ImportScores(*club.app.ctx, 2026, 3);

    EXPECT_EQ(club.Field("o1-smith john-sunset.jpg", "Mark").AsInt(), 25);
    EXPECT_EQ(club.Field("o1-smith john-sunset.jpg", "Award").AsString(), "Gold");
    EXPECT_EQ(club.Field("o1-obrien tom-fog.jpg", "Mark").AsInt(), 28);
    EXPECT_EQ(club.Field("o1-muller zoe-café crème.jpg", "Mark"), Value(0));
    // Only the Café Crème line counts as an update.
    EXPECT_EQ(r.updated, 1);
    // The score cell is echoed as written, empty for the blank one; the folded name "obrien tom"
    // comes back title-cased.
    EXPECT_EQ(r.errorLines, (QStringList{"• \"Sunset\" by \"Smith John\" and score: DNS",
                                         "• \"Fog\" by \"Obrien Tom\" and score: "}));
    EXPECT_EQ(club.app.ui.shown.last().text,
              "The scores for 2 entries could not be updated - please refer to the detail below:");
}

// Competition-data rows: matched by file name ignoring case, or by member, title and category when
// the file name differs.
TEST(ScoreImport, CompetitionDataLines) {
    ScoreTestClub club;
    // Preset Mark, Votes and Award so the first data line can show that empty cells clear them.
    club.SetEntry("o1-smith john-sunset.jpg", {{"Mark", 25}, {"Votes", 3}, {"Award", "Gold"}});
    club.ConfirmAndChoose(club.WriteLines(
        "data.csv", {
                        "Filename,Judge,Score,Votes,MonthPos,Award",
                        "o1-smith john-sunset.jpg,Ann Lee,,0,,",         // clears score and votes
                        "o1-muller zoe-café crème.jpg,Al,0,0,,",         // a score of 0 is kept
                        "o9-obrien tom-fog.jpg, Bo Ng ,23.9,2, 1 ,Gold", // by member and title
                        "s1-smith john-harbour lights.jpg,Cy,21,1,2",    // no award cell
                        "cm1-other name-renamed.jpg,Di,20,0,,",     // a two-letter code shifts name and title
                        "CM1-MULLER ZOE-RAIN.JPG,Ed,26,4,3,Bronze", // by file name, ignoring case
                        "o2-smith john-nothing.jpg,Fay,12,0,,Gold", // not found
                        "z1-smith john-sunset.jpg,Gus,30,0,,",      // no such category
                    }));

    // The file's header selects the competition-data reading.
    const ScoreImportResult r = ImportScores(*club.app.ctx, 2026, 3);

    EXPECT_EQ(r.kind, ScoreFileKind::CompetitionData);
    // Five updates: Sunset, Café Crème, Fog, Harbour Lights and Rain; the unknown "z1" category is
    // neither counted nor reported.
    EXPECT_EQ(r.updated, 5);
    EXPECT_TRUE(club.Field("o1-smith john-sunset.jpg", "Mark").IsNull());
    EXPECT_EQ(club.Field("o1-muller zoe-café crème.jpg", "Mark"), Value(0));
    // A score of 0 is kept, but votes of 0 are stored as null.
    EXPECT_TRUE(club.Field("o1-muller zoe-café crème.jpg", "Votes").IsNull());
    EXPECT_TRUE(club.Field("o1-smith john-sunset.jpg", "Votes").IsNull());
    EXPECT_TRUE(club.Field("o1-smith john-sunset.jpg", "Award").IsNull());
    EXPECT_EQ(club.Field("o1-smith john-sunset.jpg", "Judge").AsString(), "Ann Lee");
    // Cells are trimmed (" Bo Ng " to "Bo Ng", " 1 " to "1") and 23.9 is stored as 23.
    EXPECT_EQ(club.Field("o1-obrien tom-fog.jpg", "Judge").AsString(), "Bo Ng");
    EXPECT_EQ(club.Field("o1-obrien tom-fog.jpg", "Mark").AsInt(), 23);
    EXPECT_EQ(club.Field("o1-obrien tom-fog.jpg", "Votes").AsInt(), 2);
    EXPECT_EQ(club.Field("o1-obrien tom-fog.jpg", "MonthPos").AsString(), "1");
    EXPECT_EQ(club.Field("o1-obrien tom-fog.jpg", "Award").AsString(), "Gold");
    EXPECT_EQ(club.Field("s1-smith john-harbour lights.jpg", "MonthPos").AsString(), "2");
    // A row ending before the award cell leaves Award null.
    EXPECT_TRUE(club.Field("s1-smith john-harbour lights.jpg", "Award").IsNull());
    EXPECT_EQ(club.Field("cm1-muller zoe-rain.jpg", "Judge").AsString(), "Ed");
    EXPECT_EQ(club.Field("cm1-muller zoe-rain.jpg", "Award").AsString(), "Bronze");
    // The same file name in February is never touched.
    EXPECT_TRUE(club.Field("o1-smith john-sunset.jpg", "Judge", QDate(2026, 2, 1)).IsNull());
    // Competition-data detail lines name title, member, score and award; an unmatched member shows
    // as an empty name.
    EXPECT_EQ(r.errorLines, (QStringList{"• \"Other Name-renamed\" by \"\" with score: 20 and award: ",
                                         "• \"Nothing\" by \"Smith John\" with score: 12 and award: Gold"}));
    EXPECT_EQ(club.app.ui.shown.last().text,
              "The Competition Data for 2 entries could not be updated - please refer to the detail below:");
}

// A line from another installation may name an entry only by member, title and category: where that
// fits two entries, or an entry an earlier line already set, the line changes nothing and says why.
TEST(ScoreImport, CompetitionDataNeverGuessesBetweenEntriesNorWritesOneTwice) {
    ScoreTestClub club;
    // A second Smith Open entry titled "Sunset_2", so member, title and category alone fit two
    // entries.
    club.AddEntry(club.smith, "Open", "o2-smith john-sunset.jpg", "Sunset_2");
    // o9 fits both Sunset entries and is refused. o1 sets the first by file name. The upper-case
    // repeat then finds it already set. o5 sets Fog through member and title, so o7 finds Fog
    // already set.
    club.ConfirmAndChoose(club.WriteLines("data.csv", {
                                                          "Filename,Judge,Score,Votes,MonthPos,Award",
                                                          "o9-smith john-sunset.jpg,Ann,20,0,,Gold",
                                                          "o1-smith john-sunset.jpg,Bo,21,0,,",
                                                          "O1-SMITH JOHN-SUNSET.JPG,Cy,22,0,,",
                                                          "o5-obrien tom-fog.jpg,Di,23,0,,",
                                                          "o7-obrien tom-fog.jpg,Ed,24,0,,",
                                                      }));

    const ScoreImportResult r = ImportScores(*club.app.ctx, 2026, 3);

    // Only the o1 and o5 lines change anything.
    EXPECT_EQ(r.updated, 2);
    EXPECT_EQ(
        r.errorLines,
        (QStringList{"• \"Sunset\" by \"Smith John\" with score: 20 and award: Gold - matches 2 entries",
                     "• \"Sunset\" by \"Smith John\" with score: 22 and award:  - entry already updated "
                     "by an earlier line",
                     "• \"Fog\" by \"Obrien Tom\" with score: 24 and award:  - entry already updated by "
                     "an earlier line"}));
    EXPECT_EQ(club.Field("o1-smith john-sunset.jpg", "Judge").AsString(), "Bo");
    EXPECT_EQ(club.Field("o1-smith john-sunset.jpg", "Mark").AsInt(), 21);
    // The ambiguous o9 line must leave the second Sunset entry empty.
    EXPECT_TRUE(club.Field("o2-smith john-sunset.jpg", "Judge").IsNull());
    EXPECT_TRUE(club.Field("o2-smith john-sunset.jpg", "Mark").IsNull());
    EXPECT_EQ(club.Field("o1-obrien tom-fog.jpg", "Mark").AsInt(), 23);
    EXPECT_TRUE(LogText(club.app).contains("btnImportScoresClick - Line 2 - matches 2 entries"));
}

// The scoring laptop knows titles as the per-category lists give them ("sunset", never "Sunset_2") and
// codes carrying the entry number.
TEST(ScoreImport, PointsSheetTellsRepeatedTitlesApart) {
    ScoreTestClub club;
    // Two more "Sunset" entries numbered 2, for Smith and for O'Brien.
    club.AddEntry(club.smith, "Open", "o2-smith john-sunset.jpg", "Sunset_2");
    club.AddEntry(club.obrien, "Open", "o2-obrien tom-sunset.jpg", "Sunset_3");
    // The number after the indicator picks among same-titled entries: o2 finds Sunset_2 and
    // O'Brien's second entry. "o" alone fits two entries and is refused. The second o1 line finds
    // its entry already updated.
    club.ConfirmAndChoose(club.WriteLines(
        "points.csv", ScoreTestClub::PointsSheet({
                          "o2,smith john,sunset,22", "O1,smith john,Sunset.jpg,27", "o2,obrien tom,sunset,25",
                          "o,smith john,sunset,20",  // no entry number
                          "o1,smith john,sunset,30", // again
                      })));

    const ScoreImportResult r = ImportScores(*club.app.ctx, 2026, 3);

    EXPECT_EQ(r.updated, 3);
    EXPECT_EQ(club.Field("o1-smith john-sunset.jpg", "Mark").AsInt(), 27);
    EXPECT_EQ(club.Field("o2-smith john-sunset.jpg", "Mark").AsInt(), 22);
    EXPECT_EQ(club.Field("o2-obrien tom-sunset.jpg", "Mark").AsInt(), 25);
    // O'Brien's Fog entry is not touched by his o2 Sunset line.
    EXPECT_TRUE(club.Field("o1-obrien tom-fog.jpg", "Mark").IsNull());
    EXPECT_EQ(r.errorLines,
              (QStringList{"• \"Sunset\" by \"Smith John\" and score: 20 - matches 2 entries",
                           "• \"Sunset\" by \"Smith John\" and score: 30 - entry already updated by an "
                           "earlier line"}));
}

// The errors heading uses "entry" for a count of 1; the done text is shown for competition data
// with 5.
TEST(ScoreImport, ReportHeadingsAndClosingMessages) {
    EXPECT_EQ(ScoreImportErrorsHeading(ScoreFileKind::PointsSheet, 1),
              "The score for 1 entry could not be updated - please refer to the detail below:");
    EXPECT_EQ(ScoreImportErrorsHeading(ScoreFileKind::CompetitionData, 1),
              "The Competition Data for 1 entry could not be updated - please refer to the detail below:");
    EXPECT_EQ(ScoreImportDoneText(ScoreFileKind::CompetitionData, 5),
              "The Competition Data for 5 entries were updated.");
}

TEST(ScoreImport, AFileOfNeitherKindChangesNothing) {
    // Inputs that neither file reading accepts, each expected to fail with kScoreFileFormatText.
    const QList<QByteArray> files{
        "Name,Score\r\no1-smith john-sunset.jpg,Ann,20,1,1,Gold\r\n",
        "top scorers\r\n",      // the marker is case-sensitive
        "",                     // empty file
        "\xEF\xBB\xBF\r\n\r\n", // a mark and empty lines
    };
    for (const QByteArray& bytes : files) {
        // A fresh club per file, so each snapshot is taken against the untouched seed.
        ScoreTestClub club;
        const QStringList before = club.Snapshot();
        club.ConfirmAndChoose(club.WriteFile("odd.csv", bytes));
        const ScoreImportResult r = ImportScores(*club.app.ctx, 2026, 3);
        // Streams the file bytes into the failure message to show which case failed.
        EXPECT_EQ(r.outcome, ScoreFileOutcome::Failed) << bytes.constData();
        EXPECT_EQ(club.app.ui.LastMessage(), kScoreFileFormatText);
        EXPECT_EQ(club.Snapshot(), before);
    }
}

// One competition-data file, the same text in every encoding and line ending the readers accept.
TEST(ScoreImport, ReadsEveryEncodingAndLineEnding) {
    // The third data line (O'Brien's Fog) ends after the score; the second (Smith's Sunset) gives
    // only a file name.
    const QStringList lines{
        "Filename,Judge,Score,Votes,MonthPos,Award",
        "",
        "o1-muller zoe-café crème.jpg,Zoë Jüdge,24,3,1,Gold",
        "o1-smith john-sunset.jpg", // too few cells: judge, score and the rest empty
        "",
        "o1-obrien tom-fog.jpg,Pån,2", // the last line cut short
    };
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const QString crlf = lines.join("\r\n");
    // WriteBom puts a byte order mark before the text, so the reader has to detect it.
    auto encode = [](QStringConverter::Encoding e, const QString& text) {
        QStringEncoder enc(e, QStringConverter::Flag::WriteBom);
        return QByteArray(enc(text));
    };
    // Each case holds the same lines; toLatin1 can carry é, ë, ü and å as single bytes, and the
    // CR-only case has no final line ending.
    const QList<Case> cases{
        {"windows-1252 CR LF", crlf.toLatin1() + "\r\n"},
        {"UTF-8 mark", encode(QStringConverter::Utf8, crlf)},
        {"UTF-16 LE mark", encode(QStringConverter::Utf16LE, crlf)},
        {"UTF-16 BE mark", encode(QStringConverter::Utf16BE, crlf)},
        {"LF only", lines.join("\n").toLatin1() + "\n"},
        {"CR only", lines.join("\r").toLatin1()},
    };
    for (const Case& c : cases) {
        // Labels each failure with the case name.
        SCOPED_TRACE(c.name);
        ScoreTestClub club;
        // Unscored: a line without result cells then clears nothing the file does not set.
        club.SetEntry("o1-smith john-sunset.jpg", {{"Judge", "Old"}});
        club.ConfirmAndChoose(club.WriteFile("data.csv", c.bytes));
        const ScoreImportResult r = ImportScores(*club.app.ctx, 2026, 3);
        EXPECT_EQ(r.outcome, ScoreFileOutcome::Done);
        // Three updates and no reported lines in every encoding.
        EXPECT_EQ(r.updated, 3);
        EXPECT_TRUE(r.errorLines.isEmpty());
        EXPECT_EQ(club.Field("o1-muller zoe-café crème.jpg", "Judge").AsString(), "Zoë Jüdge");
        EXPECT_EQ(club.Field("o1-muller zoe-café crème.jpg", "Mark").AsInt(), 24);
        EXPECT_EQ(club.Field("o1-muller zoe-café crème.jpg", "Award").AsString(), "Gold");
        EXPECT_TRUE(club.Field("o1-smith john-sunset.jpg", "Mark").IsNull());
        EXPECT_TRUE(club.Field("o1-smith john-sunset.jpg", "Award").IsNull());
        EXPECT_EQ(club.Field("o1-obrien tom-fog.jpg", "Judge").AsString(), "Pån");
        // "Pån,2" yields judge "Pån" and score 2, the missing cells left empty.
        EXPECT_EQ(club.Field("o1-obrien tom-fog.jpg", "Mark").AsInt(), 2);
    }
    // The same file onto a scored entry would clear its score and award without setting them: the whole
    // file is refused and nothing changes.
    ScoreTestClub club;
    // A scored entry makes the short Sunset line one that would clear Mark and Award.
    club.SetEntry("o1-smith john-sunset.jpg", {{"Mark", 25}, {"Award", "Gold"}});
    SaveMainTables(*club.app.ctx); // as every change of the program is
    club.ConfirmAndChoose(club.WriteFile("data.csv", cases.first().bytes));
    // The whole file is refused: no entry changes and the count is 0.
    const ScoreImportResult r = ImportScores(*club.app.ctx, 2026, 3);
    EXPECT_EQ(r.outcome, ScoreFileOutcome::Failed);
    EXPECT_EQ(r.updated, 0);
    EXPECT_EQ(club.Field("o1-smith john-sunset.jpg", "Mark").AsInt(), 25);
    EXPECT_EQ(club.Field("o1-smith john-sunset.jpg", "Award").AsString(), "Gold");
    // Café Crème stays unscored although its own line was valid, showing the refusal covers the
    // file, not just the bad line.
    EXPECT_TRUE(club.Field("o1-muller zoe-café crème.jpg", "Mark").IsNull());
    EXPECT_TRUE(club.app.ui.LastMessage().contains("The file was not imported: 1 of its lines would clear"))
        << club.app.ui.LastMessage().toStdString();
}

// An award too long for its field: that row is reported and none of its cells are stored, while
// the next row still imports.
TEST(ScoreImport, AValueTooLongForItsFieldIsReportedAndTheRestStillImported) {
    ScoreTestClub club;
    club.ConfirmAndChoose(
        club.WriteLines("data.csv", {
                                        "Filename,Judge,Score,Votes,MonthPos,Award",
                                        "o1-smith john-sunset.jpg,Ann,20,1,1,An award far too long",
                                        "o1-obrien tom-fog.jpg,Bo,21,0,,",
                                    }));
    const ScoreImportResult r = ImportScores(*club.app.ctx, 2026, 3);
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(r.errorLines,
              QStringList{"• \"Sunset\" by \"Smith John\" with score: 20 and award: An award far too long"});
    // Judge stays null, so the rejected row left no partial update.
    EXPECT_TRUE(club.Field("o1-smith john-sunset.jpg", "Judge").IsNull());
    EXPECT_EQ(club.Field("o1-obrien tom-fog.jpg", "Mark").AsInt(), 21);
    EXPECT_TRUE(LogText(club.app).contains("btnImportScoresClick - Error while importing scores: "));
}

// A path that does not exist: the import fails, shows and logs the error, and leaves every row as
// it was.
TEST(ScoreImport, AFileThatCannotBeReadIsReportedAndLogged) {
    ScoreTestClub club;
    const QStringList before = club.Snapshot();
    club.ConfirmAndChoose(club.app.Path("missing.csv"));
    const ScoreImportResult r = ImportScores(*club.app.ctx, 2026, 3);
    EXPECT_EQ(r.outcome, ScoreFileOutcome::Failed);
    EXPECT_TRUE(club.app.ui.LastMessage().startsWith("Error while importing scores: "));
    EXPECT_TRUE(LogText(club.app).contains("btnImportScoresClick - Error while importing scores: "));
    EXPECT_EQ(club.Snapshot(), before);
}

// Four ways the import stops before changing anything.
TEST(ScoreImport, StopsBeforeTheFileUnlessTheMonthIsConfirmed) {
    {
        // The question's default is No.
        ScoreTestClub club;
        // No answer is queued, so the question falls to its default No and no file is read.
        club.app.ui.Choose(club.WriteLines("p.csv", ScoreTestClub::PointsSheet({"o1,smith john,sunset,25"})));
        EXPECT_EQ(ImportScores(*club.app.ctx, 2026, 3).outcome, ScoreFileOutcome::Stopped);
        EXPECT_TRUE(club.Field("o1-smith john-sunset.jpg", "Mark").IsNull());
        // Only the month question was shown.
        EXPECT_EQ(club.app.ui.Messages(), QStringList{kMarch});
    }
    {
        ScoreTestClub club;
        // May has no entries; the entry filter is still moved to May 1.
        EXPECT_EQ(ImportScores(*club.app.ctx, 2026, 5).outcome, ScoreFileOutcome::Stopped);
        EXPECT_EQ(club.app.ui.Messages(),
                  QStringList{"No entries found - please select a month with entries."});
        EXPECT_EQ(club.app.ctx->state.entryFilter.month, QDate(2026, 5, 1));
    }
    {
        ScoreTestClub club;
        club.app.ui.Answer(MsgButton::Yes);
        // Month 13 cannot form a date.
        EXPECT_EQ(ImportScores(*club.app.ctx, 2026, 13).outcome, ScoreFileOutcome::Stopped);
        EXPECT_EQ(club.app.ui.LastMessage(),
                  "Unable to encode date using the selected values - please verify and try again.");
    }
    {
        // Cancelling the file choice changes nothing.
        ScoreTestClub club;
        const QStringList before = club.Snapshot();
        // Yes is given but no file is chosen, so the file dialog is cancelled.
        club.app.ui.Answer(MsgButton::Yes);
        EXPECT_EQ(ImportScores(*club.app.ctx, 2026, 3).outcome, ScoreFileOutcome::Stopped);
        // Checks the file dialog's title.
        EXPECT_EQ(club.app.ui.lastFileChoice.title,
                  "Select .csv file containing Score data or Competition Export Data");
        EXPECT_EQ(club.Snapshot(), before);
    }
}

} // namespace

// NUL and ESC characters are dropped from the cells before storing: "Ann Lee" with a NUL becomes
// "AnnLee" and "Go ld" becomes "Gold".
TEST(ScoreImport, ControlCharactersInCellsAreNotStored) {
    ScoreTestClub club;
    club.ConfirmAndChoose(
        club.WriteLines("data.csv", {
                                        "Filename,Judge,Score,Votes,MonthPos,Award",
                                        QStringLiteral("o1-smith john-sunset.jpg,Ann") + QChar(0) +
                                            QStringLiteral("Lee,20,1,") + QChar(0x1B) +
                                            QStringLiteral("1,Go") + QChar(0) + QStringLiteral("ld"),
                                    }));
    const ScoreImportResult r = ImportScores(*club.app.ctx, 2026, 3);
    EXPECT_EQ(r.updated, 1);
    EXPECT_EQ(club.Field("o1-smith john-sunset.jpg", "Judge").AsString(), "AnnLee");
    EXPECT_EQ(club.Field("o1-smith john-sunset.jpg", "MonthPos").AsString(), "1");
    EXPECT_EQ(club.Field("o1-smith john-sunset.jpg", "Award").AsString(), "Gold");
}

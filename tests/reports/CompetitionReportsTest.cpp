// "Generate Report": the three reports as CSV and PDF over club tables, the member picker by id, and a
// failed write that leaves the chosen file as it was.
#include "reports/CompetitionReports.h"
#include "EntriesClub.h"
#include "core/CreateTables.h"
#include "core/SettingsFile.h"
#include "interchange/CsvTextFile.h"
#include "reports/TStatsPDFs.h"
#include "support/ClubSeed.h"
#include "support/CompetitionYearSeed.h"
#include "support/FileSizeLimit.h"
#include "support/PdfText.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Months are named by the first day of the month.
const QDate kMar(2026, 3, 1);
const QDate kApr(2026, 4, 1);

// Creates every table, then seeds two categories, of which only Open must be scored. It also adds
// two members sharing a last name, so that the tests can tell that a member is picked by id and
// not by name.
struct Club {
    Club() {
        AppContext& ctx = *app.ctx;
        for (TableId id : kAllTables)
            EXPECT_TRUE(CreateTableDS(ctx, id));
        ctx.settings.ClubName = QStringLiteral("Harbour Camera Club");
        ClubSeed seed(ctx);
        seed.Category({.name = QStringLiteral("Open"), .ind = QStringLiteral("o"), .mustScore = true});
        seed.Category({.name = QStringLiteral("Prints"), .ind = QStringLiteral("p")});
        smithJohn = seed.Member({.last = QStringLiteral("Smith"), .first = QStringLiteral("John")});
        smithAnn = seed.Member(
            {.last = QStringLiteral("Smith"), .first = QStringLiteral("Ann"), .rating = QStringLiteral("M")});
    }
    qint64 Entry(qint64 member, int mark, const QString& category = QStringLiteral("Open"),
                 const QDate& month = kMar, const QString& judge = QStringLiteral("Pat Lane")) {
        // The counter is static, so file names stay distinct across every Club made in the test
        // process.
        static int n = 0;
        return ClubSeed(*app.ctx).Entry({.member = member,
                                         .file = QStringLiteral("e%1.jpg").arg(++n),
                                         .month = month,
                                         .category = category,
                                         .mark = mark,
                                         .judge = judge});
    }
    ReportRequest Request(ReportKind kind, bool pdf, const QDate& s = kMar, const QDate& e = kMar) {
        ReportRequest r;
        r.report = kind;
        r.pdf = pdf;
        // Keeps the run from opening the finished file.
        r.openFile = false;
        r.selection.start = s;
        r.selection.end = e;
        return r;
    }
    // The path is chosen in the test UI in advance, so the save dialog returns it. The default
    // dialog accepts the session unchanged. An empty result means that the run wrote nothing.
    QStringList RunCsv(const ReportRequest& r, const MemberPosDialog& dialog = {}) {
        const QString path = app.Path("report.csv");
        app.ui.Choose(path);
        const ReportOutcome out = GenerateReport(
            *app.ctx, r, dialog ? dialog : [](MemberPosSession&) { return true; });
        QStringList lines;
        if (out.written)
            ReadTextLines(path, lines);
        return lines;
    }
    TestApp app;
    qint64 smithJohn = 0;
    qint64 smithAnn = 0;
};

TEST(CompetitionReports, SummaryCsvOfASingleMonth) {
    Club club;
    club.Entry(club.smithJohn, 20);
    club.Entry(club.smithAnn, 25);
    club.Entry(club.smithAnn, 0, QStringLiteral("Prints"));
    ClubSeed(*club.app.ctx).Subject(kMar, QStringLiteral("Doors"));
    // Three entries score 20, 25 and 0, so the average is 45 / 3 = 15.000. Open has 2 entries
    // averaging 22.500, and the zero average of Prints is printed as "0" without decimals.
    const QStringList lines = club.RunCsv(club.Request(ReportKind::SummaryWithMonths, false));
    const QString mar = LongMonthText(kMar);
    const QStringList expected{
        "\"Harbour Camera Club - Competition Summary Report: " + mar + "\"",
        "",
        "\"Competition Results for " + mar + "\"",
        "",
        "\"Entries\",\"Average\",\"Judge(s)\",\"Set-subject for the month\"",
        "\"3\",\"15.000\",\"Pat Lane\",\"Doors\"",
        "",
        "\"Open\",\"Prints\"",
        "\"2 (22.500)\",\"1 (0)\"",
        "",
    };
    // Three more lines are needed after the expected block: the distribution heading, its label
    // row and whatever follows.
    ASSERT_GE(lines.size(), expected.size() + 3);
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    EXPECT_EQ(lines[expected.size()], QStringLiteral("\"Score Distribution:\""));
    // The first label, "<= 15", followed by "16" shows that the low bin gathers every score up to
    // 15.
    EXPECT_TRUE(lines[expected.size() + 1].startsWith(QStringLiteral("\"<= 15\",\"16\"")));
    // One month: no period block follows.
    EXPECT_FALSE(
        lines.join(QLatin1Char('\n')).contains(QStringLiteral("Competition Results for the period")));
    // The folder of the chosen file is remembered as the last stats folder.
    EXPECT_EQ(club.app.ctx->settings.LastStatsDir, club.app.Path(QString()));
}

TEST(CompetitionReports, MemberPickedByIdAmongSameLastNames) {
    Club club;
    club.Entry(club.smithJohn, 20);
    club.Entry(club.smithAnn, 25);
    club.Entry(club.smithAnn, 27);
    ReportRequest r = club.Request(ReportKind::SummaryWithMonths, false);
    // The index points at another item, yet Ann's id is what selects her entries.
    r.selection.memberIndex = 3;
    r.selection.memberId = club.smithAnn;
    r.selection.memberText = QStringLiteral("Smith, Ann");
    const QStringList lines = club.RunCsv(r);
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[2], QStringLiteral("\"Member: Smith, Ann\""));
    // Only Ann's two entries count: (25 + 27) / 2 = 26.000. No subject was seeded for March, so
    // "<Unknown>" shows.
    EXPECT_EQ(lines[7], QStringLiteral("\"2\",\"26.000\",\"Pat Lane\",\"<Unknown>\""));

    // The picker keeps both Smiths apart.
    const QList<ReportMemberItem> items = ReportMemberItems(*club.app.ctx);
    // The list holds four items for the two members, and Ann is at index 2 with her own id.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[2].text, QStringLiteral("Smith, Ann"));
    EXPECT_EQ(items[2].memberId, club.smithAnn);

    // A member no longer in the table stops the run.
    r.selection.memberId = 999;
    // The old file is removed first, so its absence afterwards shows that the stopped run created
    // nothing.
    QFile::remove(club.app.Path("report.csv"));
    club.app.ui.shown.clear();
    EXPECT_TRUE(club.RunCsv(r).isEmpty());
    EXPECT_TRUE(club.app.ui.Saw(
        QStringLiteral("No records found - please check your selected period and/or member(s)")));
    EXPECT_FALSE(QFile::exists(club.app.Path("report.csv")));
}

TEST(CompetitionReports, RatingsAndExclusionsNarrowTheEntries) {
    Club club;
    club.Entry(club.smithJohn, 20);
    club.Entry(club.smithAnn, 25);
    club.Entry(club.smithAnn, 9, QStringLiteral("Prints"));
    ReportRequest r = club.Request(ReportKind::SummaryPeriod, false);
    // The rating "M" keeps only Ann. Her Prints entry (a category not marked as must score) is
    // dropped by excludeNoScore, which leaves one entry at 25.000.
    r.selection.ratings = QStringLiteral("M");
    r.excludeNoScore = true;
    QStringList lines = club.RunCsv(r);
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[5], QStringLiteral("\"1\",\"25.000\",\"Pat Lane\",\"<Unknown>\""));
    // The CSV lists every category.
    EXPECT_EQ(lines[8], QStringLiteral("\"1 (25.000)\",\"0 (0)\""));

    // With the rating filter empty, no entry is left, and the run ends with the no-records
    // message.
    r.selection.ratings.clear();
    club.app.ui.shown.clear();
    EXPECT_TRUE(club.RunCsv(r).isEmpty());
    EXPECT_TRUE(club.app.ui.Saw(
        QStringLiteral("No records found - please check your selected period and/or member(s)")));
}

TEST(CompetitionReports, RangeChecksAndSettingsWritten) {
    Club club;
    club.Entry(club.smithJohn, 20);
    AppContext& ctx = *club.app.ctx;
    // A default request names no report kind.
    ReportRequest none;
    GenerateReport(ctx, none, {});
    EXPECT_EQ(club.app.ui.LastMessage(), QStringLiteral("Please select a report"));

    // The start is April and the end is March, so the range runs backwards.
    ReportRequest r = club.Request(ReportKind::SummaryWithMonths, false, kApr, kMar);
    r.excludeAnon = true;
    ctx.settings.ReportExcludeCatsAnon = false;
    GenerateReport(ctx, r, {});
    EXPECT_EQ(club.app.ui.LastMessage(), QStringLiteral("The To Date may not be less than the From Date"));
    // Written even though the run stopped.
    EXPECT_TRUE(ctx.settings.ReportExcludeCatsAnon);
    EXPECT_TRUE(QFile(SettingsFilePath(ctx)).exists());

    // A month without entries is named in one question; No ends the run.
    r = club.Request(ReportKind::SummaryWithMonths, false, QDate(2026, 2, 1), kMar);
    club.app.ui.Answer(MsgButton::No);
    const ReportOutcome out = GenerateReport(ctx, r, {});
    EXPECT_FALSE(out.written);
    EXPECT_EQ(club.app.ui.LastMessage(),
              QStringLiteral("Entries for the following month(s) cannot be found in the database: ") +
                  LongMonthText(QDate(2026, 2, 1)) + QStringLiteral(".  Do you want to continue?"));

    // A cancelled save dialog names no file.
    r = club.Request(ReportKind::SummaryWithMonths, false);
    GenerateReport(ctx, r, {});
    EXPECT_EQ(club.app.ui.LastMessage(), QStringLiteral("No Filename specified."));
    // The default file name carries the start month as yyyyMM.
    EXPECT_EQ(club.app.ui.lastFileChoice.defaultName,
              QStringLiteral("Competition Summary Report for 202603.csv"));
    EXPECT_EQ(club.app.ui.lastFileChoice.title, QStringLiteral("Export stats"));
}

TEST(CompetitionReports, FailedCsvWriteKeepsTheOldFile) {
    Club club;
    // Forty entries make the report longer than the 200-byte limit below.
    for (int i = 0; i < 40; ++i)
        club.Entry(i % 2 ? club.smithJohn : club.smithAnn, 10 + i % 20);
    const QString path = club.app.Path("report.csv");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the report of last month\r\n");
    }
    club.app.ui.Choose(path);
    ReportOutcome out;
    {
        // The limit holds only inside this block, so reading the old file afterwards is not
        // limited.
        const FileSizeLimit full(200); // the disk fills part-way through the report
        out = GenerateReport(*club.app.ctx, club.Request(ReportKind::SummaryWithMonths, false), {});
    }
    EXPECT_FALSE(out.written);
    EXPECT_TRUE(club.app.ui.LastMessage().startsWith(
        QStringLiteral("Error occured while trying to create the Stats .csv (option 1/2): ")));
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the report of last month\r\n"));
    // Exactly one file matches, so no partly written side file is left in the folder.
    EXPECT_EQ(QDir(club.app.Path(QString())).entryList({QStringLiteral("report.csv*")}, QDir::Files).size(),
              1);
}

TEST(MemberPositions, RowsPointsAndUnknownMember) {
    Club club;
    AppContext& ctx = *club.app.ctx;
    // The keys differ in case from the "GOLD" award and from the place text, which shows that
    // points are found without regard to case.
    ctx.awards.AwardPoints = {{QStringLiteral("Gold"), 5}, {QStringLiteral("monthly 1st place"), 3}};
    ClubSeed seed(ctx);
    seed.Entry({.member = club.smithAnn,
                .file = QStringLiteral("a.jpg"),
                .month = kMar,
                .mark = 8,
                .pos = QStringLiteral("1 "),
                .award = QStringLiteral("GOLD")});
    seed.Entry({.member = club.smithAnn, .file = QStringLiteral("b.jpg"), .month = kMar, .mark = 7});
    // Member 77 is not in the members table, yet still gets a row.
    seed.Entry({.member = 77, .file = QStringLiteral("c.jpg"), .month = kMar, .mark = 13});
    seed.Entry({.member = club.smithJohn, .file = QStringLiteral("d.jpg"), .month = kMar, .mark = 6});
    seed.Entry({.member = club.smithJohn, .file = QStringLiteral("e.jpg"), .month = kMar, .mark = 7});
    MemberPosSession session(ctx, kMar, kMar);
    const QList<MemberPosRow>& rows = session.Rows();
    // The five entries come from three members, so there are three rows.
    ASSERT_EQ(rows.size(), 3);
    // TotMark, then MemberID, descending.
    EXPECT_EQ(rows[0].MemberID, club.smithAnn);
    EXPECT_EQ(rows[0].TotPoint, 8);
    EXPECT_EQ(rows[0].Rating, QStringLiteral("Master"));
    EXPECT_EQ(rows[0].MemDispName, QStringLiteral("Ann Smith"));
    // Member 77 and John both total 13, and the higher id of the two comes first.
    EXPECT_EQ(rows[1].MemberID, 77);
    EXPECT_EQ(rows[1].Rating, QStringLiteral("Unknown"));
    EXPECT_TRUE(rows[1].LastName.isEmpty() && rows[1].FirstName.isEmpty());
    EXPECT_EQ(rows[2].MemberID, club.smithJohn);
    // John was seeded without a rating and shows as "3 Star".
    EXPECT_EQ(rows[2].Rating, QStringLiteral("3 Star"));

    // CSV: averages 7.5 and 6.5 go to the even neighbours.
    const QStringList csv = MemberPosCsvLines(QStringLiteral("Club"), QStringLiteral("March 2026"), QString(),
                                              rows, session.include);
    // The file has six lines: the title, a second line, the header, and one row for each of the
    // three members. Row 4 belongs to member 77.
    ASSERT_EQ(csv.size(), 6);
    EXPECT_EQ(csv[0], QStringLiteral("\"Club - Member Position Report - March 2026\""));
    EXPECT_EQ(
        csv[2],
        QStringLiteral("\"Display Name\",\"Star\",\"Entry Count\",\"Tot Mark\",\"Ave Mark\",\"Tot Point\""));
    EXPECT_EQ(csv[3], QStringLiteral("\"Ann Smith\",\"Master\",\"2\",\"15\",\"8\",\"8\""));
    EXPECT_EQ(csv[5], QStringLiteral("\"John Smith\",\"3 Star\",\"2\",\"13\",\"6\",\"0\""));
}

// Every award kind and every place worth a different power of two: any term left out or counted with
// another's points shows in the total.
TEST(MemberPositions, TotalPointsAddEveryAwardAndEachPlaceItsOwn) {
    Club club;
    AppContext& ctx = *club.app.ctx;
    // Keys here use title case, unlike the lower case used in the test above.
    ctx.awards.AwardPoints = {{QStringLiteral("Bronze"), 1},
                              {QStringLiteral("Silver"), 2},
                              {QStringLiteral("Gold"), 4},
                              {QStringLiteral("Merit"), 8},
                              {QStringLiteral("Monthly 1st Place"), 16},
                              {QStringLiteral("Monthly 2nd Place"), 32},
                              {QStringLiteral("Monthly 3rd Place"), 64}};
    const struct {
        const char* award;
        const char* pos;
        int points;
    } cases[] = {{"Bronze", "", 1},   {"Silver", "", 2},   {"Gold", "", 4},   {"Merit", "", 8},
                 {"", "1", 16},       {"", "2", 32},       {"", "3", 64},     {"Gold", "1", 20},
                 {"Silver", "2", 34}, {"Bronze", "3", 65}, {"Merit", "4", 8}, {"Unknown", "", 0}};
    // Each case is checked on its own first: "Merit" at place 4 earns only its 8, because places
    // beyond 3 earn nothing, and an award missing from the table earns 0.
    for (const auto& c : cases)
        EXPECT_EQ(EntryAwardPoints(ctx.awards.AwardPoints, c.award, c.pos), c.points)
            << c.award << " place " << c.pos;

    // One member holding an entry of each: the report row adds all of them.
    ClubSeed seed(ctx);
    int n = 0;
    // Silver with place 3 and Gold with place 1 each add both their award and their place, so any
    // term that is dropped or counted twice changes Ann's sum.
    for (const auto& [award, pos] : QList<std::pair<QString, QString>>{
             {"Bronze", ""}, {"Silver", "3"}, {"Gold", "1"}, {"Merit", ""}, {"", "2"}})
        seed.Entry({.member = club.smithAnn,
                    .file = QStringLiteral("p%1.jpg").arg(++n),
                    .month = kMar,
                    .mark = 10 + n,
                    .pos = pos,
                    .award = award});
    // John's lone third place (64) shows that place points go to each member's own row.
    seed.Entry(
        {.member = club.smithJohn, .file = QStringLiteral("j.jpg"), .month = kMar, .mark = 9, .pos = "3"});
    MemberPosSession session(ctx, kMar, kMar);
    const QList<MemberPosRow>& rows = session.Rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].MemberID, club.smithAnn);
    EXPECT_EQ(rows[0].EntryCnt, 5);
    EXPECT_EQ(rows[0].TotPoint, 1 + (2 + 64) + (4 + 16) + 8 + 32);
    EXPECT_EQ(rows[1].MemberID, club.smithJohn);
    EXPECT_EQ(rows[1].TotPoint, 64);
}

TEST(MemberPositions, IncludeBoxesAndSorting) {
    // The index order follows the Mp column constants, and only the last two name columns start
    // out unticked.
    bool include[MpColumnCount] = {false, false, true, true, true, true, true, true};
    // Ticking a first or last name column unticks the display name, and ticking the display name
    // unticks both of the others, so the two ways of showing a name exclude each other.
    TickMemberPosColumn(include, MpLastName, true);
    EXPECT_TRUE(include[MpLastName]);
    EXPECT_FALSE(include[MpDisplayName]);
    TickMemberPosColumn(include, MpFirstName, true);
    TickMemberPosColumn(include, MpDisplayName, true);
    EXPECT_TRUE(include[MpDisplayName]);
    EXPECT_FALSE(include[MpLastName] || include[MpFirstName]);

    // The fields are set in declaration order. From the assertions, the sixth field is TotMark,
    // the seventh is AvgMark and the last is MemberID.
    QList<MemberPosRow> rows{{QStringLiteral("b"), {}, {}, {}, 1, 5, 5, 0, 1},
                             {QStringLiteral("A"), {}, {}, {}, 2, 5, 2.5, 0, 2},
                             {QStringLiteral("c"), {}, {}, {}, 3, 9, 3, 0, 3}};
    // The default order puts TotMark first, descending, with MemberID descending to break ties.
    // Rows b and A both have TotMark 5, so A (id 2) comes before b (id 1).
    MemberPosSort sort;
    sort.Apply(rows);
    EXPECT_EQ(rows[0].MemberID, 3);
    EXPECT_EQ(rows[1].MemberID, 2); // equal TotMark: the higher MemberID first
    sort.Click(MpLastName);         // text column: ascending, TotMark second
    sort.Apply(rows);
    EXPECT_EQ(rows[0].LastName, QStringLiteral("A"));
    EXPECT_EQ(sort.col2, MpTotMark);
    sort.Click(MpLastName); // again: reversed
    sort.Apply(rows);
    EXPECT_EQ(rows[0].LastName, QStringLiteral("c"));
    sort.Click(MpAvgMark); // a figure: descending
    sort.Apply(rows);
    EXPECT_EQ(rows[0].AvgMark, 5);
}

TEST(MemberPositions, PdfColumnWidthsFillThePage) {
    TStatsPDFs doc(PdfDocOptions{QStringLiteral("Arvelle"), QDateTime(kMar.startOfDay()), {}});
    doc.SetupPage(QString(), QStringLiteral("Member Position Report<BR>March 2026"), QStringLiteral("Club"));
    // R is the width left over once the fixed columns are taken away, with four of them at 68.
    const double R = 596 - 70 - (46 + 4 * 68);
    bool lastFirst[MpColumnCount] = {true, true, false, true, true, true, true, true};
    QList<double> w = doc.MemberPosWidths(lastFirst);
    // Last and first names share R in a 6:4 ratio, and the unused display name column gets 0.
    EXPECT_DOUBLE_EQ(w[MpLastName], R * 6 / 10);
    EXPECT_DOUBLE_EQ(w[MpFirstName], R * 4 / 10);
    EXPECT_DOUBLE_EQ(w[MpDisplayName], 0);
    bool display[MpColumnCount] = {false, false, true, true, true, true, true, false};
    w = doc.MemberPosWidths(display);
    // With TotPoint unticked there are only three columns of 68, and the display name takes the
    // whole rest.
    EXPECT_DOUBLE_EQ(w[MpDisplayName], 596 - 70 - (46 + 3 * 68));
    EXPECT_DOUBLE_EQ(w[MpTotPoint], 0);
}

// A year of a club's competitions: all three reports in both forms.
struct YearClub {
    // The seed covers April 2025 through March 2026, which is the range that Run asks for.
    YearClub() {
        CompetitionYearSeed{}.Seed(*app.ctx);
        app.ctx->settings.ClubName = QStringLiteral("Harbour Camera Club");
    }
    ReportOutcome Run(ReportKind kind, bool pdf, const QString& file, const MemberPosDialog& dialog = {}) {
        ReportRequest r;
        r.report = kind;
        r.pdf = pdf;
        r.openFile = false;
        r.selection.start = QDate(2025, 4, 1);
        r.selection.end = QDate(2026, 3, 1);
        // Each run gets its own file name in the work folder.
        app.ui.Choose(app.Path(file));
        return GenerateReport(
            *app.ctx, r, dialog ? dialog : [](MemberPosSession&) { return true; });
    }
    TestApp app;
};

TEST(CompetitionReportsYear, AllThreeReportsInBothForms) {
    YearClub club;
    AppContext& ctx = *club.app.ctx;
    EXPECT_EQ(ctx.db.entries.TotalCount(), 600);
    const char* keep = getenv("ARVELLE_REPORTS_SAMPLE"); // a folder to keep the files in for looking at
    auto path = [&](const QString& file) { return club.app.Path(file); };

    ASSERT_TRUE(club.Run(ReportKind::SummaryWithMonths, false, QStringLiteral("summary.csv")).written);
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(path(QStringLiteral("summary.csv")), lines));
    // There is one block per month of the twelve, plus the block for the whole period.
    EXPECT_EQ(lines.filter(QStringLiteral("\"Competition Results for ")).size(), 12 + 1); // and the period
    const int period =
        int(lines.indexOf(QRegularExpression(QStringLiteral("^\"Competition Results for the period .*"))));
    ASSERT_GT(period, 0);
    // Two lines below the period heading is the figures row, whose first field is the total of 600
    // entries.
    EXPECT_TRUE(lines[period + 2].startsWith(QStringLiteral("\"600\",")));

    ASSERT_TRUE(club.Run(ReportKind::SummaryPeriod, false, QStringLiteral("period.csv")).written);
    ASSERT_TRUE(ReadTextLines(path(QStringLiteral("period.csv")), lines));
    EXPECT_TRUE(lines.filter(QStringLiteral("Competition Results for")).isEmpty());

    ASSERT_TRUE(club.Run(ReportKind::MemberPositions, false, QStringLiteral("positions.csv")).written);
    ASSERT_TRUE(ReadTextLines(path(QStringLiteral("positions.csv")), lines));
    // Three lines come first, then one row per member, forty rows in this seed.
    EXPECT_EQ(lines.size(), 3 + 40);

    ASSERT_TRUE(club.Run(ReportKind::SummaryWithMonths, true, QStringLiteral("summary.pdf")).written);
    ASSERT_TRUE(club.Run(ReportKind::SummaryPeriod, true, QStringLiteral("period.pdf")).written);
    // This dialog narrows the positions report to the Open category before it is written, and the
    // text check further down depends on that.
    ASSERT_TRUE(club.Run(ReportKind::MemberPositions, true, QStringLiteral("positions.pdf"),
                         [](MemberPosSession& s) {
                             s.ChooseCategory(QStringLiteral("Open"));
                             return true;
                         })
                    .written);
    // When the variable is set, the six files are copied to the folder it names, replacing any
    // earlier copies there.
    if (keep)
        for (const QString& f :
             {QStringLiteral("summary.csv"), QStringLiteral("period.csv"), QStringLiteral("positions.csv"),
              QStringLiteral("summary.pdf"), QStringLiteral("period.pdf"), QStringLiteral("positions.pdf")}) {
            QFile::remove(QString::fromLocal8Bit(keep) + QLatin1Char('/') + f);
            QFile::copy(path(f), QString::fromLocal8Bit(keep) + QLatin1Char('/') + f);
        }
    // The skip comes after every file has been written, so runs without the tool still check
    // generation and the CSV contents.
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString summary = PdfLayoutText(path(QStringLiteral("summary.pdf")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Harbour Camera Club")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Score Distribution")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Competition Results for the period")));
    // The summary spans more than one page and numbers its pages, while the period report below
    // shows no page numbers.
    EXPECT_TRUE(summary.contains(QRegularExpression(QStringLiteral("Page 1 of [2-9]"))));
    const QString periodText = PdfLayoutText(path(QStringLiteral("period.pdf")));
    EXPECT_FALSE(periodText.contains(QStringLiteral("Competition Results for")));
    EXPECT_FALSE(periodText.contains(QStringLiteral("Page 1 of")));
    EXPECT_TRUE(periodText.contains(QRegularExpression(QStringLiteral("\\b600\\b"))));
    const QString positions = PdfLayoutText(path(QStringLiteral("positions.pdf")));
    EXPECT_TRUE(positions.contains(QStringLiteral("Category: Open")));
    EXPECT_TRUE(positions.contains(QStringLiteral("Average Mark")));
    EXPECT_TRUE(positions.contains(QRegularExpression(QStringLiteral("\\d+\\.\\d{3}"))));
}

} // namespace

namespace {

TEST(StatsPdfChart, TopValues) {
    // These are the same low, high and highest score values that BinScores takes in the
    // chart-label tests.
    const TStatsPDFs::ChartSettings c{15, 28, 30};
    auto dist = [](std::initializer_list<std::pair<int, int>> counts) {
        QList<int> d(31, 0);
        for (const auto& [score, n] : counts)
            d[score] = n;
        return d;
    };
    // A single member's month with counts below 5: 4, rounded up to 5.
    const QList<int> member = dist({{20, 2}, {22, 3}});
    EXPECT_EQ(TStatsPDFs::ChartTopValue(member, member, true, false, c), 5);
    // The same month for the club: rounded up to 10.
    EXPECT_EQ(TStatsPDFs::ChartTopValue(member, member, false, false, c), 10);
    // The low bin's sum beats every single score: 3 + 4 + 5 = 12, to 15.
    const QList<int> low = dist({{5, 3}, {10, 4}, {15, 5}, {20, 1}});
    EXPECT_EQ(TStatsPDFs::ChartTopValue(low, low, false, false, c), 15);
    // The period chart rounds up to 10 again: 12 -> 15 -> 20.
    EXPECT_EQ(TStatsPDFs::ChartTopValue(low, low, false, true, c), 20);
    // Nothing counted.
    EXPECT_EQ(TStatsPDFs::ChartTopValue(dist({}), dist({}), false, false, c), 25);
    EXPECT_EQ(TStatsPDFs::ChartTopValue(dist({}), dist({}), true, false, c), 5);
}

TEST(CompetitionReportsYear, SingleMonthPdfHasItsBlockAndNoPageNumbers) {
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    YearClub club;
    ReportRequest r;
    r.report = ReportKind::SummaryWithMonths;
    r.openFile = false;
    // With equal start and end only one month is selected, so the PDF has its monthly block and no
    // period block.
    r.selection.start = r.selection.end = QDate(2026, 3, 1);
    club.app.ui.Choose(club.app.Path("march.pdf"));
    ASSERT_TRUE(GenerateReport(*club.app.ctx, r, {}).written);
    const QString text = PdfLayoutText(club.app.Path("march.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Competition Results for ") + LongMonthText(QDate(2026, 3, 1))));
    EXPECT_FALSE(text.contains(QStringLiteral("Competition Results for the period")));
    EXPECT_FALSE(text.contains(QStringLiteral("Page 1 of")));
    EXPECT_TRUE(text.contains(QStringLiteral("Subject of March 2026")));
}

} // namespace

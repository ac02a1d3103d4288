// arvelle-cli report and draw stats over a club year saved in a work folder.
#include "cli/CliRunner.h"
#include "core/TablePaths.h"
#include "interchange/CsvTextFile.h"
#include "support/CompetitionYearSeed.h"
#include "support/PdfText.h"
#include "support/TempWorkFolder.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A work folder seeded with a full competition year and written to disk, so each CLI run can load
// every table.
struct YearFolder {
    YearFolder() {
        CompetitionYearSeed{}.Seed(*app.ctx);
        for (TableId id : kAllTables)
            app.ctx->db.Get(id).Save(TablePath(*app.ctx, id));
    }
    // RunCliIn passes the folder as the work directory for each run.
    CliRun Cli(const QStringList& args) const { return RunCliIn(app.dir.path(), args); }
    TestApp app;
};

TEST(ReportCommands, ReportsAndStatsFromTheCommandLine) {
    YearFolder folder;
    const QString csv = folder.app.Path("summary.csv");
    // Summary for April 2025 to March 2026, limited to ratings M and 1, without unscored or
    // anonymous categories, written as CSV to the given path.
    CliRun run = folder.Cli({"report", "--kind", "summary", "--from", "2025-04", "--to", "2026-03",
                             "--ratings", "M,1", "--exclude-unscored-categories",
                             "--exclude-anonymous-categories", "--format", "csv", csv});
    // On failure the run's output is printed to explain it.
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString();
    QStringList lines;
    // ReadTextLines refills lines from the file; the ASSERT stops the test if the file cannot be
    // read.
    ASSERT_TRUE(ReadTextLines(csv, lines));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Competition Summary Report: ")));
    // Only the scored, named categories hold entries.
    const QString all = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("\"Beginners\"")));
    // The pattern matches a line whose first two quoted cells are a count with a value in brackets
    // followed by "0 (0)"; there must be twelve such lines, one for each month from April to
    // March.
    EXPECT_EQ(
        lines.filter(QRegularExpression(QStringLiteral("^\"\\d+ \\([\\d.]+\\)\",\"0 \\(0\\)\""))).size(),
        12); // one per month

    // One member by id: the member's name heads the report.
    run = folder.Cli({"report", "--kind", "summary-period", "--from", "2025-04", "--to", "2026-03",
                      "--member", "1", "--format", "csv", csv});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString();
    ASSERT_TRUE(ReadTextLines(csv, lines));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("\"Member: Abbott, ")));
    // A member that is not there: nothing matches, no file.
    QFile::remove(csv);
    // Member 999 matches nothing: exit 1, the no-records message and no file, which is why the old
    // file was removed first.
    run = folder.Cli({"report", "--kind", "summary", "--from", "2025-04", "--to", "2026-03", "--member",
                      "999", "--format", "csv", csv});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(
        QStringLiteral("No records found - please check your selected period and/or member(s)")));
    EXPECT_FALSE(QFile::exists(csv));

    const QString pdf = folder.app.Path("positions.pdf");
    run = folder.Cli({"report", "--kind", "member-positions", "--from", "2026-03", "--to", "2026-03",
                      "--category", "Nature", "--format", "pdf", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString();
    // The PDF text is checked only when pdftotext is available; the exit code is checked either
    // way.
    if (HavePdfToText()) {
        const QString text = PdfLayoutText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("Category: Nature")));
        EXPECT_TRUE(text.contains(QStringLiteral("Member Name")));
    }
    // The same positions report for the Landscape category ends with exit 1, while the Nature one
    // succeeded.
    EXPECT_EQ(folder
                  .Cli({"report", "--kind", "member-positions", "--from", "2026-03", "--to", "2026-03",
                        "--category", "Landscape", "--format", "pdf", pdf})
                  .exitCode,
              1);

    // Wrong usage.
    for (const QStringList& args : {QStringList{"report", "--kind", "weekly", "--from", "2026-03", "--to",
                                                "2026-03", "--format", "csv", csv},
                                    QStringList{"report", "--kind", "summary", "--from", "2026-13", "--to",
                                                "2026-03", "--format", "csv", csv},
                                    QStringList{"report", "--kind", "summary", "--from", "2026-03", "--to",
                                                "2026-03", "--ratings", "6", "--format", "csv", csv},
                                    QStringList{"report", "--kind", "summary", "--from", "2026-03", "--to",
                                                "2026-03", "--format", "xls", csv},
                                    QStringList{"draw", "stats", "--size", "800x600", "--out", "x.png"}})
        EXPECT_EQ(folder.Cli(args).exitCode, 2) << args.join(' ').toStdString();

    // The usage cases above (an unknown kind, month 13, rating 6, the xls format, and draw stats
    // without --month) all exit 2. The stats sheet for March with the trend is drawn at the
    // requested 1280x720, and the pixel at the top middle is white.
    const QString png = folder.app.Path("stats.png");
    run = folder.Cli({"draw", "stats", "--month", "2026-03", "--trend", "--size", "1280x720", "--out", png});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString();
    const QImage sheet(png);
    EXPECT_EQ(sheet.size(), QSize(1280, 720));
    EXPECT_EQ(sheet.pixelColor(640, 3), QColor(Qt::white));
}

} // namespace

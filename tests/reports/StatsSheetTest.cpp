// The on-screen statistics: the competition year, the month and trend figures, the sheet's layout and the
// month steps of the view.
#include "reports/StatsSheet.h"
#include "core/CreateTables.h"
#include "core/ListFilters.h"
#include "reports/CompStatsView.h"
#include "reports/CompetitionSummary.h"
#include "support/ClubSeed.h"
#include "support/CompetitionYearSeed.h"
#include "support/GuiApp.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

void App() {
    EnsureGuiApp();
}

TEST(StatsSheet, CompetitionYearAroundItsStartMonth) {
    struct Case {
        QDate month;
        int start;
        QDate first, last;
    };
    const Case cases[] = {
        {QDate(2026, 3, 1), 4, QDate(2025, 4, 1), QDate(2026, 3, 1)},
        {QDate(2026, 4, 1), 4, QDate(2026, 4, 1), QDate(2027, 3, 1)},
        {QDate(2026, 12, 1), 1, QDate(2026, 1, 1), QDate(2026, 12, 1)},
        {QDate(2026, 1, 1), 12, QDate(2025, 12, 1), QDate(2026, 11, 1)},
    };
    for (const Case& c : cases) {
        const CompetitionYear y = CompetitionYearOf(c.month, c.start);
        EXPECT_EQ(y.first, c.first) << c.month.toString().toStdString();
        EXPECT_EQ(y.last, c.last);
    }
}

struct StatsClub {
    StatsClub() {
        AppContext& ctx = *app.ctx;
        for (TableId id : kAllTables)
            EXPECT_TRUE(CreateTableDS(ctx, id));
        ClubSeed seed(ctx);
        seed.Category({.name = QStringLiteral("Open"), .ind = QStringLiteral("o"), .mustScore = true});
        seed.Category({.name = QStringLiteral("Prints"), .ind = QStringLiteral("p")});
        member = seed.Member({.last = QStringLiteral("Smith"), .first = QStringLiteral("John")});
        ctx.settings.YearlyStartMonth = 4;
    }
    void Entry(const QDate& month, std::optional<int> mark, const QString& judge = {},
               const QString& category = QStringLiteral("Open")) {
        static int n = 0;
        ClubSeed(*app.ctx).Entry({.member = member,
                                  .file = QStringLiteral("s%1.jpg").arg(++n),
                                  .month = month,
                                  .category = category,
                                  .mark = mark,
                                  .judge = judge});
    }
    TestApp app;
    qint64 member = 0;
};

TEST(StatsSheet, MonthAndTrendFigures) {
    StatsClub club;
    // A competition year with three months of entries; the score 22 given six times in it.
    const QDate may(2025, 5, 1), jun(2025, 6, 1), mar(2026, 3, 1);
    for (int i = 0; i < 2; ++i) {
        club.Entry(may, 22, QStringLiteral("A"));
        club.Entry(jun, 22, QStringLiteral("B"));
        club.Entry(mar, 22, QStringLiteral("A"));
    }
    club.Entry(mar, 18, QStringLiteral("B"));
    club.Entry(mar, 30, QString(), QStringLiteral("Prints")); // not a must-be-scored category
    club.Entry(QDate(2026, 4, 1), 22, QStringLiteral("C"));   // the next competition year
    const StatsFigures f = StatsFiguresFor(*club.app.ctx, mar, true);
    EXPECT_EQ(f.count, 3);
    EXPECT_EQ(f.sum, 62);
    EXPECT_EQ(f.judges, QStringLiteral("A (2) & B (1)"));
    EXPECT_EQ(f.categories, QStringList{QStringLiteral("Open")});
    EXPECT_DOUBLE_EQ(f.trend[22], 2.0);
    EXPECT_DOUBLE_EQ(f.trend[18], 1.0 / 3);
    EXPECT_DOUBLE_EQ(f.trend[30], 1.0 / 3); // the trend counts every category
    EXPECT_DOUBLE_EQ(f.trend[21], 0.0);
}

TEST(StatsSheet, SheetLayout) {
    App();
    StatsFigures f;
    f.monthText = QStringLiteral("March 2026");
    f.judges = QStringLiteral("A (12) & B (10)");
    f.count = 22;
    f.sum = 0;
    f.categories = {QStringLiteral("Open"), QStringLiteral("Mono")};
    f.catCounts = {22, 0};
    f.catSums = {0, 0};
    f.dist = QList<int>(31, 0);
    f.dist[10] = 22; // every mark below GraphLow
    StatsLayout layout;
    QStringList log;
    const QImage img = DrawStatsSheet(
        f, QSize(1920, 1080), {15, 28, 30}, [&](const QString& l) { log << l; }, &layout);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(img.size(), QSize(1920, 1080));
    EXPECT_EQ(layout.u, 10);
    EXPECT_EQ(layout.m, 108);
    // "Judges:" for two judges; all marks 0: no average line.
    EXPECT_EQ(layout.lines, (QStringList{QStringLiteral("Judges:  A (12) & B (10)"),
                                         QStringLiteral("Number of Entries:  22")}));
    ASSERT_EQ(layout.bars.size(), 14);
    // One tall low bin, empty middle and high bins of height 0.
    EXPECT_EQ(layout.bars[0].height(), 238); // Round(22 / 25 x 270)
    EXPECT_EQ(layout.bars[1].height(), 0);
    EXPECT_EQ(layout.bars[13].height(), 0);
    EXPECT_EQ(layout.topValue, 25);
    // Bars sit side by side, one bar width apart.
    EXPECT_EQ(layout.bars[1].left() - layout.bars[0].left(), 2 * layout.barWidth);
    // The bar fill and the frame.
    const QRect low = layout.bars[0];
    EXPECT_EQ(img.pixelColor(low.center()), QColor(143, 177, 233));
    EXPECT_EQ(img.pixelColor(2 * layout.u, 500), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::white));

    // A single judge reads "Judge:"; a month with a positive sum gets its average.
    f.judges = QStringLiteral("A");
    f.sum = 220;
    layout = {};
    DrawStatsSheet(f, QSize(800, 600), {0, 30, 30}, {}, &layout);
    EXPECT_EQ(layout.lines,
              (QStringList{QStringLiteral("Judge:  A"), QStringLiteral("Number of Entries:  22"),
                           QStringLiteral("Average Score:  10.000")}));
}

TEST(StatsSheet, TrendPointsFollowTheYearlyAverages) {
    App();
    StatsFigures f;
    f.monthText = QStringLiteral("March 2026");
    f.count = 1;
    f.sum = 20;
    f.categories = {QStringLiteral("Open")};
    f.catCounts = {1};
    f.catSums = {20};
    f.dist = QList<int>(31, 0);
    f.dist[20] = 1;
    f.trendLine = true;
    f.trend = QList<double>(31, 0.0);
    f.trend[20] = 2; // six times in three months
    f.trend[29] = 7.2;
    StatsLayout layout;
    DrawStatsSheet(f, QSize(1920, 1080), {15, 28, 30}, {}, &layout);
    ASSERT_EQ(layout.trend.size(), 14);
    // The top value takes the ceiling of the yearly averages (8), rounded up to 10.
    EXPECT_EQ(layout.topValue, 10);
    const int ch = 1080 / 4;
    EXPECT_EQ(layout.trend[5].y(), layout.baseY - int(std::nearbyint(2.0 / 10 * ch)));
    EXPECT_EQ(layout.trend[13].y(), layout.baseY - int(std::nearbyint(7.2 / 10 * ch)));
    EXPECT_EQ(layout.trend[1].y(), layout.baseY);
}

TEST(StatsSheet, ViewStartsOnlyForAScoredMonthAndStepsRepaintByTheRule) {
    StatsClub club;
    AppContext& ctx = *club.app.ctx;
    const QDate mar(2026, 3, 1);
    club.Entry(mar, 20, QStringLiteral("A"));
    club.Entry(mar, std::nullopt, QString(), QStringLiteral("Prints")); // unscored, but need not be
    ctx.state.entryFilter.month = mar;
    club.app.ui.Answer(MsgButton::Yes); // the month
    club.app.ui.Answer(MsgButton::Yes); // the trend line
    CompStatsStart start = StartCompStats(ctx);
    EXPECT_TRUE(start.show);
    EXPECT_TRUE(start.trendLine);
    EXPECT_EQ(club.app.ui.shown.last().caption, QStringLiteral("Include Trendline"));
    EXPECT_EQ(club.app.ui.shown.last().defaultButton, MsgButton::No);

    club.Entry(mar, std::nullopt, QString(), QStringLiteral("Open"));
    start = StartCompStats(ctx);
    EXPECT_FALSE(start.show);
    EXPECT_EQ(club.app.ui.LastMessage(),
              QStringLiteral("One or more entries do(es) not have scores - please "
                             "capture scores for all entries for the selected month."));

    // Only one month has entries: no step changes it. A key still repaints, a wheel turn does not.
    EXPECT_TRUE(StatsMonthStep(ctx, 1, false));
    EXPECT_FALSE(StatsMonthStep(ctx, 1, true));
    club.Entry(QDate(2026, 4, 1), 20);
    EXPECT_TRUE(StatsMonthStep(ctx, 1, true));
    EXPECT_EQ(ctx.state.entryFilter.month, QDate(2026, 4, 1));
}

TEST(StatsSheet, AYearOfDataDrawn) {
    App();
    TestApp app;
    CompetitionYearSeed{}.Seed(*app.ctx);
    app.ctx->state.entryFilter.month = QDate(2026, 3, 1);
    app.ctx->settings.YearlyStartMonth = 4;
    ApplyEntryDateFilter(*app.ctx);
    const QImage sheet = PaintStats(*app.ctx, QSize(1920, 1080), true);
    EXPECT_EQ(sheet.size(), QSize(1920, 1080));
    if (const char* keep = getenv("ARVELLE_REPORTS_SAMPLE")) {
        // The sheet, and the club's tables as a work folder to start the program on.
        const QString folder = QString::fromLocal8Bit(keep);
        sheet.save(folder + QStringLiteral("/stats.png"));
        ClubSeed(*app.ctx).Save();
        QDir().mkpath(folder + QStringLiteral("/work"));
        for (const QString& f : QDir(app.Path(QString())).entryList({QStringLiteral("*.cds")}, QDir::Files)) {
            QFile::remove(folder + QStringLiteral("/work/") + f);
            QFile::copy(app.Path(f), folder + QStringLiteral("/work/") + f);
        }
    }
}

} // namespace

#include "core/CompetitionMonth.h"
#include "core/MonitorSetup.h"
#include "core/WindowPlacement.h"

#include <gtest/gtest.h>

TEST(CompetitionMonth, TurnpointCases) {
    struct Case {
        QDate today;
        TurnDayMode mode;
        int specific;
        QDate expected;
    };
    const Case cases[] = {
        {QDate(2026, 5, 24), TurnDayMode::DayOfMonth, 25, QDate(2026, 5, 1)},
        {QDate(2026, 5, 25), TurnDayMode::DayOfMonth, 25, QDate(2026, 6, 1)},
        {QDate(2026, 12, 25), TurnDayMode::DayOfMonth, 25, QDate(2027, 1, 1)},
        {QDate(2027, 2, 28), TurnDayMode::LastDay, 0, QDate(2027, 3, 1)},
        {QDate(2028, 2, 28), TurnDayMode::LastDay, 0, QDate(2028, 2, 1)}, // leap year: not the last day
        {QDate(2026, 5, 31), TurnDayMode::FirstDay, 0, QDate(2026, 5, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CurrentCompetitionMonth(c.today, c.mode, c.specific), c.expected)
            << c.today.toString().toStdString();

    // December's "next month" is in the year list, which runs to this year + 5.
    const QList<int> years = PickerYears(QDate(2026, 12, 25));
    EXPECT_EQ(years.first(), 2010);
    EXPECT_EQ(years.last(), 2031);
    EXPECT_EQ(LongMonthNames().size(), 12);
}

TEST(CompetitionMonth, ClubYearRange) {
    const ClubYearRange march = ClubYearEndingIn(2026, 3, 2010);
    EXPECT_EQ(march.startMonth, 3);
    EXPECT_EQ(march.startYear, 2025);
    EXPECT_EQ(march.endMonth, 2);
    EXPECT_EQ(march.endYear, 2026);
    const ClubYearRange january = ClubYearEndingIn(2026, 1, 2010);
    EXPECT_EQ(january.endMonth, 12);
    EXPECT_EQ(january.startYear, 2026);
    EXPECT_EQ(ClubYearEndingIn(2010, 7, 2010).startYear, 2010); // no year before the first item
}

TEST(WindowPlacement, SavedCentredAndOffDesktop) {
    const QRect primary(0, 0, 1920, 1080);
    const QRect desktop(0, 0, 1920, 1080);
    EXPECT_EQ(MainWindowPosition(-1, 100, desktop, primary), QPoint(511, 192));
    EXPECT_EQ(MainWindowPosition(200, 100, desktop, primary), QPoint(200, 100));
    // A display that was on the right has gone.
    EXPECT_EQ(MainWindowPosition(2500, 100, desktop, primary), QPoint(511, 192));
    EXPECT_EQ(SplashPosition(-1, -1, primary), QPoint(680, 325));
    EXPECT_EQ(SplashPosition(200, 100, primary), QPoint(369, 233));
    EXPECT_EQ(KeepInsideDesktop(QRect(-50, 2, 300, 200), desktop), QPoint(4, 4));
    EXPECT_EQ(KeepInsideDesktop(QRect(1800, 900, 300, 200), desktop), QPoint(1616, 876));
}

TEST(MonitorSetup, ViewerDisplayAndKeyPreview) {
    struct Case {
        int main, count;
        bool secondary, react;
        int view;
        bool preview;
    };
    const Case cases[] = {
        {0, 2, true, true, 1, true},  {1, 2, true, true, 0, true},   {2, 3, true, false, 1, false},
        {0, 1, true, true, 0, false}, {1, 2, false, true, 1, false},
    };
    for (const Case& c : cases) {
        const MonitorChoice m = SetupMonitors(c.main, c.count, c.secondary, c.react);
        EXPECT_EQ(m.imageViewMonitor, c.view) << c.main << " of " << c.count;
        EXPECT_EQ(m.previewKeys, c.preview) << c.main << " of " << c.count;
    }
}

TEST(WindowPlacement, WindowSavedOnALargeDisplayIsKeptWhollyOnASmallerOne) {
    const QRect small(0, 0, 1366, 768);
    struct Case {
        QRect frame;
        QRect expected;
    };
    const Case cases[] = {
        // Saved on a 1920 x 1080 display near its bottom right: moved back, size kept.
        {QRect(1000, 350, 898, 696), QRect(468, 72, 898, 696)},
        // Already inside: left alone, also when it touches the edges exactly.
        {QRect(0, 0, 898, 696), QRect(0, 0, 898, 696)},
        {QRect(468, 72, 898, 696), QRect(468, 72, 898, 696)},
        // Off the top left (a display removed on that side).
        {QRect(-900, -20, 898, 696), QRect(0, 0, 898, 696)},
        // Larger than the display: moved to its corner and shrunk to fit.
        {QRect(200, 100, 1600, 900), QRect(0, 0, 1366, 768)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepWindowOnDesktop(c.frame, small), c.expected) << c.frame.x() << "," << c.frame.y();
    // A desktop with a panel: the available area starts below it.
    EXPECT_EQ(KeepWindowOnDesktop(QRect(10, 0, 898, 696), QRect(0, 30, 1366, 738)), QRect(10, 30, 898, 696));
}

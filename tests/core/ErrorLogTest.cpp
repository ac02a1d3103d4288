/*
 * Tests the daily error log written through the context's LogError. With the test clock fixed,
 * each day's file starts with a header (version, OS, work folder, a blank line, a Today line and a
 * row of 68 asterisks), followed by one timed line per message. A later day gets a new file. A log
 * folder that cannot be created must not make logging fail.
 */
#include "support/TempWorkFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
QStringList ReadLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Splitting on the final newline leaves an empty last item, which is dropped.
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
}  // namespace

TEST(ErrorLog, SameDayAppendsAndMidnightStartsFreshFile) {
    TestApp app;
    // Fixed two seconds before midnight, so the next log call can fall on a new day.
    app.ctx->clock.Fix(QDateTime(QDate(2026, 3, 15), QTime(23, 59, 58)));
    app.ctx->LogError(QStringLiteral("first"));
    app.ctx->LogError(QStringLiteral("second"));

    const QStringList day1 = ReadLines(app.Path(QStringLiteral("Error Logs/2026-03-15.txt")));
    // Six header lines plus the two messages appended to the same file.
    ASSERT_EQ(day1.size(), 8);
    EXPECT_EQ(day1[0], QStringLiteral("AppVer: 1.0.0.0"));
    EXPECT_EQ(day1[1], QStringLiteral("OS: Test OS 64 Bit - Ver: 6.1"));
    EXPECT_EQ(day1[2], QStringLiteral("Workdir: ") + app.Path(QString()));
    EXPECT_EQ(day1[3], QString());
    // A refreshed header carries the time as well.
    EXPECT_EQ(day1[4], QStringLiteral("Today: 20260315 23:59:58"));
    EXPECT_EQ(day1[5], QString(68, QLatin1Char('*')));
    EXPECT_EQ(day1[6], QStringLiteral("23:59:58 - first"));
    EXPECT_EQ(day1[7], QStringLiteral("23:59:58 - second"));

    // After midnight the log goes to a new file named for the new day.
    app.ctx->clock.Fix(QDateTime(QDate(2026, 3, 16), QTime(0, 0, 5)));
    app.ctx->LogError(QStringLiteral("after midnight"));
    const QStringList day2 = ReadLines(app.Path(QStringLiteral("Error Logs/2026-03-16.txt")));
    // A new header of six lines plus the one message; this day's Today line holds the date only.
    ASSERT_EQ(day2.size(), 7);
    EXPECT_EQ(day2[4], QStringLiteral("Today: 20260316"));
    EXPECT_EQ(day2[6], QStringLiteral("00:00:05 - after midnight"));
}

TEST(ErrorLog, SilentWhenFolderCannotBeWritten) {
    TestApp app;
    // A file where the folder should be: logging must not throw or crash.
    QFile blocker(app.Path(QStringLiteral("Error Logs")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    app.ctx->LogError(QStringLiteral("nowhere to go"));
    // Reaching this line without an exception or a crash is the whole check.
    SUCCEED();
}

/*
 * Tests the month-wide judge update. UpdateMonthJudge asks for confirmation through the test UI,
 * then writes or clears the Judge field on every entry of the filtered month and reports the
 * count. Answers are queued with Answer before each call. Results are checked in the shown
 * messages, the progress text and the saved entry files.
 */
#include "EntryMaintenanceFixture.h"

#include "intake/MonthJudgeUpdate.h"

namespace {

// Reads each entry's saved Judge, in the order of the ids given.
QStringList StoredJudges(MaintenanceClub& c, const QList<qint64>& ids) {
    QStringList judges;
    for (qint64 id : ids)
        judges << StoredEntryValue(c.ctx, id, "Judge").AsString();
    return judges;
}

TEST(MonthJudge, SetsAndRemovesTheJudgeOfTheMonthOnly) {
    MaintenanceClub c;
    const qint64 a = c.Add(c.smith, "o1-smith john-A.jpg");
    const qint64 b = c.Add(c.lee, "o1-lee ann-B.jpg");
    const qint64 feb = c.Add(c.lee, "o1-lee ann-Feb.jpg", QDate(2026, 2, 1));
    c.SaveAll();
    // The month name is taken from index 2 of the long names, to match the selected month, and is
    // wrapped in quotes as the confirmation text quotes it.
    const QString month = "\"" + LongMonthNames().at(2) + " 2026\"";

    // A member chosen on the list does not narrow it.
    c.ctx.state.entryFilter.member = "Lee, Ann";
    // Reselecting applies the member filter set just above, yet the update must still reach both
    // members' entries and then reset the member filter to kPickAll.
    c.Select(QDate(2026, 3, 1));
    c.app.ui.Answer(MsgButton::Yes);
    // The name is trimmed before use. The entry from the previous month keeps an empty judge.
    EXPECT_EQ(UpdateMonthJudge(c.ctx, "  Mary O'Brien ", false), MonthJudgeOutcome::Updated);
    EXPECT_EQ(c.app.ui.shown.first().text,
              "Are you sure you want to add the Judge: \"Mary O'Brien\" to all the entries for the filtered "
              "month: " +
                  month + "?");
    EXPECT_EQ(c.app.ui.shown.first().caption, "Confirm Judge update");
    EXPECT_EQ(c.app.ui.LastMessage(), "Judge update performed on 2 entries.");
    EXPECT_TRUE(c.app.ui.progress.contains("Updated: 2"));
    EXPECT_EQ(StoredJudges(c, {a, b, feb}), QStringList({"Mary O'Brien", "Mary O'Brien", ""}));
    EXPECT_EQ(c.ctx.state.entryFilter.member, kPickAll);
    EXPECT_EQ(c.ctx.state.entryFilter.monthJudge, "Mary O'Brien");

    c.app.ui.Answer(MsgButton::Yes);
    // With the remove flag set, the name argument is not used. The confirmation is second from
    // last because a result message follows it.
    EXPECT_EQ(UpdateMonthJudge(c.ctx, "ignored", true), MonthJudgeOutcome::Updated);
    EXPECT_EQ(c.app.ui.shown.at(c.app.ui.shown.size() - 2).text,
              "Are you sure you want to remove the Judge from all the entries for the filtered month: " +
                  month + "?");
    EXPECT_EQ(StoredJudges(c, {a, b, feb}), QStringList({"", "", ""}));
}

TEST(MonthJudge, RefusalsChangeNothing) {
    MaintenanceClub c;
    const qint64 a = c.Add(c.smith, "o1-smith john-A.jpg");
    c.SaveAll();
    // A blank name is refused before any question is asked, a No answer declines, and a month
    // without entries is refused with its own message; none of these touch the stored judge.
    EXPECT_EQ(UpdateMonthJudge(c.ctx, "   ", false), MonthJudgeOutcome::NoName);
    EXPECT_EQ(c.app.ui.LastMessage(), "Please capture a Judge");
    c.app.ui.Answer(MsgButton::No);
    EXPECT_EQ(UpdateMonthJudge(c.ctx, "Ann", false), MonthJudgeOutcome::Declined);
    c.Select(QDate(2026, 4, 1));
    EXPECT_EQ(UpdateMonthJudge(c.ctx, "Ann", false), MonthJudgeOutcome::NoEntries);
    EXPECT_EQ(c.app.ui.LastMessage(),
              "No entries to Add/Remove/Update a Judge to - please select a month with entries.");
    EXPECT_EQ(StoredJudges(c, {a}), QStringList({""}));
}

} // namespace

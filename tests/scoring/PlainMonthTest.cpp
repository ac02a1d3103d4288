// The month-wide operations act on the plain month whatever the list shows, and give the user's own
// filter back afterwards.
#include "core/ListFilters.h"
#include "scoring/MonthClearing.h"
#include "scoring/MonthSet.h"
#include "scoring/WinnersMonthFixture.h"

#include <functional>

namespace {
// March: two members, ratings 1 and 4; Ann's 28 and 26 unflagged, Bob's 25 and 20 flagged and judged by
// "Bob J"; February holds a 30 of Ann's.
struct UserFilteredMonth : WinnersMonth {
    UserFilteredMonth() {
        ann = SeedMember(ctx.db.members, {.last = "Abbot", .first = "Ann", .rating = "1"});
        bob = SeedMember(ctx.db.members, {.last = "Brown", .first = "Bob", .rating = "4"});
        marks28 = Seed(ann, 28, "", "Ann J");
        marks26 = Seed(ann, 26, "", "Ann J");
        marks25 = Seed(bob, 25, "Yes", "Bob J");
        marks20 = Seed(bob, 20, "Yes", "Bob J");
        february = Seed(ann, 30, "Yes", "Ann J", QDate(2026, 2, 1));
        ctx.db.entries.Save(TablePath(ctx, TableId::Entries));
        ApplyEntryDateFilter(ctx);
    }
    qint64 Seed(qint64 member, int mark, const QString& flagged, const QString& judge,
                const QDate& month = March()) {
        TableWalk walk(ctx.db.entries);
        ++added;
        return SeedEntry(ctx.db.entries, {.member = member,
                                          .file = QStringLiteral("Entry %1.jpg").arg(added),
                                          .month = month,
                                          .mark = mark,
                                          .votes = 3,
                                          .judge = judge,
                                          .award = "Merit",
                                          .flagged = flagged});
    }
    QList<qint64> March4() const { return {marks28, marks26, marks25, marks20}; }

    qint64 ann = 0, bob = 0;
    qint64 marks28 = 0, marks26 = 0, marks25 = 0, marks20 = 0, february = 0;
};

struct UserFilter {
    const char* name;
    std::function<void(EntryFilterState&, const UserFilteredMonth&)> set;
};

// The filters a user leaves on the entries page before pressing a month button.
QList<UserFilter> UserFilters() {
    return {
        {"Filter off", [](EntryFilterState& f, const UserFilteredMonth&) { f.applyFilter = false; }},
        {"range",
         [](EntryFilterState& f, const UserFilteredMonth&) {
             f.dateRange = true;
             f.rangeStart = QDate(2026, 2, 1);
             f.rangeEnd = QDate(2026, 3, 1);
         }},
        {"flagged only", [](EntryFilterState& f, const UserFilteredMonth&) { f.flaggedOnly = true; }},
        {"member", [](EntryFilterState& f, const UserFilteredMonth&) { f.member = "Brown, Bob"; }},
        {"judge", [](EntryFilterState& f, const UserFilteredMonth&) { f.judge = "Bob J"; }},
        {"rating", [](EntryFilterState& f, const UserFilteredMonth&) { f.ratings = "4"; }},
    };
}

void SetUserFilter(UserFilteredMonth& m, const UserFilter& u) {
    u.set(m.ctx.state.entryFilter, m);
    ApplyEntryDateFilter(m.ctx);
}

// What the filter controls hold, for comparing before and after.
QString Controls(const EntryFilterState& f) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(int(f.applyFilter))
        .arg(int(f.dateRange))
        .arg(f.member, f.judge, f.ratings)
        .arg(int(f.flaggedOnly));
}
} // namespace

TEST(PlainMonth, SelectPlainMonthResetsEveryFilterToTheMonth) {
    for (const UserFilter& u : UserFilters()) {
        SCOPED_TRACE(u.name);
        UserFilteredMonth m;
        SetUserFilter(m, u);
        {
            UserEntryFilter userFilter(m.ctx);
            ASSERT_TRUE(SelectPlainMonth(m.ctx));
            const EntryFilterState& f = m.ctx.state.entryFilter;
            EXPECT_TRUE(f.applyFilter);
            EXPECT_FALSE(f.dateRange);
            EXPECT_FALSE(f.flaggedOnly);
            EXPECT_EQ(f.member, kPickAll);
            EXPECT_EQ(f.judge, kPickAll);
            EXPECT_EQ(f.ratings, kAllRatings);
            EXPECT_EQ(m.ctx.db.entries.RecordCount(), 4);
        }
        // The user's own choices and view come back.
        UserFilteredMonth fresh;
        SetUserFilter(fresh, u);
        EXPECT_EQ(Controls(m.ctx.state.entryFilter), Controls(fresh.ctx.state.entryFilter));
        EXPECT_EQ(m.ctx.db.entries.RecordCount(), fresh.ctx.db.entries.RecordCount());
    }
}

TEST(PlainMonth, ClearingActsOnTheWholeMonthUnderAnyUserFilter) {
    for (const UserFilter& u : UserFilters()) {
        for (MonthClearing what :
             {MonthClearing::Scores, MonthClearing::Votes, MonthClearing::Flags, MonthClearing::Winners}) {
            SCOPED_TRACE(std::string(u.name) + " / " + std::to_string(int(what)));
            UserFilteredMonth m;
            SetUserFilter(m, u);
            const QString controls = Controls(m.ctx.state.entryFilter);
            const int shown = m.ctx.db.entries.RecordCount();
            m.app.ui.Answer(MsgButton::Yes);
            ASSERT_TRUE(ClearMonth(m.ctx, what));
            const QString field = what == MonthClearing::Scores  ? "Mark"
                                  : what == MonthClearing::Votes ? "Votes"
                                  : what == MonthClearing::Flags ? "Flagged"
                                                                 : "Award";
            for (qint64 id : m.March4()) {
                if (what == MonthClearing::Winners)
                    EXPECT_EQ(m.FileField(id, "MonthPos").AsString(), "") << id;
                else
                    EXPECT_TRUE(m.FileField(id, field).AsString().isEmpty()) << id;
            }
            // February is another month: untouched.
            EXPECT_EQ(m.FileField(m.february, "Mark").AsInt(), 30);
            EXPECT_EQ(m.FileField(m.february, "Votes").AsInt(), 3);
            EXPECT_EQ(m.FileField(m.february, "Flagged").AsString(), "Yes");
            EXPECT_EQ(m.FileField(m.february, "Award").AsString(), "Merit");
            // The list the user was looking at comes back.
            EXPECT_EQ(Controls(m.ctx.state.entryFilter), controls);
            if (what != MonthClearing::Flags)
                EXPECT_EQ(m.ctx.db.entries.RecordCount(), shown);
        }
    }
}

TEST(PlainMonth, DeclinedClearingGivesTheUserFilterBackToo) {
    UserFilteredMonth m;
    m.ctx.state.entryFilter.flaggedOnly = true;
    ApplyEntryDateFilter(m.ctx);
    EXPECT_FALSE(ClearMonth(m.ctx, MonthClearing::Scores));
    EXPECT_TRUE(m.ctx.state.entryFilter.flaggedOnly);
    EXPECT_EQ(m.ctx.db.entries.RecordCount(), 2); // March's flagged 25 and 20
}

TEST(PlainMonth, WinnersAreRankedOverTheWholeMonthUnderAnyUserFilter) {
    for (const UserFilter& u : UserFilters()) {
        SCOPED_TRACE(u.name);
        UserFilteredMonth m;
        SetUserFilter(m, u);
        const QString controls = Controls(m.ctx.state.entryFilter);
        EXPECT_EQ(m.Run(), WinnersOutcome::Finished);
        EXPECT_EQ(m.Positions(m.March4()), (QStringList{"1", "2", "3", ""}));
        EXPECT_EQ(m.FileField(m.marks25, "MonthPos").AsString(), "3");
        EXPECT_EQ(m.FileField(m.february, "MonthPos").AsString(), "");
        EXPECT_EQ(m.FileField(m.february, "Votes").AsInt(), 3); // another month's votes stay
        // The winners on display came from the plain month, and the controls say so.
        EXPECT_TRUE(m.ctx.state.entryFilter.applyFilter);
        EXPECT_FALSE(m.ctx.state.entryFilter.flaggedOnly);
        (void)controls;
    }
}

TEST(PlainMonth, ResetQuestionClearsOnlyTheMonthAndANoGivesTheUserFilterBack) {
    UserFilteredMonth m;
    m.ctx.state.entryFilter.applyFilter = false;
    ApplyEntryDateFilter(m.ctx);
    ASSERT_EQ(m.Run(), WinnersOutcome::Finished);
    // February holds places of its own.
    {
        TableWalk walk(m.ctx.db.entries);
        m.ctx.db.entries.SetFilter(Predicate::Eq("EntryID", m.february));
        m.ctx.db.entries.Edit();
        m.ctx.db.entries.SetValue("MonthPos", "1");
        m.ctx.db.entries.Post();
    }
    m.ctx.state.entryFilter.applyFilter = false;
    ApplyEntryDateFilter(m.ctx);
    EXPECT_EQ(m.Run(), WinnersOutcome::Declined);
    EXPECT_FALSE(m.ctx.state.entryFilter.applyFilter);
    EXPECT_EQ(m.ctx.db.entries.RecordCount(), 5);

    m.app.ui.Answer(MsgButton::Yes);
    EXPECT_EQ(m.Run(), WinnersOutcome::Finished);
    EXPECT_EQ(m.Positions(m.March4()), (QStringList{"1", "2", "3", ""}));
    EXPECT_EQ(m.Pos(m.february), "1");
    EXPECT_EQ(m.Votes(m.february), 3);
}

TEST(PlainMonth, ABattleIsLeftInTheListUnderAFlaggedFilter) {
    UserFilteredMonth m;
    // A tie on 28 in March, the flagged filter on.
    {
        TableWalk walk(m.ctx.db.entries);
        m.ctx.db.entries.SetFilter(Predicate::Eq("EntryID", m.marks26));
        m.ctx.db.entries.Edit();
        m.ctx.db.entries.SetValue("Mark", 28);
        m.ctx.db.entries.SetValue("Votes", Value());
        m.ctx.db.entries.Post();
    }
    for (qint64 id : m.March4()) {
        TableWalk walk(m.ctx.db.entries);
        m.ctx.db.entries.SetFilter(Predicate::Eq("EntryID", id));
        m.ctx.db.entries.Edit();
        m.ctx.db.entries.SetValue("Votes", Value());
        m.ctx.db.entries.Post();
    }
    m.ctx.state.entryFilter.flaggedOnly = true;
    ApplyEntryDateFilter(m.ctx);
    EXPECT_EQ(m.Run(), WinnersOutcome::Battle);
    EXPECT_EQ(m.display.lastCaption, BattleVoteCaption(1));
    EXPECT_EQ(m.ctx.db.entries.RecordCount(), 2);
    EXPECT_FALSE(m.ctx.state.entryFilter.flaggedOnly);
}

/*
 * Checks that clearing a month's scores, votes, flags or winner positions asks first, changes
 * nothing when declined, and on Yes blanks only the matching fields of the filtered month's
 * entries. Each case builds a fresh WinnersMonth with two entries on the fixture's default date
 * and one dated February 2026. It applies the date filter, saves the entries table, and then
 * snapshots every watched field straight from the file. OnDisk and Expected turn that snapshot
 * into Field=value strings and blank the cleared ones, so one assertion compares a whole entry. A
 * second test shows that an empty month is reported without a question and without writing the
 * table.
 */
#include "core/CompetitionMonth.h"
#include "core/ListFilters.h"
#include "scoring/MonthClearing.h"
#include "scoring/WinnersMonthFixture.h"

namespace {
// These are the fields each case compares, so a clear that touches any field outside its own list
// shows up as a mismatch.
const QStringList kFields{"Mark", "Award", "Judge", "Votes", "MonthPos", "Flagged"};

// Every watched field of an entry, from the file.
QStringList OnDisk(WinnersMonth& m, qint64 id) {
    // Values are read from the saved file, not the open table, so only what was written to disk
    // counts. The order follows kFields, which keeps two snapshots comparable as lists.
    QStringList values;
    for (const QString& f : kFields)
        values << f + "=" + m.FileField(id, f).AsString();
    return values;
}

// Blanks the value but keeps the name. For example, "Votes=4" becomes "Votes=" when "Votes" is in
// cleared, while "Mark=28" stays as it is.
QStringList Expected(QStringList values, const QStringList& cleared) {
    for (QString& v : values) {
        if (cleared.contains(v.section('=', 0, 0)))
            v = v.section('=', 0, 0) + "=";
    }
    return values;
}
} // namespace

// Every case builds its own month, so one clearing cannot leak into the next case's snapshot.
TEST(ClearMonth, EachOperationClearsItsFieldsForTheSelectedMonthOnly) {
    struct Case {
        MonthClearing what;
        QString question;
        QString title;
        QString closing;
        QStringList cleared;
    };
    // The question text must name this month exactly as the filter shows it: the long month name
    // at index 2 followed by the year.
    const QString month = LongMonthNames().at(2) + " 2026";
    const QList<Case> cases{
        {MonthClearing::Scores,
         "Are you sure you want to Remove the Scores from all the entries for the filtered month: \"" +
             month + "\"?",
         "Confirm Score removal",
         "Score Removal performed on all entries.",
         {"Mark", "Award"}},
        {MonthClearing::Votes,
         "Are you sure you want to Remove the Votes from all the entries for the filtered month: \"" + month +
             "\"?",
         "Confirm Votes removal",
         "Votes Removal performed on all entries.",
         {"Votes"}},
        {MonthClearing::Flags,
         "Are you sure you want to Remove the Flags from all the entries for the filtered month: \"" + month +
             "\"?",
         "Confirm Flags removal",
         "Flags Removal performed on all entries.",
         {"Flagged"}},
        {MonthClearing::Winners,
         "Are you sure you want to Reset the Winner data for the filtered month: \"" + month + "\"?",
         "Confirm Votes removal",
         "Winner data removal performed on all entries.",
         {"MonthPos"}},
    };
    // The trace labels a failure with the case's caption and closing text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString() + " / " + c.closing.toStdString());
        WinnersMonth m;
        // The first three values are the mark, votes and month position, as the DataCapture test's
        // cleared list shows. These two entries fall in the filtered month.
        const qint64 a = m.Add({28, 4, "1", "Open"});
        const qint64 b = m.Add({25, 2, "2", "Set"});
        // The February date puts this entry outside the filtered month, so it must come through
        // every clearing untouched.
        const qint64 other = m.Add({27, 3, "1", "Open", QDate(2026, 2, 1)});
        // The list's own order comes back after the walk in EntryID order.
        m.ctx.state.entryFilter.sort = ListSortState{"Title", QString(), 1};
        // The filter leaves only the two entries of the selected month visible, which is why
        // RecordCount is expected to be 2 afterwards.
        ApplyEntryDateFilter(m.ctx);
        const QString listOrder = m.ctx.db.entries.IndexName();
        // The table is saved before the snapshot, so OnDisk reads the values the clearing starts
        // from.
        m.ctx.db.entries.Save(TablePath(m.ctx, TableId::Entries));
        // Entry a is checked after the declined run, and all three after the accepted run.
        const QStringList before[] = {OnDisk(m, a), OnDisk(m, b), OnDisk(m, other)};

        // Declined (No is preselected): nothing changes.
        EXPECT_FALSE(ClearMonth(m.ctx, c.what));
        // A question must have been shown before its text, caption and default button can be read.
        ASSERT_FALSE(m.app.ui.shown.isEmpty());
        const ScriptedUi::Shown& q = m.app.ui.shown.last();
        EXPECT_EQ(q.text, c.question);
        EXPECT_EQ(q.caption, c.title);
        // No is the default button, so an unanswered question leaves the data alone.
        EXPECT_EQ(q.defaultButton, MsgButton::No);
        EXPECT_EQ(OnDisk(m, a), before[0]);

        // The scripted Yes is used by the next question, which makes the second call go through.
        m.app.ui.Answer(MsgButton::Yes);
        EXPECT_TRUE(ClearMonth(m.ctx, c.what));
        EXPECT_EQ(m.app.ui.LastMessage(), c.closing);
        // One progress line per visible entry and then the total. The February entry is never
        // counted.
        EXPECT_EQ(m.app.ui.progress, (QStringList{"Updated: 1", "Updated: 2", "Count: 2"}));
        EXPECT_EQ(OnDisk(m, a), Expected(before[0], c.cleared));
        EXPECT_EQ(OnDisk(m, b), Expected(before[1], c.cleared));
        // The out-of-month entry is still byte for byte as it was before the clearing.
        EXPECT_EQ(OnDisk(m, other), before[2]);
        // The Title sort set before filtering must survive the clearing, which walks the entries
        // in EntryID order.
        EXPECT_EQ(m.ctx.db.entries.IndexName(), listOrder);
        EXPECT_EQ(m.ctx.db.entries.RecordCount(), 2);
    }
}

// The only entry is dated February 2026, so the filtered month has nothing in it.
TEST(ClearMonth, EmptyMonthIsReportedAndNothingAsked) {
    WinnersMonth m;
    m.Add({28, 4, "1", "Open", QDate(2026, 2, 1)});
    // A Yes is queued but never used: the expected messages hold only the notice, so no question
    // was asked.
    m.app.ui.Answer(MsgButton::Yes);
    EXPECT_FALSE(btnClearScoresClick(m.ctx));
    EXPECT_EQ(m.app.ui.Messages(), QStringList{"No entries found - please select a month with entries."});
    // The entries table file was never written, because nothing was saved before the notice.
    EXPECT_FALSE(QFile::exists(TablePath(m.ctx, TableId::Entries)));
}

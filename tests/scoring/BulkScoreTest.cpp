/*
 * Tests the bulk scoring logic, where each judge on a panel types a mark for the current entry and
 * Enter moves from judge to judge. BulkScore reads the judges, weights, adding or averaging mode
 * and MaxScore from the context. FieldChanged filters each keystroke and the total is recomputed
 * from the fields. Enter on the last judge stores the mark, "Panel" as judge and the award on the
 * entry, then moves the table cursor on. BulkMonth sets up a month on the WinnersMonth fixture
 * with default awards and one 5-star member.
 */
#include "scoring/BulkScore.h"
#include "scoring/AwardDefaults.h"
#include "scoring/AwardLookup.h"
#include "scoring/WinnersMonthFixture.h"

namespace {

// A month of entries scored by a panel in the bulk dialog.
struct BulkMonth : WinnersMonth {
    // Default awards and ranges are loaded so that the stored award can be compared with GetAward.
    BulkMonth(QStringList names, QList<int> weights, bool adding, int maxScore = 30) {
        ctx.judges.Judges = names;
        ctx.judges.JudgeWeights = weights;
        ctx.settings.AddJudgesScores = adding;
        ctx.settings.MaxScore = maxScore;
        ctx.awards.AwardStrings = DefaultAwardStrings();
        for (int r = 1; r <= 6; ++r)
            ctx.awards.AwardRanges[r] = DefaultAwardRange(r);
        SeedMember(ctx.db.members, {.last = "Smith", .first = "John", .rating = "5"});
    }

    // Types a text a key at a time; returns what the field holds.
    QString Type(BulkScore& b, int judge, const QString& text) {
        // Each keystroke goes through FieldChanged with the text so far, and its return replaces
        // the field, so a rejected key empties everything typed.
        QString field = b.Field(judge);
        for (const QChar c : text)
            field = b.FieldChanged(judge, field + c);
        return field;
    }
};

TEST(BulkScore, LabelsAndHintsFollowThePanel) {
    // In averaging mode with three judges the weighted total is shown; a field's hint depends on
    // whether it is the last judge's.
    BulkMonth m({"Ann", "Bob", "Cy"}, {40, 30, 30}, false);
    BulkScore b(m.ctx);
    EXPECT_EQ(b.TotalLabel(), "Final Score: ");
    EXPECT_EQ(b.TotalHint(), "Final Score calculated according to Judge's Score weights.");
    EXPECT_TRUE(b.TotalShown());
    EXPECT_EQ(b.JudgeLabel(2), "Bob: ");
    EXPECT_EQ(b.WeightLabel(1), "Weight: 40%");
    EXPECT_EQ(b.FieldHint(2),
              "Capture the Judge's Score and select <ENTER> to advance to the next Judge's Score Field.");
    EXPECT_EQ(b.FieldHint(3), "Capture the Judge's Score and select <ENTER> to advance to the next Entry.");

    // A single unnamed judge in adding mode hides the total and gets a generic label with no
    // weight.
    BulkMonth one({""}, {100}, true);
    BulkScore single(one.ctx);
    EXPECT_EQ(single.TotalLabel(), "Total Score: ");
    EXPECT_EQ(single.TotalHint(), "Total of all Scores captured.");
    EXPECT_FALSE(single.TotalShown());
    EXPECT_EQ(single.JudgeLabel(1), "Judge Score: ");
    EXPECT_EQ(single.WeightLabel(1), "");
}

// A judge's mark: a whole number within MaxScore, in adding mode at most MaxScore / n rounded up.
TEST(BulkScore, TheCapOfOneMarkEmptiesTheFieldAsTyped) {
    struct Case {
        int judges;
        bool adding;
        int maxScore;
        int cap;
        QString typed;
        QString kept;
    };
    // Worked caps: 30 / 4 = 7.5 rounds up to 8, and 30 / 3 = 10; averaging keeps the full
    // MaxScore. Leading zeros pass, as "007" shows.
    const QList<Case> cases{
        {4, true, 30, 8, "8", "8"},   {4, true, 30, 8, "9", ""},          {3, true, 30, 10, "10", "10"},
        {3, true, 30, 10, "11", ""},  {2, false, 30, 30, "45", ""},       {2, false, 30, 30, "30", "30"},
        {2, false, 30, 30, "31", ""}, {2, false, 100, 100, "100", "100"}, {1, true, 30, 30, "007", "007"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " with " + std::to_string(c.judges));
        QStringList names;
        for (int k = 0; k < c.judges; ++k)
            names << QStringLiteral("J%1").arg(k + 1);
        BulkMonth m(names, SplitWeightsEqually(c.judges), c.adding, c.maxScore);
        BulkScore b(m.ctx);
        EXPECT_EQ(b.Cap(), c.cap);
        EXPECT_EQ(m.Type(b, 1, c.typed), c.kept);
    }
    // Typing 4 then 5 empties the field on the second digit.
    BulkMonth m({"A", "B"}, {50, 50}, false);
    BulkScore b(m.ctx);
    EXPECT_EQ(b.FieldChanged(1, "4"), "4");
    EXPECT_EQ(b.FieldChanged(1, "45"), "");
    // Negative and decimal text is refused as well.
    EXPECT_EQ(b.FieldChanged(1, "-1"), "");
    EXPECT_EQ(b.FieldChanged(1, "7.5"), "");
}

// The total and its scored value: the sum when adding; the weighted average combined exactly when
// averaged, so equal marks give that mark under both rounding rules.
TEST(BulkScore, TotalsAndWhatIsStored) {
    struct Case {
        const char* what;
        QStringList names;
        QList<int> weights;
        bool adding;
        bool roundUp;
        QStringList marks;
        int stored;
    };
    // Worked cases: 50/50 of 25 and 26 is 25.5, stored as 26 under either rounding rule. 34/33/33
    // of 10, 11 and 12 is (340 + 363 + 396) / 100 = 10.99, stored as 11. Adding 9 + 10 + 8 gives
    // 27.
    const QList<Case> cases{
        {"adding 9+10+8", {"A", "B", "C"}, {34, 33, 33}, true, true, {"9", "10", "8"}, 27},
        {"50/50 25 26 up", {"A", "B"}, {50, 50}, false, true, {"25", "26"}, 26},
        {"50/50 25 26 half", {"A", "B"}, {50, 50}, false, false, {"25", "26"}, 26},
        {"60/40 25 25", {"A", "B"}, {60, 40}, false, true, {"25", "25"}, 25},
        {"40/30/30 24s up", {"A", "B", "C"}, {40, 30, 30}, false, true, {"24", "24", "24"}, 24},
        {"40/30/30 24s half", {"A", "B", "C"}, {40, 30, 30}, false, false, {"24", "24", "24"}, 24},
        {"34/33/33 10 11 12", {"A", "B", "C"}, {34, 33, 33}, false, false, {"10", "11", "12"}, 11},
        {"single judge", {"Ann"}, {100}, false, true, {"22"}, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BulkMonth m(c.names, c.weights, c.adding);
        m.ctx.settings.RoundUpwards = c.roundUp;
        // Two entries are added so the cursor has a next entry to move to after the first is
        // scored.
        const qint64 first = m.Add({std::nullopt});
        const qint64 second = m.Add({std::nullopt});
        // The cursor is placed on the first entry before the dialog opens; scoring applies to the
        // current entry.
        ASSERT_TRUE(m.ctx.db.entries.Locate({{"EntryID", first}}));
        BulkScore b(m.ctx);
        for (int k = 1; k <= c.marks.size(); ++k) {
            m.Type(b, k, c.marks[k - 1]);
            // The total shown before the last Enter is what is stored.
            if (k == c.marks.size())
                EXPECT_EQ(b.TotalText(), QString::number(c.stored));
            // Enter on each earlier field returns NextJudge, and on the last field it returns
            // Scored.
            const BulkScore::EnterResult r = b.Enter(k);
            ASSERT_EQ(r, k < c.marks.size() ? BulkScore::EnterResult::NextJudge
                                            : BulkScore::EnterResult::Scored);
        }
        // After storing, the total and the fields are cleared for the next entry.
        EXPECT_EQ(b.TotalText(), "");
        EXPECT_EQ(m.FileField(first, "Mark").AsInt(), c.stored);
        EXPECT_EQ(m.FileField(first, "Judge").AsString(), "Panel");
        EXPECT_EQ(m.FileField(first, "Award").AsString(),
                  GetAward(m.ctx.awards, 1, c.stored, 30, [](int) { return std::optional<QString>("5"); }));
        // The cursor moved on, the fields are empty.
        EXPECT_EQ(m.ctx.db.entries.AsInt("EntryID"), second);
        EXPECT_EQ(b.Field(1), "");
        // The position counts from 1, so the second entry reads "2 of 2".
        EXPECT_EQ(b.PositionText(), "2 of 2");
    }
}

// Adding, MaxScore 30, four judges: 8 each makes 32, so Enter in the fourth field empties it and nothing is
// stored; the total shows red meanwhile.
TEST(BulkScore, ATotalAboveMaxScoreIsRedAndRefused) {
    BulkMonth m({"A", "B", "C", "D"}, {25, 25, 25, 25}, true);
    const qint64 id = m.Add({std::nullopt});
    m.ctx.db.entries.Save(TablePath(m.ctx, TableId::Entries));
    ASSERT_TRUE(m.ctx.db.entries.Locate({{"EntryID", id}}));
    BulkScore b(m.ctx);
    for (int k = 1; k <= 3; ++k) {
        m.Type(b, k, "8");
        ASSERT_EQ(b.Enter(k), BulkScore::EnterResult::NextJudge);
    }
    m.Type(b, 4, "8");
    EXPECT_EQ(b.TotalText(), "32");
    EXPECT_TRUE(b.TotalTooHigh());
    EXPECT_EQ(b.Enter(4), BulkScore::EnterResult::Refused);
    EXPECT_EQ(b.Field(4), "");
    // After the refusal, the total falls back to the three accepted marks, 24.
    EXPECT_EQ(b.TotalText(), "24");
    EXPECT_FALSE(b.TotalTooHigh());
    EXPECT_TRUE(m.FileField(id, "Mark").IsNull());
    // An empty field is no mark either.
    EXPECT_EQ(b.Enter(4), BulkScore::EnterResult::Refused);
    EXPECT_TRUE(m.FileField(id, "Mark").IsNull());
}

TEST(BulkScore, TheLastEntryStaysCurrentAndAnEmptyListIsRefused) {
    BulkMonth m({"Ann"}, {100}, false);
    // With no entries the dialog cannot open, and a message says so.
    EXPECT_FALSE(BulkScoreCanOpen(m.ctx));
    EXPECT_EQ(m.app.ui.LastMessage(), "No entries found - please select a month with entries.");
    m.Add({std::nullopt});
    const qint64 last = m.Add({std::nullopt});
    ASSERT_TRUE(BulkScoreCanOpen(m.ctx));
    ASSERT_TRUE(m.ctx.db.entries.Locate({{"EntryID", last}}));
    BulkScore b(m.ctx);
    m.Type(b, 1, "20");
    ASSERT_EQ(b.Enter(1), BulkScore::EnterResult::Scored);
    // With no entry after it, the cursor stays on the last entry once it is scored.
    EXPECT_EQ(m.ctx.db.entries.AsInt("EntryID"), last);
    EXPECT_EQ(m.FileField(last, "Mark").AsInt(), 20);
}

} // namespace

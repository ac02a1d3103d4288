/*
 * Exercises viewing and editing a single entry. ReadEntryDetail builds an EntryDetail from the
 * current entry, and EntryEditValuesFrom turns it into the editable values a dialog starts with.
 * CheckEntryEdit asks the scripted confirmations and returns a verdict. EditEntry calls a callback
 * that stands in for the dialog and saves only when the callback returns values. The tests cover
 * what the detail shows, the typing rules for titles, the save rules for score, votes and award,
 * what refusals leave behind, and that an edit keeps the list's order and current row.
 */
#include "EntryMaintenanceFixture.h"

#include "core/ColumnHeaderSort.h"
#include "intake/EntryEdit.h"

namespace {

// Opens the dialog on the entry, changes what `change` says, and clicks OK once with the scripted answers.
bool Edit(MaintenanceClub& c, qint64 entryId, const std::function<void(EntryEditValues&)>& change,
          EntryEditVerdict* verdict = nullptr) {
    EXPECT_TRUE(c.Current(entryId));
    // The callback plays the dialog's OK click. It returns the values only on the Save verdict, so
    // any other verdict closes the dialog without saving. The verdict is copied out only when the
    // caller passes a pointer.
    return EditEntry(c.ctx, [&](const EntryDetail& d) -> std::optional<EntryEditValues> {
        EntryEditValues v = EntryEditValuesFrom(d);
        change(v);
        const EntryEditVerdict r = CheckEntryEdit(c.ctx, d, v);
        if (verdict)
            *verdict = r;
        return r == EntryEditVerdict::Save ? std::optional(v) : std::nullopt;
    });
}

TEST(EntryEdit, TheDetailShowsEveryField) {
    MaintenanceClub c;
    const qint64 id =
        c.Add(c.smith, "o1-smith john-Dawn.jpg", QDate(2026, 3, 1), "Canon", "Canon EOS 80D", 22);
    // Member 99 is not in the member table, so this second entry's detail names its member
    // "Unknown".
    c.Add(99, "o2-nobody-Dusk.jpg");
    ASSERT_TRUE(c.Current(id));
    c.ctx.db.entries.Edit();
    c.ctx.db.entries.SetValue("Width", 1024);
    c.ctx.db.entries.SetValue("Height", 768);
    c.ctx.db.entries.Post();
    // The detail is read from the current row, after Width and Height were posted to it.
    const std::optional<EntryDetail> d = ReadEntryDetail(c.ctx);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->entryId, id);
    EXPECT_EQ(d->memberName, "John Smith");
    EXPECT_EQ(d->month, LongMonthNames().at(2) + " 2026");
    EXPECT_EQ(d->fileName, "o1-smith john-Dawn.jpg");
    EXPECT_EQ(d->location, c.folder);
    // The dimensions are formatted as width, " x ", then height.
    EXPECT_EQ(d->dimensions, "1024 x 768");
    EXPECT_EQ(d->camMake, QString());
    EXPECT_EQ(d->score, "22");
    EXPECT_EQ(d->award, "Silver");
    // The award choices start with an empty item, then "<None>", then the awards.
    EXPECT_EQ(d->awardItems, QStringList({"", "<None>", "Bronze", "Silver", "Gold", "Merit"}));

    c.ctx.db.entries.Next();
    // Next moves to the second added entry, the one owned by the member who is not in the table.
    EXPECT_EQ(ReadEntryDetail(c.ctx)->memberName, "Unknown");
}

TEST(EntryEdit, TitlesLoseApostrophesAndStopAt35) {
    EXPECT_EQ(EntryTitleAsTyped("Rock'n'Roll"), "RocknRoll");
    EXPECT_EQ(EntryTitleAsTyped(QString(35, 'a')), QString(35, 'a'));
    EXPECT_EQ(EntryTitleAsTyped(QString(36, 'a')), QString(35, 'a'));
    // The apostrophe is removed before the cut, so all 35 letters that follow it are kept rather
    // than 34.
    EXPECT_EQ(EntryTitleAsTyped("'" + QString(35, 'b')), QString(35, 'b'));
}

// Score and award: a changed score recomputes the award from the member's rating (5 Star: 22 Silver, 25
// Gold); an unchanged score keeps what the picker says; 0 or blank clears Mark and Votes.
TEST(EntryEdit, SaveRulesForScoreVotesAndAward) {
    struct Case {
        const char* what;
        std::function<void(EntryEditValues&)> change;
        QString mark, votes, award;
    };
    // The setters use the comma operator, so both assignments in one lambda run. The cases show
    // the rules: "030" is read as 30, which is at MaxScore and gives Merit. A score of 0, or a
    // blank score, clears Mark and Votes even when votes were typed. A comment-only edit leaves 22
    // and Silver as they were.
    const QList<Case> cases{
        {"score 22 to 25", [](EntryEditValues& v) { v.score = "25"; }, "25", "", "Gold"},
        {"comment only", [](EntryEditValues& v) { v.comment = "  Nice  "; }, "22", "", "Silver"},
        {"award picked, score kept", [](EntryEditValues& v) { v.award = "Merit"; }, "22", "", "Merit"},
        {"score 0", [](EntryEditValues& v) { v.score = "0"; }, "", "", ""},
        {"score blank, votes 0", [](EntryEditValues& v) { v.score = "", v.votes = "0"; }, "", "", ""},
        {"votes 12, score 030", [](EntryEditValues& v) { v.votes = "12", v.score = "030"; }, "30", "12",
         "Merit"},
        {"score at MaxScore", [](EntryEditValues& v) { v.score = "30"; }, "30", "", "Merit"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case builds a fresh club, so no stored value carries over from one case to the
        // next.
        MaintenanceClub c;
        const qint64 id = c.Add(c.smith, "o1-smith john-Dawn.jpg", QDate(2026, 3, 1), nullptr, nullptr, 22);
        c.SaveAll();
        // A single Yes is enough, because no case changes the title and so no second question is
        // asked.
        c.app.ui.Answer(MsgButton::Yes);
        ASSERT_TRUE(Edit(c, id, k.change));
        EXPECT_EQ(c.app.ui.shown.first().text, "Are you sure you want to update the entry for John Smith?");
        EXPECT_EQ(c.app.ui.shown.first().caption, "Confirm Update");
        EXPECT_EQ(c.app.ui.shown.first().defaultButton, MsgButton::No);
        EXPECT_EQ(StoredEntryValue(c.ctx, id, "Mark").AsString(), k.mark);
        EXPECT_EQ(StoredEntryValue(c.ctx, id, "Votes").AsString(), k.votes);
        EXPECT_EQ(StoredEntryValue(c.ctx, id, "Award").AsString(), k.award);
        // The same entry stays current.
        EXPECT_EQ(c.ctx.db.entries.AsInt("EntryID"), id);
    }
}

TEST(EntryEdit, OtherFieldsAreTrimmedAndFlagsAreYesOrEmpty) {
    MaintenanceClub c;
    const qint64 id = c.Add(c.lee, "o1-lee ann-Dawn.jpg");
    c.SaveAll();
    c.app.ui.Answer(MsgButton::Yes);
    c.app.ui.Answer(MsgButton::Yes); // the title changed
    ASSERT_TRUE(Edit(c, id, [](EntryEditValues& v) {
        v.title = "  Morning Light ";
        v.judge = " O'Brien ";
        v.position = "2";
        // The title and judge are padded with spaces to show that they are trimmed. The apostrophe
        // in the judge is kept, unlike in titles.
        v.flagged = true;
    }));
    EXPECT_EQ(StoredEntryValue(c.ctx, id, "Title").AsString(), "Morning Light");
    EXPECT_EQ(StoredEntryValue(c.ctx, id, "Judge").AsString(), "O'Brien");
    EXPECT_EQ(StoredEntryValue(c.ctx, id, "MonthPos").AsString(), "2");
    EXPECT_EQ(StoredEntryValue(c.ctx, id, "Flagged").AsString(), "Yes");
    // The judge pick-list knows the new judge.
    EXPECT_TRUE(c.ctx.state.entryFilter.judgeItems.contains("O'Brien"));

    c.app.ui.Answer(MsgButton::Yes);
    // Clearing the flag stores null, not a "No" value.
    ASSERT_TRUE(Edit(c, id, [](EntryEditValues& v) { v.flagged = false; }));
    EXPECT_TRUE(StoredEntryValue(c.ctx, id, "Flagged").IsNull());
}

// The questions and checks of OK: No on "Confirm Update" closes unsaved, No on the changed title returns
// to the title, a score above MaxScore returns to the score; nothing is written in any of them.
TEST(EntryEdit, RefusalsWriteNothing) {
    struct Case {
        const char* what;
        QList<MsgButton> answers;
        std::function<void(EntryEditValues&)> change;
        EntryEditVerdict verdict;
        QString lastText;
    };
    // The answers replace the whole queue. With an empty list, the preselected No answers "Confirm
    // Update" and gives Close. In the other two cases, the Yes gets past that question before the
    // title or score check refuses.
    const QList<Case> cases{
        {"declined",
         {},
         [](EntryEditValues& v) { v.score = "25"; },
         EntryEditVerdict::Close,
         "Are you sure you want to update the entry for John Smith?"},
        {"title declined",
         {MsgButton::Yes},
         [](EntryEditValues& v) { v.title = "Other"; },
         EntryEditVerdict::FocusTitle,
         "The Title was changed. Are you sure you want to save the new Title?"},
        {"score 31",
         {MsgButton::Yes},
         [](EntryEditValues& v) { v.score = "31"; },
         EntryEditVerdict::FocusScore,
         "Score may not be more than 30."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MaintenanceClub c;
        const qint64 id = c.Add(c.smith, "o1-smith john-Dawn.jpg", QDate(2026, 3, 1), nullptr, nullptr, 22);
        c.SaveAll();
        c.app.ui.answers = k.answers;
        EntryEditVerdict verdict{};
        EXPECT_FALSE(Edit(c, id, k.change, &verdict));
        EXPECT_EQ(verdict, k.verdict);
        EXPECT_EQ(c.app.ui.LastMessage(), k.lastText);
        // The mark of 22 and the title that Add stored, "Photo " followed by the file name, remain
        // as they were.
        EXPECT_EQ(StoredEntryValue(c.ctx, id, "Mark").AsInt(), 22);
        EXPECT_EQ(StoredEntryValue(c.ctx, id, "Title").AsString(), "Photo o1-smith john-Dawn.jpg");
    }
    MaintenanceClub empty;
    // With no entries, EditEntry returns false with a message before the callback can run.
    EXPECT_FALSE(EditEntry(empty.ctx, [](const EntryDetail&) { return std::optional<EntryEditValues>(); }));
    EXPECT_EQ(empty.app.ui.LastMessage(), "No entries to View/Edit.");
}

} // namespace

// An edit leaves the list in the order the user chose (here Title, by a header click), not in file-name
// order, and the edited entry stays current.
TEST(EntryEdit, TheListKeepsItsOrderAfterAnEdit) {
    MaintenanceClub c;
    const qint64 a = c.Add(c.smith, "o1-smith john-A.jpg", QDate(2026, 3, 1), nullptr, nullptr, 22);
    const qint64 b = c.Add(c.lee, "o2-lee ann-B.jpg", QDate(2026, 3, 1), nullptr, nullptr, 20);
    const qint64 z = c.Add(c.lee, "o3-lee ann-C.jpg", QDate(2026, 3, 1), nullptr, nullptr, 25);
    c.SaveAll();
    c.Select(QDate(2026, 3, 1));
    // Clicking the Mark header orders the month by score. With scores 22, 20 and 25, the rows no
    // longer read a, b, z.
    ASSERT_TRUE(EntryHeaderClick(c.ctx, "Mark"));
    auto order = [&] {
        QList<qint64> ids;
        Table& e = c.ctx.db.entries;
        for (int row = 0; row < e.RecordCount(); ++row)
            ids << e.GetValue(row, "EntryID").AsInt();
        return ids;
    };
    const QList<qint64> before = order();
    ASSERT_NE(before, (QList<qint64>{a, b, z})) << "ordered by score, not by file name";
    // The index name and sort state are kept so they can be compared after the edit.
    const QString index = c.ctx.db.entries.IndexName();
    const ListSortState sort = c.ctx.state.entryFilter.sort;
    c.app.ui.Answer(MsgButton::Yes);
    // The entry is picked in the list as it is ordered now.
    ASSERT_TRUE(c.ctx.db.entries.Locate({{"EntryID", a}}));
    ASSERT_TRUE(EditEntry(c.ctx, [&](const EntryDetail& d) -> std::optional<EntryEditValues> {
        EntryEditValues v = EntryEditValuesFrom(d);
        v.comment = "nice";
        return CheckEntryEdit(c.ctx, d, v) == EntryEditVerdict::Save ? std::optional(v) : std::nullopt;
    }));
    EXPECT_EQ(StoredEntryValue(c.ctx, a, "Comment").AsString(), "nice");
    EXPECT_EQ(order(), before);
    EXPECT_EQ(c.ctx.db.entries.IndexName(), index);
    EXPECT_EQ(c.ctx.state.entryFilter.sort.col1, sort.col1);
    // RecNo still points at the edited entry, so the current row survives the save.
    EXPECT_EQ(c.ctx.db.entries.GetValue(c.ctx.db.entries.RecNo(), "EntryID").AsInt(), a);
}

// Votes as the table and the grid's data capture take them: up to 5000, kept whole through an edit.
TEST(EntryEdit, VotesUpTo5000SurviveAnEdit) {
    struct Case {
        QString votes;
        EntryEditVerdict verdict;
        QString stored;
    };
    const Case cases[] = {
        {"150", EntryEditVerdict::Save, "150"},
        {"5000", EntryEditVerdict::Save, "5000"},
        {"5001", EntryEditVerdict::FocusVotes, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.votes.toStdString());
        MaintenanceClub c;
        const qint64 id = c.Add(c.smith, "o1-smith john-Dawn.jpg");
        c.SaveAll();
        // At least four digits are needed to hold 5000.
        EXPECT_GE(kEntryVotesDigits, 4);
        c.app.ui.Answer(MsgButton::Yes);
        // The verdict starts as Close, so a verdict that was never set cannot pass for Save.
        EntryEditVerdict verdict = EntryEditVerdict::Close;
        Edit(
            c, id, [&](EntryEditValues& v) { v.votes = k.votes; }, &verdict);
        EXPECT_EQ(verdict, k.verdict);
        EXPECT_EQ(StoredEntryValue(c.ctx, id, "Votes").AsString(), k.stored);
        if (k.verdict == EntryEditVerdict::FocusVotes)
            EXPECT_EQ(c.app.ui.LastMessage(), "Votes may not be more than 5000.");
        // Shown again as stored.
        ASSERT_TRUE(c.Current(id));
        // Reading the detail again shows that the stored votes come back unchanged into the
        // dialog's values.
        EXPECT_EQ(EntryEditValuesFrom(*ReadEntryDetail(c.ctx)).votes, k.stored);
    }
}

// A stored title longer than the typing limit (intake keeps up to 45) is shown whole and an edit of
// another field neither asks about it nor cuts it.
TEST(EntryEdit, AStoredTitleOf36To45CharactersIsKeptWhole) {
    for (int length : {35, 36, 38, 45}) {
        SCOPED_TRACE(length);
        MaintenanceClub c;
        const qint64 id = c.Add(c.smith, "o1-smith john-Dawn.jpg");
        // The title is padded with 'T' and ends in "_2", so it is exactly `length` characters
        // long.
        const QString title = QString(length - 2, 'T') + "_2";
        ASSERT_TRUE(c.Current(id));
        c.ctx.db.entries.Edit();
        c.ctx.db.entries.SetValue("Title", title);
        c.ctx.db.entries.Post();
        c.SaveAll();
        ASSERT_TRUE(c.Current(id));
        const EntryDetail d = *ReadEntryDetail(c.ctx);
        EXPECT_EQ(EntryEditValuesFrom(d).title, title);
        // The typing limit is the larger of 35 and the stored length, so 35 gives 35 and 38 gives
        // 38.
        EXPECT_EQ(EntryTitleLimit(d.title), qMax(35, length));
        c.app.ui.Answer(MsgButton::Yes); // "Confirm Update" only
        EntryEditVerdict verdict = EntryEditVerdict::Close;
        EXPECT_TRUE(Edit(
            c, id, [](EntryEditValues& v) { v.comment = "nice"; }, &verdict));
        EXPECT_EQ(verdict, EntryEditVerdict::Save);
        EXPECT_EQ(StoredEntryValue(c.ctx, id, "Title").AsString(), title);
        EXPECT_FALSE(c.app.ui.Saw("The Title was changed. Are you sure you want to save the new Title?"));
    }
    // What is typed is still held to the limit of the field.
    EXPECT_EQ(EntryTitleAsTyped(QString(46, 'a'), 45), QString(45, 'a'));
}

TEST(EntryEdit, TheDetailShowsEachJudgesKeptMark) {
    MaintenanceClub c;
    const qint64 id = c.Add(c.smith, "o1-smith john-Dawn.jpg", QDate(2026, 3, 1), nullptr, nullptr, 22);
    ASSERT_TRUE(c.Current(id));
    // An entry with no judge fields shows an empty string.
    EXPECT_EQ(ReadEntryDetail(c.ctx)->judgeMarks, "");
    c.ctx.db.entries.Edit();
    c.ctx.db.entries.SetValue("J1", "Ann J");
    c.ctx.db.entries.SetValue("M1", 9.0);
    c.ctx.db.entries.SetValue("J2", "Bob J");
    c.ctx.db.entries.SetValue("M2", 7.5);
    c.ctx.db.entries.Post();
    // Each judge's name is followed by the mark in its shortest form, so 9.0 shows as 9 and 7.5
    // stays 7.5. The pairs are joined by ", ".
    EXPECT_EQ(ReadEntryDetail(c.ctx)->judgeMarks, "Ann J 9, Bob J 7.5");
}

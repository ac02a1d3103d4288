/*
 * Tests salon results and their effect on each member's salon-acceptance total, using queued
 * prompt inputs and message-box answers. SalonClub seeds three members and two salons, and reads
 * totals and counts back with the filter cleared. StoredRows reads the salon-member rows from the
 * file on disk in id order. Typing turns a lambda into a salon dialog that is accepted only when
 * the real validation passes. The cases cover adding and deleting a result, renaming, the dialog
 * checks, recalculating totals and deleting a salon.
 */
#include "AdminFixture.h"
#include "support/QtPrinters.h"

#include "admin/SalonRecords.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"

namespace {

// Two salons and three members (one with a total of 5 from earlier salons), saved.
struct SalonClub : AdminApp {
    SalonClub() {
        // Smith starts with a total of 5 from earlier salons that have no result rows, which the
        // recalculate test relies on.
        smith = SeedMember(ctx->db.members, {.last = "Smith", .first = "John", .salonAcc = 5});
        obrien = SeedMember(ctx->db.members, {.last = "O'Brien", .first = "Tom"});
        muller = SeedMember(ctx->db.members, {.last = "Müller", .first = "Zoë"});
        ctx->db.members.Save(TablePath(*ctx, TableId::Members));
        paris = AppendSalon(*ctx, "Paris Salon", QDate(2026, 2, 28));
        berlin = AppendSalon(*ctx, "Berlin Open", QDate(2025, 10, 1));
        // Clears the messages from seeding so each test sees only the messages it caused.
        ui.shown.clear();
    }

    qint64 SalonAcc(qint64 member) {
        Table& m = ctx->db.members;
        TableWalk walk(m);
        // The filter is cleared inside the walk so any member can be found whatever the view
        // shows.
        m.ClearFilter();
        EXPECT_TRUE(m.Locate({{FieldName::MemberID, member}}));
        return m.AsInt(FieldName::SalonAcc);
    }

    qint64 MemCnt(qint64 salon) {
        Table& s = ctx->db.salons;
        TableWalk walk(s);
        EXPECT_TRUE(s.Locate({{FieldName::SalonID, salon}}));
        return s.AsInt(FieldName::MemCnt);
    }

    // What the table files hold: each salon row as "salon name|date|member name|acc|mer".
    QStringList StoredRows() {
        Table t("SalonMembers");
        t.Load(TablePath(*ctx, TableId::SalonMembers));
        t.SetOrder("SalonMemID", SortDirection::Ascending);
        QStringList rows;
        for (t.First(); !t.Eof(); t.Next())
            rows << QStringList{t.AsString("SalName"), t.AsDate("SalDate").toString(Qt::ISODate),
                                t.AsString("MemName"), t.AsString("AccCnt"), t.AsString("MerCnt")}
                        .join('|');
        return rows;
    }

    qint64 smith = 0, obrien = 0, muller = 0, paris = 0, berlin = 0;
};

SalonDialog Typing(AppContext& ctx, std::function<void(SalonForm&)> typing) {
    return [&ctx, typing](SalonForm& form) {
        typing(form);
        // The dialog is accepted only when validation reports no bad field.
        return ValidateSalonForm(ctx, form) == SalonField::None;
    };
}

TEST(SalonRecords, AResultAddsToTheMemberTotalAndItsDeletionTakesItBack) {
    SalonClub club;
    // The two inputs answer, in order, the acceptances prompt and the awards prompt.
    club.ui.Input("3");
    club.ui.Input("1");
    ASSERT_TRUE(AddSalonMemberClick(*club.ctx, club.paris, club.smith));

    ASSERT_EQ(club.ui.shown.size(), 2);
    EXPECT_EQ(club.ui.shown[0].caption, "Acceptances received");
    // The acceptances prompt opens with "0" as its default text.
    EXPECT_EQ(club.ui.shown[0].lines, (QStringList{"Acceptances received for this Salon:", "0"}));
    EXPECT_EQ(club.ui.shown[1].caption, "1st, 2nd, Judges Choice & Certificate of Merit Awards received");
    // Both counts add to the member's total: 5 earlier plus 3 acceptances plus 1 award gives 9.
    EXPECT_EQ(club.SalonAcc(club.smith), 9);
    EXPECT_EQ(club.MemCnt(club.paris), 1);
    EXPECT_EQ(club.StoredRows(), QStringList{"Paris Salon|2026-02-28|Smith, John|3|1"});
    // The member is no longer available for this salon, but still for the other.
    for (const SalonMemberChoice& c : AvailableSalonMembers(*club.ctx, club.paris))
        EXPECT_NE(c.memberId, club.smith);
    // Smith has no Berlin result yet, so all three members are still offered there.
    EXPECT_EQ(AvailableSalonMembers(*club.ctx, club.berlin).size(), 3);

    const QList<SalonResultRow> rows = SalonResultRows(*club.ctx, club.paris);
    ASSERT_EQ(rows.size(), 1);
    club.ui.shown.clear();
    // Nothing is queued, so the question's default No applies and nothing is deleted.
    EXPECT_FALSE(DeleteSalonMemberClick(*club.ctx, rows[0].salonMemId)); // the default is No
    EXPECT_EQ(club.ui.shown[0].text, "Are you sure you want to delete the selected Member?");
    EXPECT_EQ(club.ui.shown[0].defaultButton, MsgButton::No);
    club.ui.Answer(MsgButton::Yes);
    ASSERT_TRUE(DeleteSalonMemberClick(*club.ctx, rows[0].salonMemId));
    // The deletion takes the 3 and the 1 back off, leaving Smith's earlier 5.
    EXPECT_EQ(club.SalonAcc(club.smith), 5);
    EXPECT_EQ(club.MemCnt(club.paris), 0);
    EXPECT_TRUE(club.StoredRows().isEmpty());
}

TEST(SalonRecords, UnreadableOrCancelledAnswersCountAsNone) {
    SalonClub club;
    // "three" does not parse as a number and the cancelled prompt has no answer, so both counts
    // are stored as 0 and the total stays 0.
    club.ui.Input("three");
    club.ui.CancelInput();
    ASSERT_TRUE(AddSalonMemberClick(*club.ctx, club.paris, club.obrien));
    EXPECT_EQ(club.SalonAcc(club.obrien), 0);
    EXPECT_EQ(club.StoredRows(), QStringList{"Paris Salon|2026-02-28|O'Brien, Tom|0|0"});
    // A member deleted meanwhile is not added; a second result for the same member is refused.
    EXPECT_FALSE(AddSalonResult(*club.ctx, club.paris, 999, 1, 1));
    EXPECT_FALSE(AddSalonResult(*club.ctx, club.paris, club.obrien, 1, 1));
    EXPECT_EQ(club.StoredRows().size(), 1);
}

TEST(SalonRecords, ARenameReachesItsOwnRowsOnly) {
    SalonClub club;
    ASSERT_TRUE(AddSalonResult(*club.ctx, club.paris, club.smith, 2, 0));
    ASSERT_TRUE(AddSalonResult(*club.ctx, club.berlin, club.obrien, 1, 1));
    ASSERT_TRUE(club.ctx->db.salons.Locate({{FieldName::SalonID, club.paris}}));

    // The dialog opens with the current salon's name. The new name is typed with spaces and stored
    // trimmed, and the date becomes 1 March 2026 with the year unchanged.
    ASSERT_TRUE(EditSalonClick(*club.ctx, Typing(*club.ctx, [](SalonForm& f) {
        EXPECT_EQ(f.title, "View/Edit Salon");
        EXPECT_EQ(f.name, "Paris Salon");
        f.name = "  Salon de Paris ";
        f.day = 1;
        f.month = 3;
    })));
    // Only Paris rows take the new name and date; the Berlin row stays as it was.
    EXPECT_EQ(club.StoredRows(), (QStringList{"Salon de Paris|2026-03-01|Smith, John|2|0",
                                              "Berlin Open|2025-10-01|O'Brien, Tom|1|1"}));
    EXPECT_EQ(club.ctx->db.salons.AsString(FieldName::SalName), "Salon de Paris");
    EXPECT_EQ(club.MemCnt(club.paris), 1);
}

TEST(SalonRecords, TheDialogChecks) {
    SalonClub club;
    ASSERT_TRUE(club.ctx->db.salons.Locate({{FieldName::SalonID, club.paris}}));
    struct Case {
        const char* name;
        QDate date;
        bool editing;
        const char* message; // empty: accepted
    };
    const Case cases[] = {
        {"Berlin Open",
         {2026, 2, 28},
         false,
         "The entered Salon Name already exists - please enter a different Salon Name."},
        {"BERLIN OPEN",
         {2026, 2, 28},
         true,
         "The entered Salon Name already exists - please enter a different Salon Name."},
        {"PARIS SALON", {2026, 2, 28}, true, ""}, // its own name in other case
        {"   ", {2026, 2, 28}, true, "Please capture a name for the salon for the selected date."},
        {"Paris Salon", {}, true, "Unable to encode the date - please verify the date and try again."},
        {"New", {2024, 2, 29}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalonForm f;
        f.editing = c.editing;
        f.salonId = c.editing ? club.paris : 0;
        f.initialName = c.editing ? "Paris Salon" : "";
        f.name = c.name;
        f.day = c.date.isValid() ? c.date.day() : 31;
        f.month = c.date.isValid() ? c.date.month() : 4;
        f.year = c.date.isValid() ? c.date.year() : 2026;
        EXPECT_EQ(CheckSalonForm(club.ctx->db.salons, f).message, QString::fromUtf8(c.message));
    }
    // The refused rename leaves the salon as it was.
    EXPECT_FALSE(StoreSalon(*club.ctx, club.paris, "berlin open", QDate(2026, 2, 28)));
    EXPECT_EQ(club.ui.LastMessage(),
              "The entered Salon Name already exists - please enter a different Salon Name.");
    ASSERT_TRUE(club.ctx->db.salons.Locate({{FieldName::SalonID, club.paris}}));
    EXPECT_EQ(club.ctx->db.salons.AsString(FieldName::SalName), "Paris Salon");
}

TEST(SalonRecords, RecalculateRestoresHandEditedTotals) {
    SalonClub club;
    ASSERT_TRUE(AddSalonResult(*club.ctx, club.paris, club.smith, 3, 1));
    ASSERT_TRUE(AddSalonResult(*club.ctx, club.berlin, club.smith, 2, 0));
    ASSERT_TRUE(AddSalonResult(*club.ctx, club.berlin, club.obrien, 1, 1));
    Table& m = club.ctx->db.members;
    for (qint64 id : {club.smith, club.obrien, club.muller}) {
        ASSERT_TRUE(m.Locate({{FieldName::MemberID, id}}));
        m.Edit();
        // Every total is overwritten by hand with 77, so the recalculation must rebuild each one
        // from the result rows alone.
        m.SetValue(FieldName::SalonAcc, 77);
        m.Post();
    }
    const qint64 current = m.AsInt(FieldName::MemberID);

    // No answer is queued, so the default Yes lets the recalculation run.
    EXPECT_TRUE(RecalculateSalonEntriesClick(*club.ctx)); // the default is Yes
    EXPECT_EQ(club.ui.shown.last().text, "Are you sure you want to re-calculate Member Salon Entries?");
    EXPECT_EQ(club.ui.shown.last().caption, "Confirm Salons Re-Calculate");
    // Smith's rows give 3+1 plus 2+0, which is 6. The earlier 5 without rows is lost, O'Brien gets
    // 1+1 = 2 and Müller gets 0.
    EXPECT_EQ(club.SalonAcc(club.smith), 6); // the 5 of earlier salons had no rows
    EXPECT_EQ(club.SalonAcc(club.obrien), 2);
    EXPECT_EQ(club.SalonAcc(club.muller), 0);
    EXPECT_EQ(m.AsInt(FieldName::MemberID), current);
    Table stored("Members");
    stored.Load(TablePath(*club.ctx, TableId::Members));
    ASSERT_TRUE(stored.Locate({{FieldName::MemberID, club.smith}}));
    EXPECT_EQ(stored.AsInt(FieldName::SalonAcc), 6);
}

TEST(SalonRecords, DeletingASalonTakesItsResultsFromTheTotals) {
    SalonClub club;
    ASSERT_TRUE(AddSalonResult(*club.ctx, club.paris, club.smith, 3, 1));
    ASSERT_TRUE(AddSalonResult(*club.ctx, club.berlin, club.smith, 2, 0));
    ASSERT_TRUE(club.ctx->db.salons.Locate({{FieldName::SalonID, club.paris}}));
    club.ui.shown.clear();
    club.ui.Answer(MsgButton::Yes);
    // Paris is the current salon and has a linked result, so the deletion asks first and Yes is
    // queued for it.
    ASSERT_TRUE(DeleteSalonClick(*club.ctx));
    EXPECT_EQ(club.ui.shown[0].text,
              "This Salon has linked Members. Are you sure you still want to delete the Salon\"?");
    // Smith had 5 + 3 + 1 + 2 = 11; removing Paris takes its 3 and 1 away, which leaves 7.
    EXPECT_EQ(club.SalonAcc(club.smith), 7);
    EXPECT_EQ(club.StoredRows(), QStringList{"Berlin Open|2025-10-01|Smith, John|2|0"});
    Table stored("Salons");
    stored.Load(TablePath(*club.ctx, TableId::Salons));
    // Only Berlin is left in the saved salons file, and only its row in the results file.
    EXPECT_EQ(stored.TotalCount(), 1);
}

TEST(SalonRecords, AvailableMembersLeaveOutThePlaceholder) {
    SalonClub club;
    SeedMember(club.ctx->db.members, {.last = "0 - Dummy", .first = "0 - Dummy"});
    QStringList texts;
    for (const SalonMemberChoice& c : AvailableSalonMembers(*club.ctx, club.paris))
        texts << c.text;
    // The placeholder member is left out, and the others are listed as "Last, First" sorted by
    // that text.
    EXPECT_EQ(texts, (QStringList{"Müller, Zoë", "O'Brien, Tom", "Smith, John"}));
}

} // namespace

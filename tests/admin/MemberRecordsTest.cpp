/*
 * Tests adding and editing members through a scripted dialog and checks both the in-memory tables
 * and the files on disk. The scripted dialog comes from the MemberApp fixture and runs the real
 * dialog checks. Queued message-box answers drive the confirmation questions. Other tests cover
 * renames reaching salon results, applying a paid-until date to the filtered members, and
 * rebuilding entry names. The last test makes a save fail and checks that the failure reaches
 * today's log file.
 */
#include "MemberTestFixture.h"

#include "admin/MemberEntryNames.h"

namespace {
// Appends a salon result row for a member and saves the table at once, so later edits and loads
// from disk see it.
void AddSalonResult(MemberApp& app, qint64 memberId, const QString& name, const QString& memName) {
    Table& s = app.ctx->db.salonMembers;
    s.Append();
    s.SetValue("SalonID", 1);
    s.SetValue("SalName", name);
    s.SetValue("SalDate", QDate(2025, 6, 1));
    s.SetValue("MemberID", memberId);
    s.SetValue("MemName", memName);
    s.Post();
    s.Save(TablePath(*app.ctx, TableId::SalonMembers));
}

// Loads a fresh copy from disk, so the result shows what was saved, not the in-memory view. It
// sorts the "id:name" pairs so the comparison does not depend on row order.
QStringList SalonNames(MemberApp& app) {
    Table t("SalonMembers");
    t.Load(TablePath(*app.ctx, TableId::SalonMembers));
    QStringList names;
    for (int r = 0; r < t.RecordCount(); ++r)
        names << t.GetValue(r, "MemberID").AsString() + ":" + t.GetValue(r, "MemName").AsString();
    names.sort();
    return names;
}
} // namespace

TEST(MemberRecords, AddStoresTrimmedValuesAndTheDefaultsOfANewMember) {
    MemberApp app;
    MemberDialogSession seen;
    // The runner keeps a copy of the session the dialog opened with, to check the new-member
    // defaults, then types values padded with spaces to check trimming.
    const bool added = AddMember(*app.ctx, [&](const MemberDialogSession& s) -> std::optional<MemberValues> {
        seen = s;
        MemberValues v = s.values;
        v.lastName = "  Van der Merwe ";
        v.firstName = " Piet";
        v.entryName = EntryNameFormat(0, v.lastName, v.firstName, {});
        v.email = " piet@example.com ";
        v.siteId = "42";
        v.birthDay = 29;
        v.birthMonth = 2;
        return v;
    });
    ASSERT_TRUE(added);
    EXPECT_FALSE(seen.editing);
    EXPECT_EQ(seen.values.rating, "1");
    EXPECT_EQ(seen.values.dateExp, QDate(2015, 1, 1));
    EXPECT_FALSE(seen.values.membershipPaid);

    Table t("Members");
    t.Load(TablePath(*app.ctx, TableId::Members));
    ASSERT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.AsString("LastName"), "Van der Merwe");
    EXPECT_EQ(t.AsString("FirstName"), "Piet");
    EXPECT_EQ(t.AsString("EntryName"), "van der merwe piet");
    EXPECT_EQ(t.AsString("EMail"), "piet@example.com");
    EXPECT_EQ(t.AsString("Rating"), "1");
    // Yes/no fields are stored as the text "Yes" or "No".
    EXPECT_EQ(t.AsString("MembershipPD"), "No");
    EXPECT_EQ(t.AsString("Committee"), "No");
    EXPECT_EQ(t.AsInt("SiteID"), 42);
    EXPECT_EQ(t.AsDate("BirthDay"), QDate(2012, 2, 29));
    EXPECT_EQ(MemberCountText(*app.ctx), "Count: 1");
    EXPECT_EQ(MemberListHintText(*app.ctx), "List of Members - Double-click to View/Edit");
}

TEST(MemberRecords, EditOnEmptyListSaysSo) {
    MemberApp app;
    EXPECT_FALSE(EditMember(*app.ctx, app.Dialog([](MemberValues&) {})));
    EXPECT_EQ(app.ui.LastMessage(), "No members to View/Edit.");
    // With no members the hint drops its double-click part.
    EXPECT_EQ(MemberListHintText(*app.ctx), "List of Members");
}

TEST(MemberRecords, SalonDisplayNamesFollowALastNameChange) {
    MemberApp app;
    const qint64 anna = app.AddRow("Smith", "Anna");
    const qint64 bob = app.AddRow("Jones", "Bob");
    // Anna has results in two salons and Bob in one, so the test can tell that the rename reaches
    // all of Anna's rows and none of Bob's.
    AddSalonResult(app, anna, "Alpha Salon", "Smith, Anna");
    AddSalonResult(app, anna, "Beta Salon", "Smith, Anna");
    AddSalonResult(app, bob, "Alpha Salon", "Jones, Bob");
    app.SelectMember(anna);
    // Queues Yes for the question the edit asks before it is saved.
    app.ui.Answer(MsgButton::Yes);
    ASSERT_TRUE(EditMember(*app.ctx, app.Dialog([](MemberValues& v) { v.lastName = "Smith-Brown "; })));
    EXPECT_EQ(SalonNames(app), QStringList({QString::number(anna) + ":Smith-Brown, Anna",
                                            QString::number(anna) + ":Smith-Brown, Anna",
                                            QString::number(bob) + ":Jones, Bob"}));
    // The dialog's salon filter is gone again, and Anna is still the current member.
    EXPECT_EQ(app.ctx->db.salonMembers.RecordCount(), 3);
    EXPECT_EQ(app.ctx->db.members.AsInt("MemberID"), anna);
    // The trailing space of "Smith-Brown " is trimmed before storing.
    EXPECT_EQ(app.Stored(anna, "LastName").AsString(), "Smith-Brown");
}

// Changing only the letter case of a member's own name must not be refused as a duplicate of
// itself by the dialog checks.
TEST(MemberRecords, ChangingOnlyTheCaseOfOwnNameIsAccepted) {
    MemberApp app;
    const qint64 anna = app.AddRow("smith", "anna");
    app.SelectMember(anna);
    app.ui.Answer(MsgButton::Yes);
    ASSERT_TRUE(EditMember(*app.ctx, app.Dialog([](MemberValues& v) {
        v.lastName = "Smith";
        v.firstName = "Anna";
    })));
    EXPECT_EQ(app.Stored(anna, "FirstName").AsString(), "Anna");
    EXPECT_EQ(app.Stored(anna, "LastName").AsString(), "Smith");
}

TEST(MemberRecords, ApplyToFilteredMembersOnEditTouchesOnlyTheMembersInView) {
    MemberApp app;
    // Anna and Cy are paid and Bob is not, so the "Yes" filter leaves Bob out of view. All three
    // start with the paid-until date 31 December 2025 from AddRow.
    const qint64 anna = app.AddRow("Smith", "Anna", "3", true);
    const qint64 bob = app.AddRow("Jones", "Bob", "2", false);
    const qint64 cy = app.AddRow("Adams", "Cy", "M", true);
    app.ctx->db.members.SetFilter(Predicate::Eq("MembershipPD", "Yes"));
    app.SelectMember(anna);
    // Two Yes answers are queued for the questions this edit raises.
    app.ui.Answer(MsgButton::Yes);
    app.ui.Answer(MsgButton::Yes);
    ASSERT_TRUE(EditMember(*app.ctx, app.Dialog([](MemberValues& v) {
        v.dateExp = QDate(2026, 12, 31);
        v.applyToAll = true;
    })));
    Table t("Members");
    t.Load(TablePath(*app.ctx, TableId::Members));
    for (int r = 0; r < t.RecordCount(); ++r) {
        const qint64 id = t.GetValue(r, "MemberID").AsInt();
        // Only the members in the filtered view get the new date. Bob keeps his seeded 31 December
        // 2025.
        EXPECT_EQ(t.GetValue(r, "MFDateExp").AsDate(), id == bob ? QDate(2025, 12, 31) : QDate(2026, 12, 31))
            << id;
    }
    (void)cy;
}

// Adding used to write the paid-until date to every member, without asking.
TEST(MemberRecords, ApplyToFilteredMembersOnAddAsksAndTouchesOnlyTheMembersInView) {
    MemberApp app;
    const qint64 anna = app.AddRow("Smith", "Anna", "3", true);
    const qint64 bob = app.AddRow("Jones", "Bob", "2", false);
    app.ctx->db.members.SetFilter(Predicate::Eq("MembershipPD", "Yes"));
    auto typing = [](MemberValues& v) {
        v.lastName = "New";
        v.firstName = "Member";
        v.entryName = "new member";
        v.dateExp = QDate(2026, 12, 31);
        v.applyToAll = true;
    };

    // No to the question: nothing is added or changed.
    app.ui.Answer(MsgButton::No);
    EXPECT_FALSE(AddMember(*app.ctx, app.Dialog(typing)));
    EXPECT_EQ(app.ui.LastMessage(),
              "The selected \"Membership Paid Until\" date will be applied to all Filtered "
              "Members. Are you sure you?");
    // The question defaults to No, so an unanswered prompt changes nothing.
    EXPECT_EQ(app.ui.shown.last().defaultButton, MsgButton::No);
    EXPECT_EQ(app.ctx->db.members.TotalCount(), 2);

    // The filter is set again before the second try, so the view once more holds only paid
    // members.
    app.ctx->db.members.SetFilter(Predicate::Eq("MembershipPD", "Yes"));
    app.ui.Answer(MsgButton::Yes);
    ASSERT_TRUE(AddMember(*app.ctx, app.Dialog(typing)));
    Table t("Members");
    t.Load(TablePath(*app.ctx, TableId::Members));
    // The new member is added, and it and Anna share the new date while Bob, outside the filter,
    // keeps his.
    ASSERT_EQ(t.RecordCount(), 3);
    for (int r = 0; r < t.RecordCount(); ++r) {
        const qint64 id = t.GetValue(r, "MemberID").AsInt();
        EXPECT_EQ(t.GetValue(r, "MFDateExp").AsDate(), id == bob ? QDate(2025, 12, 31) : QDate(2026, 12, 31))
            << id;
    }
    (void)anna;
}

TEST(MemberRecords, RebuildEntryNamesKeepsFilterOrderAndCurrentRow) {
    MemberApp app;
    // The padded " Smith " checks that a rebuilt entry name is trimmed, giving "anna smith" under
    // format 1.
    const qint64 anna = app.AddRow(" Smith ", "Anna", "3", true);
    app.AddRow("Jones", "Bob", "2", false);
    const qint64 cy = app.AddRow("Adams", "Cy", "M", true);
    Table& m = app.ctx->db.members;
    m.SetFilter(Predicate::Eq("MembershipPD", "Yes"));
    app.SelectMember(anna);
    // The index name, the filtered count and the current member are all compared after the rebuild
    // to show that the view is restored.
    const QString index = m.IndexName();

    app.ctx->settings.EntryNameFormat = 1;
    ASSERT_TRUE(RebuildMemberEntryNames(*app.ctx));
    EXPECT_EQ(app.Stored(anna, "EntryName").AsString(), "anna smith");
    EXPECT_EQ(app.Stored(cy, "EntryName").AsString(), "cy adams");
    EXPECT_EQ(m.RecordCount(), 2);
    EXPECT_EQ(m.IndexName(), index);
    EXPECT_EQ(m.AsInt("MemberID"), anna);
    Table t("Members");
    t.Load(TablePath(*app.ctx, TableId::Members));
    // Cy's new name is also read back from the file, which proves the rebuild was saved and not
    // only kept in memory.
    ASSERT_TRUE(t.Locate({{"MemberID", cy}}));
    EXPECT_EQ(t.AsString("EntryName"), "cy adams");

    // Free text leaves every name as it is.
    app.ctx->settings.EntryNameFormat = 2;
    ASSERT_TRUE(RebuildMemberEntryNames(*app.ctx));
    EXPECT_EQ(app.Stored(anna, "EntryName").AsString(), "anna smith");
    app.ctx->settings.EntryNameFormat = 0;
    ASSERT_TRUE(RebuildMemberEntryNames(*app.ctx));
    // Format 0 puts the last name first again, giving "smith anna".
    EXPECT_EQ(app.Stored(anna, "EntryName").AsString(), "smith anna");
}

TEST(MemberRecords, RebuildEntryNamesFailureIsLogged) {
    MemberApp app;
    app.AddRow("Smith", "Anna");
    // A members path in a folder that does not exist: the save fails.
    app.ctx->settings.DBMembersPath = app.Path("missing/folder/db_members.cds");
    app.ctx->settings.EntryNameFormat = 1;
    EXPECT_FALSE(RebuildMemberEntryNames(*app.ctx));
    // The failure is written to today's log file under the given prefix.
    QFile log(app.ctx->log.TodaysFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll())
                    .contains("btnSaveFormatClick - Error while reformatting Entrynames: "));
}

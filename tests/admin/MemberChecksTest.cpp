/*
 * Tests CheckMemberDialog, which checks the member dialog's values, shows one message for the
 * first fault found and returns whether they are accepted together with the field to focus. Cases
 * start from Good(), a set of values that passes, and change one thing. MemberApp provides the
 * context, the member table and a scripted UI whose queued Answer values are used up, in order, by
 * the questions the check asks. Editing uses EditMemberSession on the current member; that check
 * asks for confirmation first and, with apply-to-all ticked, asks a second question.
 */
#include "MemberTestFixture.h"

#include "admin/MemberChecks.h"

namespace {
MemberValues Good() {
    MemberValues v;
    // The surrounding spaces are accepted, so the name is trimmed before it is checked.
    v.lastName = " Smith ";
    v.firstName = "Anna";
    v.rating = "3";
    // Both dates are set to the earliest allowed paid date so that no case trips over them.
    v.datePaid = v.dateExp = EarliestPaidDate();
    return v;
}

// One row of the table: a label for failure output, the change made to Good(), the expected
// message and the expected focus.
struct CheckCase {
    const char* what;
    std::function<void(MemberValues&)> edit;
    QString message; // empty: accepted
    MemberField focus;
};
} // namespace

TEST(MemberChecks, EachFieldRefusedWithItsMessageAndFocus) {
    // Worked cases: an e-mail needs both "@" and a dot; a mobile number must be ten digits
    // starting with 0, so "082123456" (nine digits) and "8212345678" (starts with 8) fail;
    // "1234567890" fails as the alternative number. The birth date lambdas use the comma operator
    // to set both day and month; 29 February passes because birthdays fall in 2012.
    const CheckCase cases[] = {
        {"last name empty", [](MemberValues& v) { v.lastName = "  "; }, "Please capture a Last Name.",
         MemberField::LastName},
        {"first name empty", [](MemberValues& v) { v.firstName = ""; }, "Please capture a First Name.",
         MemberField::FirstName},
        {"e-mail without at", [](MemberValues& v) { v.email = "anna.example.com"; },
         "Please capture a valid Email Address.", MemberField::EMail},
        {"e-mail without dot", [](MemberValues& v) { v.email = "anna@example"; },
         "Please capture a valid Email Address.", MemberField::EMail},
        {"e-mail fine", [](MemberValues& v) { v.email = "anna@example.com"; }, {}, MemberField::None},
        {"nine-digit mobile", [](MemberValues& v) { v.phoneCell = "082123456"; },
         "Please capture a valid Mobile Phone Number.", MemberField::PhoneCell},
        {"mobile starting with 8", [](MemberValues& v) { v.phoneCell = "8212345678"; },
         "Please capture a valid Mobile Phone Number.", MemberField::PhoneCell},
        {"ten-digit mobile", [](MemberValues& v) { v.phoneCell = "0821234567"; }, {}, MemberField::None},
        {"mobile with letters", [](MemberValues& v) { v.phoneCell = "08212345ab"; },
         "Please capture a valid Mobile Phone Number.", MemberField::PhoneCell},
        {"alternative wrong", [](MemberValues& v) { v.phoneAlt = "1234567890"; },
         "Please capture a valid Alternative Phone Number.", MemberField::PhoneAlt},
        {"no rating", [](MemberValues& v) { v.rating.clear(); }, "Please select a Rating.",
         MemberField::Rating},
        {"30 February", [](MemberValues& v) { v.birthDay = 30, v.birthMonth = 2; },
         "Please capture a valid Date Of Birth.", MemberField::BirthDay},
        {"day without month", [](MemberValues& v) { v.birthDay = 12; },
         "Please capture a valid Date Of Birth.", MemberField::BirthDay},
        {"29 February", [](MemberValues& v) { v.birthDay = 29, v.birthMonth = 2; }, {}, MemberField::None},
    };
    for (const CheckCase& c : cases) {
        // A new app for each case, so messages and rows never carry over between cases.
        MemberApp app;
        MemberDialogSession s = NewMemberSession(*app.ctx);
        MemberValues v = Good();
        c.edit(v);
        const MemberCheckResult r = CheckMemberDialog(*app.ctx, s, v);
        // Accepted exactly when the case expects no message.
        EXPECT_EQ(r.accepted, c.message.isEmpty()) << c.what;
        EXPECT_EQ(app.ui.LastMessage(), c.message) << c.what;
        EXPECT_EQ(r.focus, c.focus) << c.what;
    }
}

TEST(MemberChecks, FreeTextNeedsAnEntryNameButNoFirstName) {
    MemberApp app;
    // With EntryNameFormat set to 2 the first name may stay empty, but an entry name is required;
    // the same values pass once entryName is filled.
    app.ctx->settings.EntryNameFormat = 2;
    MemberDialogSession s = NewMemberSession(*app.ctx);
    MemberValues v = Good();
    v.firstName.clear();
    EXPECT_FALSE(CheckMemberDialog(*app.ctx, s, v).accepted);
    EXPECT_EQ(app.ui.LastMessage(), "Please capture a Entry Name.");
    v.entryName = "The Darkroom";
    EXPECT_TRUE(CheckMemberDialog(*app.ctx, s, v).accepted);
}

TEST(MemberChecks, BirthdayIsStoredIn2012) {
    MemberValues v;
    v.birthDay = 29;
    v.birthMonth = 2;
    // BirthDayDate places the day and month in 2012, a leap year, so 29 February is valid; 31
    // April gives an invalid QDate.
    EXPECT_EQ(v.BirthDayDate(), QDate(2012, 2, 29));
    v.birthDay = 31;
    v.birthMonth = 4;
    EXPECT_FALSE(v.BirthDayDate().isValid());
}

TEST(MemberChecks, DuplicatesFoundInTheWholeListButNeverTheMemberItself) {
    MemberApp app;
    // AddRow takes last name, first name, rating, paid flag and website ID, and returns the member
    // ID used to select the row later.
    const qint64 anna = app.AddRow("Smith", "Anna", "3", true, 17);
    app.AddRow("Jones", "Bob", "2", false, 23);
    // The list shows only Bob: the searches still see every member.
    app.ctx->db.members.SetFilter(Predicate::Eq("MembershipPD", "No"));

    MemberDialogSession add = NewMemberSession(*app.ctx);
    MemberValues v = Good();
    v.lastName = "SMITH";
    v.firstName = "anna";
    // The name match ignores case: "SMITH" / "anna" equals the stored Smith / Anna.
    EXPECT_FALSE(CheckMemberDialog(*app.ctx, add, v).accepted);
    EXPECT_EQ(app.ui.LastMessage(), "The entered First Name / Last Name combination is already in use.");

    v = Good();
    // 17 is Anna's website ID.
    v.siteId = "17";
    EXPECT_FALSE(CheckMemberDialog(*app.ctx, add, v).accepted);
    EXPECT_EQ(app.ui.LastMessage(), "The selected Website ID is already in use.");

    // Editing Anna: correcting only the letter case of her own name, and keeping her ID, is accepted.
    app.ctx->db.members.ClearFilter();
    // The filter is cleared first, so Anna is in the list when she is made current.
    app.SelectMember(anna);
    MemberDialogSession edit = EditMemberSession(*app.ctx);
    // The edit session starts with Anna's stored values.
    v = edit.values;
    v.lastName = "SMITH";
    // Each edit check first asks for confirmation and uses up one queued answer, so every call
    // below queues its own Yes.
    app.ui.Answer(MsgButton::Yes);
    EXPECT_TRUE(CheckMemberDialog(*app.ctx, edit, v).accepted) << app.ui.LastMessage().toStdString();

    // ... but taking Bob's name or website ID is not.
    v.lastName = "jones";
    v.firstName = "BOB";
    app.ui.Answer(MsgButton::Yes);
    EXPECT_FALSE(CheckMemberDialog(*app.ctx, edit, v).accepted);
    EXPECT_EQ(app.ui.LastMessage(), "The entered First Name / Last Name combination is already in use.");
    // Back to Anna's own values, so only the website ID differs from what is stored.
    v = edit.values;
    v.siteId = "23";
    app.ui.Answer(MsgButton::Yes);
    EXPECT_FALSE(CheckMemberDialog(*app.ctx, edit, v).accepted);
    EXPECT_EQ(app.ui.LastMessage(), "The selected Website ID is already in use.");
}

TEST(MemberChecks, FreeTextEntryNameDuplicatesExcludeTheMemberItself) {
    MemberApp app;
    app.ctx->settings.EntryNameFormat = 2;
    const qint64 anna = app.AddRow("Smith", "Anna");
    app.AddRow("Jones", "Bob");
    app.SelectMember(anna);
    MemberDialogSession edit = EditMemberSession(*app.ctx);
    MemberValues v = edit.values;
    // Accepted for Anna although it differs from her name only in case, while Bob's name in
    // another case is refused: Anna's own row is skipped and case is ignored.
    v.entryName = "SMITH ANNA";
    app.ui.Answer(MsgButton::Yes);
    EXPECT_TRUE(CheckMemberDialog(*app.ctx, edit, v).accepted);
    v.entryName = "Jones Bob";
    app.ui.Answer(MsgButton::Yes);
    EXPECT_FALSE(CheckMemberDialog(*app.ctx, edit, v).accepted);
    EXPECT_EQ(app.ui.LastMessage(), "The entered Entry Name is already in use.");
}

TEST(MemberChecks, EditingAsksFirstAndStopsSilentlyOnNo) {
    MemberApp app;
    const qint64 anna = app.AddRow("Smith", "Anna");
    app.SelectMember(anna);
    MemberDialogSession edit = EditMemberSession(*app.ctx);
    MemberValues v = edit.values;
    v.lastName.clear(); // would be refused, but the question comes first
    // No answers the confirmation; the check stops at once, so the question is the only message
    // and no field gets focus.
    app.ui.Answer(MsgButton::No);
    const MemberCheckResult r = CheckMemberDialog(*app.ctx, edit, v);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.focus, MemberField::None);
    ASSERT_EQ(app.ui.shown.size(), 1);
    // The question is built from the values being saved: first name, a space, the now empty last
    // name and "?", giving "Anna ?".
    EXPECT_EQ(app.ui.shown[0].text, "Are you sure you want to update the member data for Anna ?");
    EXPECT_EQ(app.ui.shown[0].caption, "Confirm Update");
    EXPECT_EQ(app.ui.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(app.ui.shown[0].defaultButton, MsgButton::No);

    // Yes, then the paid-until question (No) when "Apply to Filtered Members" is ticked.
    v = edit.values;
    // Ticking apply-to-all adds a second question after the confirmation.
    v.applyToAll = true;
    app.ui.shown.clear();
    app.ui.Answer(MsgButton::Yes);
    // Yes answers the confirmation and No answers the paid-until question, refusing the save with
    // no further message.
    app.ui.Answer(MsgButton::No);
    EXPECT_FALSE(CheckMemberDialog(*app.ctx, edit, v).accepted);
    ASSERT_EQ(app.ui.shown.size(), 2);
    EXPECT_EQ(app.ui.shown[0].text, "Are you sure you want to update the member data for Anna Smith?");
    EXPECT_EQ(app.ui.shown[1].text,
              "The selected \"Membership Paid Until\" date will be applied to all Filtered "
              "Members. Are you sure you?");
    EXPECT_EQ(app.ui.shown[1].caption, "Confirm Update");
    EXPECT_EQ(app.ui.shown[1].defaultButton, MsgButton::No);
}

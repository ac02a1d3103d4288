/*
 * Tests the add, edit and delete handlers for monthly competition subjects, with the real form
 * validation in a scripted dialog. The dialog helper can copy the form as it opened, so tests
 * check the title, the preset month and the year choices. Saved reads the subjects file from disk,
 * newest first, so each test sees what was stored. The cases cover the order of the form checks,
 * the month preset on add, duplicate months, edits that keep the month, and delete confirmations.
 */
#include "AdminFixture.h"

#include "admin/SubjectEditing.h"

namespace {
SubjectDialog SubjectDialogTyping(AppContext& ctx, std::function<void(SubjectForm&)> typing,
                                  SubjectForm* opened = nullptr) {
    return [&ctx, typing, opened](SubjectForm& form) {
        // The form is copied before the typing, so the caller sees the values the dialog opened
        // with.
        if (opened)
            *opened = form;
        typing(form);
        return ValidateSubjectForm(ctx, form) == SubjectField::None;
    };
}

void AddSubject(AppContext& ctx, int year, int month, const QString& text) {
    // Any add that fails here aborts only this helper, and the calling test is marked as failed.
    ASSERT_TRUE(AddSubjectClick(ctx, SubjectDialogTyping(ctx, [=](SubjectForm& f) {
                                    f.year = year;
                                    f.month = month;
                                    f.subject = text;
                                })));
}

QStringList Saved(const AppContext& ctx) {
    Table t("Subjects");
    t.Load(TablePath(ctx, TableId::Subjects));
    t.SetOrder("CompDate", SortDirection::Descending);
    QStringList rows;
    for (t.First(); !t.Eof(); t.Next())
        rows << t.AsDate("CompDate").toString("yyyy-MM-dd") + " " + t.AsString("Subject");
    return rows;
}
} // namespace

// Reflections takes April 2026 first, so "month taken" and "editing its own month" have something
// to clash with.
TEST(SubjectForm, ChecksInOrder) {
    AdminApp app;
    AddSubject(*app.ctx, 2026, 4, "Reflections");
    struct Case {
        const char* what;
        bool editing;
        int year, month;
        QString subject;
        QString message;
        SubjectField field;
    };
    const QList<Case> cases = {
        {"accepted", false, 2026, 5, "Doors", QString(), SubjectField::None},
        {"no such month", false, 2026, 13, "",
         "Unable to encode the date - please verify the date and try again.", SubjectField::Month},
        {"month taken", false, 2026, 4, "", "A subject for the selected date already exists.",
         SubjectField::Month},
        {"editing its own month", true, 2026, 4, "Mirrors", QString(), SubjectField::None},
        {"blank subject", false, 2026, 5, "   ", "Please capture a subject for the selected date.",
         SubjectField::Subject},
        {"subject longer than the box", false, 2026, 5, QString(151, 'x'),
         "The Subject may not be longer than 150 characters.", SubjectField::Subject},
    };
    // Messages are cleared per case, so LastMessage is only what this case raised, an empty string
    // when accepted. The "no such month" and "month taken" cases have blank subjects yet fail on
    // the month, so the date is checked before the subject.
    for (const Case& c : cases) {
        SubjectForm f;
        f.editing = c.editing;
        f.year = c.year;
        f.month = c.month;
        f.subject = c.subject;
        app.ui.shown.clear();
        EXPECT_EQ(ValidateSubjectForm(*app.ctx, f), c.field) << c.what;
        EXPECT_EQ(app.ui.LastMessage(), c.message) << c.what;
    }
}

TEST(SubjectEditing, AddPresetsTheMonthAfterTheNewestSubject) {
    AdminApp app; // today is 15 March 2026
    SubjectForm opened;
    EXPECT_TRUE(
        AddSubjectClick(*app.ctx, SubjectDialogTyping(
                                      *app.ctx, [](SubjectForm& f) { f.subject = " Doors "; }, &opened)));
    EXPECT_EQ(opened.title, "Add Subject");
    EXPECT_FALSE(opened.editing);
    // With no subjects yet, the preset is April 2026, the month after today's month.
    EXPECT_EQ(opened.year * 100 + opened.month, 202604);
    // The offered years run from two years before today's year, 2024, to five years after, 2031.
    EXPECT_EQ(opened.years, QList<int>({2024, 2025, 2026, 2027, 2028, 2029, 2030, 2031}));

    AddSubject(*app.ctx, 2026, 12, "Lights");
    EXPECT_TRUE(
        AddSubjectClick(*app.ctx, SubjectDialogTyping(
                                      *app.ctx, [](SubjectForm& f) { f.subject = "Snow"; }, &opened)));
    // The newest subject is December 2026, so the next preset rolls over to January 2027.
    EXPECT_EQ(opened.year * 100 + opened.month, 202701);
    // " Doors " was stored trimmed, and the rows come back newest first.
    EXPECT_EQ(Saved(*app.ctx), QStringList({"2027-01-01 Snow", "2026-12-01 Lights", "2026-04-01 Doors"}));
    // The newly added subject becomes the current row.
    EXPECT_EQ(app.ctx->db.subjects.AsString("Subject"), "Snow");
    EXPECT_TRUE(app.ui.Messages().isEmpty());
}

// "Add Entries" needs the subject of the month the entries page shows: the dialog proposes that month until
// it has one, then goes on from the newest subject as before.
TEST(SubjectEditing, AddPresetsTheEntriesPagesMonthWhileItHasNoSubject) {
    AdminApp app; // today is 15 March 2026
    // The entries page shows March 2026, which has no subject yet.
    app.ctx->state.entryFilter.month = QDate(2026, 3, 1);
    SubjectForm opened;
    auto typing = [](const char* text) { return [text](SubjectForm& f) { f.subject = text; }; };
    EXPECT_TRUE(AddSubjectClick(*app.ctx, SubjectDialogTyping(*app.ctx, typing("Doors"), &opened)));
    EXPECT_EQ(opened.year * 100 + opened.month, 202603);
    EXPECT_TRUE(AddSubjectClick(*app.ctx, SubjectDialogTyping(*app.ctx, typing("Windows"), &opened)));
    // Once March has a subject, the preset goes on from the newest subject, April 2026.
    EXPECT_EQ(opened.year * 100 + opened.month, 202604) << "the page's month has its subject now";

    // A page moved back to a month without a subject proposes that month again.
    app.ctx->state.entryFilter.month = QDate(2025, 12, 1);
    EXPECT_TRUE(AddSubjectClick(*app.ctx, SubjectDialogTyping(*app.ctx, typing("Snow"), &opened)));
    // December 2025 has no subject, so it is proposed even though newer subjects exist.
    EXPECT_EQ(opened.year * 100 + opened.month, 202512);
    EXPECT_EQ(Saved(*app.ctx), QStringList({"2026-04-01 Windows", "2026-03-01 Doors", "2025-12-01 Snow"}));
}

TEST(SubjectEditing, SecondSubjectForAMonthIsRefusedAndTheCurrentOneStays) {
    AdminApp app;
    AddSubject(*app.ctx, 2026, 4, "Doors");
    AddSubject(*app.ctx, 2026, 5, "Windows");
    Table& subjects = app.ctx->db.subjects;
    // The selected subject is May, so the refused add can be seen to leave it current.
    ASSERT_TRUE(subjects.Locate({{"CompDate", QDate(2026, 5, 1)}}));
    EXPECT_FALSE(AddSubjectClick(*app.ctx, SubjectDialogTyping(*app.ctx, [](SubjectForm& f) {
        f.year = 2026;
        f.month = 4;
        f.subject = "Again";
    })));
    EXPECT_EQ(app.ui.Messages(), QStringList({"A subject for the selected date already exists."}));
    EXPECT_EQ(subjects.AsString("Subject"), "Windows");
    EXPECT_EQ(Saved(*app.ctx), QStringList({"2026-05-01 Windows", "2026-04-01 Doors"}));
}

TEST(SubjectEditing, EditChangesTheTextNeverTheMonth) {
    AdminApp app;
    AddSubject(*app.ctx, 2019, 2, "Old");
    SubjectForm opened;
    EXPECT_TRUE(EditSubjectClick(*app.ctx, SubjectDialogTyping(
                                               *app.ctx,
                                               [](SubjectForm& f) {
                                                   // The month is changed in the form, but the stored
                                                   // date stays 1 February 2019. The text is trimmed to
                                                   // "Older".
                                                   f.month = 7;
                                                   f.subject = "  Older  ";
                                               },
                                               &opened)));
    EXPECT_EQ(opened.title, "View/Edit Subject");
    EXPECT_TRUE(opened.editing);
    EXPECT_EQ(opened.subject, "Old");
    EXPECT_EQ(opened.year * 100 + opened.month, 201902);
    // The offered years include the subject's own year 2019, even though it is outside the range
    // offered when adding.
    EXPECT_TRUE(opened.years.contains(2019));
    EXPECT_EQ(Saved(*app.ctx), QStringList({"2019-02-01 Older"}));

    // Emptied and refused, then cancelled: nothing changes.
    EXPECT_FALSE(
        EditSubjectClick(*app.ctx, SubjectDialogTyping(*app.ctx, [](SubjectForm& f) { f.subject = ""; })));
    EXPECT_EQ(app.ui.LastMessage(), "Please capture a subject for the selected date.");
    EXPECT_EQ(Saved(*app.ctx), QStringList({"2019-02-01 Older"}));
}

TEST(SubjectEditing, DeleteAsksFirstAndEmptyListsSaySo) {
    AdminApp app;
    // On an empty table both edit and delete refuse with their own messages, and the dialog is
    // never run.
    EXPECT_FALSE(EditSubjectClick(*app.ctx, [](SubjectForm&) { return true; }));
    EXPECT_FALSE(DeleteSubjectClick(*app.ctx));
    EXPECT_EQ(app.ui.Messages(), QStringList({"No Subject to View/Edit.", "No Subject to Delete."}));

    AddSubject(*app.ctx, 2026, 4, "Doors");
    AddSubject(*app.ctx, 2026, 5, "Windows");
    app.ui.shown.clear();
    // Nothing is queued, so the default No leaves both subjects in place.
    EXPECT_FALSE(DeleteSubjectClick(*app.ctx)); // the default button is No
    EXPECT_EQ(app.ui.shown.last().text, "Are you sure you want to delete the selected Subject?");
    EXPECT_EQ(app.ui.shown.last().caption, "Confirm Delete");
    EXPECT_EQ(app.ui.shown.last().defaultButton, MsgButton::No);
    EXPECT_EQ(Saved(*app.ctx).size(), 2);

    // April is made current first, so the confirmed delete removes it and leaves May.
    ASSERT_TRUE(app.ctx->db.subjects.Locate({{"CompDate", QDate(2026, 4, 1)}}));
    app.ui.Answer(MsgButton::Yes);
    EXPECT_TRUE(DeleteSubjectClick(*app.ctx));
    EXPECT_EQ(Saved(*app.ctx), QStringList({"2026-05-01 Windows"}));
}

/*
 * Checks the member dialog in add and edit sessions and the page actions that open it modally.
 * MembersUiApp creates and saves the members, entries, cameras and salon-members tables, and its
 * helpers seed a member with cameras and salon rows. The dialog only validates and gathers values.
 * AddMember or the page's click handlers write those values to the table, and refreshMemberList is
 * called after a save.
 */
#include "ui/dialogs/TfrmMembers.h"

#include "admin/MemberRecords.h"
#include "core/CreateTables.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
struct MembersUiApp : TestApp {
    MembersUiApp() {
        for (TableId id : {TableId::Members, TableId::Entries, TableId::Cameras, TableId::SalonMembers}) {
            EXPECT_TRUE(CreateTableDS(*ctx, id));
            ctx->db.Get(id).Save(TablePath(*ctx, id));
        }
    }
    // Seeds a member rated M, shown as Master, whose fee was paid in 2010 and who has 7 salon
    // acceptances; returns the new member ID.
    qint64 AddMemberRow(const QString& last, const QString& first) {
        return SeedMember(ctx->db.members, {.last = last,
                                            .first = first,
                                            .rating = "M",
                                            .lastEntry = QDate(2026, 2, 1),
                                            .feePaid = QDate(2010, 1, 1),
                                            .feeExpires = QDate(2026, 12, 31),
                                            .salonAcc = 7});
    }
    void AddCamera(qint64 id, const QString& make, const QString& model, int count) {
        Table& c = ctx->db.cameras;
        c.Append();
        c.SetValue("MemberID", id);
        c.SetValue("Make", make);
        c.SetValue("Model", model);
        c.SetValue("UsedCnt", count);
        c.Post();
    }
    // Adds a salon-members row for the member, in which only the salon name and date vary between
    // calls.
    void AddSalon(qint64 id, const QString& name, QDate date) {
        Table& s = ctx->db.salonMembers;
        s.Append();
        s.SetValue("SalonID", 1);
        s.SetValue("SalName", name);
        s.SetValue("SalDate", date);
        s.SetValue("MemberID", id);
        s.SetValue("MemName", "x");
        s.SetValue("AccCnt", 2);
        s.SetValue("MerCnt", 1);
        s.Post();
    }
};

void Typed(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Saves a picture only when ARVELLE_SNAPSHOTS is set.
void Snapshot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("ARVELLE_SNAPSHOTS");
    if (!dir.isEmpty())
        w.grab().save(dir + "/" + name + ".png");
}

// Collects one column's text from every top-level row, in display order.
QStringList Column(QTreeWidget* t, int column) {
    QStringList texts;
    for (int r = 0; r < t->topLevelItemCount(); ++r)
        texts << t->topLevelItem(r)->text(column);
    return texts;
}
} // namespace

TEST(TfrmMembers, AddValidatesBuildsTheEntryNameAndSaves) {
    MembersUiApp app;
    app.ctx->settings.DefaultMemberFee = 300;
    const MemberDialogSession session = NewMemberSession(*app.ctx);
    TfrmMembers dlg(*app.ctx, session);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Add Member");
    EXPECT_FALSE(dlg.pnlDetail->isVisible());
    EXPECT_FALSE(dlg.lblMemberNo->isVisible());
    EXPECT_EQ(dlg.cmbRating->currentText(), "1 Star");
    // The expiry date starts at 1 January 2015.
    EXPECT_EQ(dlg.dtMemShipDateExp->date(), QDate(2015, 1, 1));
    EXPECT_EQ(dlg.cmbBirthDayDay->currentText(), "");
    // Not paid: the fee controls are off until the box is ticked.
    EXPECT_FALSE(dlg.valMemShipFeeAmount->isEnabled());
    EXPECT_FALSE(dlg.dtMemShipDateExp->isEnabled());
    dlg.chkMembershipPD->setChecked(true);
    EXPECT_TRUE(dlg.valMemShipFeeAmount->isEnabled());
    // Loads the 300 set above as DefaultMemberFee.
    dlg.btnLoadDefaultFee->click();
    EXPECT_DOUBLE_EQ(dlg.valMemShipFeeAmount->value(), 300);

    EXPECT_TRUE(dlg.edtEntryName->isReadOnly());
    dlg.edtLastName->setText("Van Wyk");
    dlg.edtFirstName->setText("Jan");
    // With the default settings the entry name is the last name then the first name in lower case,
    // rebuilt as each name is typed.
    EXPECT_EQ(dlg.edtEntryName->text(), "van wyk jan");
    Typed(dlg.edtPhoneCell, "08a2123456");
    // The phone box drops the letter and keeps the digits.
    EXPECT_EQ(dlg.edtPhoneCell->text(), "082123456");
    Snapshot(dlg, "member-add");

    dlg.btnOK->click();
    // Nine digits are refused; typing one more below makes ten, which is accepted.
    EXPECT_EQ(app.ui.LastMessage(), "Please capture a valid Mobile Phone Number.");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.focusWidget(), dlg.edtPhoneCell);
    Typed(dlg.edtPhoneCell, "7");
    dlg.cmbBirthDayDay->setCurrentText("30");
    // Index 2 is February, as the stored 2012-02-29 shows, so day 30 is refused and day 29 passes.
    dlg.cmbBirthDayMonth->setCurrentIndex(2);
    dlg.btnOK->click();
    EXPECT_EQ(app.ui.LastMessage(), "Please capture a valid Date Of Birth.");
    dlg.cmbBirthDayDay->setCurrentText("29");
    dlg.btnOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    // The values go through AddMember to the table.
    const MemberValues values = dlg.Values();
    // AddMember gets the values through a callback given the session; returning them as a filled
    // optional makes it save them.
    ASSERT_TRUE(AddMember(*app.ctx, [&](const MemberDialogSession&) { return std::optional(values); }));
    Table& m = app.ctx->db.members;
    EXPECT_EQ(m.AsString("EntryName"), "van wyk jan");
    EXPECT_EQ(m.AsString("PhoneCell"), "0821234567");
    EXPECT_EQ(m.AsDate("BirthDay"), QDate(2012, 2, 29));
    EXPECT_EQ(m.AsMoney("MFAmount").ToDouble(), 300);
    // A ticked paid box is stored as Yes.
    EXPECT_EQ(m.AsString("MembershipPD"), "Yes");
}

TEST(TfrmMembers, FreeTextAndUpperCaseEntryNames) {
    MembersUiApp app;
    // Format 1 with case 1 gives the first name then the last name in upper case.
    app.ctx->settings.EntryNameFormat = 1;
    app.ctx->settings.AllowedEntryNameCase = 1;
    {
        TfrmMembers dlg(*app.ctx, NewMemberSession(*app.ctx));
        dlg.edtLastName->setText("Van Wyk");
        dlg.edtFirstName->setText("Jan");
        EXPECT_EQ(dlg.edtEntryName->text(), "JAN VAN WYK");
    }
    // Format 2 makes the entry name free text: editable and not filled from the names.
    app.ctx->settings.EntryNameFormat = 2;
    TfrmMembers dlg(*app.ctx, NewMemberSession(*app.ctx));
    EXPECT_FALSE(dlg.edtEntryName->isReadOnly());
    dlg.edtLastName->setText("Van Wyk");
    EXPECT_EQ(dlg.edtEntryName->text(), "");
}

TEST(TfrmMembers, EditShowsTheMembersDetailsCamerasAndSalons) {
    MembersUiApp app;
    const qint64 id = app.AddMemberRow("Smith", "Anna");
    app.AddCamera(id, "NIKON", "D850", 3);
    app.AddCamera(id, "unknown", "Unknown", 2);
    app.AddCamera(id, "Canon", "EOS R5", 1);
    app.AddSalon(id, "Beta Salon", QDate(2025, 3, 1));
    app.AddSalon(id, "Alpha Salon", QDate(2025, 9, 1));
    // Salons are ordered by date before the session is built, so Beta (March) lists before Alpha
    // (September).
    app.ctx->db.salonMembers.SetOrder("SalDate", SortDirection::Ascending);
    app.ctx->db.members.Locate({{"MemberID", id}});
    const MemberDialogSession session = EditMemberSession(*app.ctx);
    app.ctx->db.salonMembers.SetFilter(Predicate::Eq("MemberID", id));

    TfrmMembers dlg(*app.ctx, session);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "View/Edit Member");
    EXPECT_EQ(dlg.lblMemberNo->text(), QString::number(id));
    EXPECT_TRUE(dlg.pnlDetail->isVisible());
    EXPECT_EQ(dlg.cmbRating->currentText(), "Master");
    EXPECT_TRUE(dlg.chkMembershipPD->isChecked());
    EXPECT_EQ(dlg.dtMemShipDatePaid->date(), QDate(2015, 1, 1)); // stored 2010, shown from 2015
    EXPECT_EQ(dlg.edtSalonAcc->text(), "7");
    EXPECT_EQ(dlg.cmbLastEntryYear->currentText(), "2026");
    // The last-entry month is shown but locked.
    EXPECT_FALSE(dlg.cmbLastEntryMonth->isEnabled());
    EXPECT_EQ(dlg.edtEntryName->text(), "smith anna");
    // Cameras are listed by make as Canon, NIKON, UNKNOWN, with the unknown make and model shown
    // in capitals.
    EXPECT_EQ(Column(dlg.lstCameras, 0), QStringList({"Canon", "NIKON", "UNKNOWN"}));
    EXPECT_EQ(Column(dlg.lstCameras, 1), QStringList({"EOS R5", "D850", "UNKNOWN"}));
    EXPECT_EQ(Column(dlg.lstSalons, 1), QStringList({"Beta Salon", "Alpha Salon"}));
    // The Date header starts bold as the sorted column.
    EXPECT_TRUE(dlg.lstSalons->headerItem()->font(0).bold());

    // Salon Name: ascending, then descending; Date again starts ascending.
    Q_EMIT dlg.lstSalons->header()->sectionClicked(1);
    EXPECT_EQ(Column(dlg.lstSalons, 1), QStringList({"Alpha Salon", "Beta Salon"}));
    EXPECT_TRUE(dlg.lstSalons->headerItem()->font(1).bold());
    EXPECT_FALSE(dlg.lstSalons->headerItem()->font(0).bold());
    // A second click on the same column reverses the order.
    Q_EMIT dlg.lstSalons->header()->sectionClicked(1);
    EXPECT_EQ(Column(dlg.lstSalons, 1), QStringList({"Beta Salon", "Alpha Salon"}));
    EXPECT_EQ(dlg.lstSalons->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Switching to Date starts again at ascending, so March's Beta comes first.
    Q_EMIT dlg.lstSalons->header()->sectionClicked(0);
    EXPECT_EQ(Column(dlg.lstSalons, 1), QStringList({"Beta Salon", "Alpha Salon"}));
    EXPECT_EQ(dlg.lstSalons->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    Snapshot(dlg, "member-edit");

    // Only the letter case of her own name changes: accepted after the question.
    dlg.edtFirstName->setText("ANNA");
    app.ui.Answer(MsgButton::Yes);
    dlg.btnOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(app.ui.LastMessage(), "Are you sure you want to update the member data for ANNA Smith?");
}

TEST(TfrmMembers, PageActionsOpenTheDialogModallyAndSave) {
    MembersUiApp app;
    app.ctx->db.members.SetOrder("LastName;FirstName", SortDirection::Ascending);
    // Fills the open dialog once it runs modally, pressing OK twice: the first is refused.
    auto fill = [&](const std::function<void(TfrmMembers&)>& typing) {
        // typing is copied into the timer lambda, because fill's reference parameter is gone by
        // the time the timer fires inside the modal loop. Clearing the last name first makes the
        // first OK fail.
        QTimer::singleShot(0, [&, typing] {
            auto* dlg = qobject_cast<TfrmMembers*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            dlg->edtLastName->clear();
            dlg->btnOK->click();
            EXPECT_TRUE(dlg->isVisible());
            typing(*dlg);
            dlg->btnOK->click();
        });
    };
    fill([](TfrmMembers& d) {
        d.edtLastName->setText("Smith");
        d.edtFirstName->setText("Anna");
    });
    int refreshed = 0;
    MemberListHooks hooks;
    hooks.refreshMemberList = [&] { ++refreshed; };
    // Opens the dialog, saves on the accepted OK and calls refreshMemberList once.
    ASSERT_TRUE(btnAddMemClick(*app.ctx, nullptr, hooks));
    EXPECT_TRUE(app.ui.Saw("Please capture a Last Name."));
    EXPECT_EQ(app.ctx->db.members.AsString("EntryName"), "smith anna");
    EXPECT_EQ(refreshed, 1);

    fill([](TfrmMembers& d) { d.edtLastName->setText("Smith-Brown"); });
    app.ui.Answer(MsgButton::Yes); // the refused first OK asks too
    app.ui.Answer(MsgButton::Yes);
    ASSERT_TRUE(btnEditMemClick(*app.ctx, nullptr, hooks));
    EXPECT_EQ(app.ctx->db.members.AsString("LastName"), "Smith-Brown");
    // Reloading the saved file shows that the edit reached the file, not only the in-memory table.
    Table saved("Members");
    saved.Load(TablePath(*app.ctx, TableId::Members));
    // The entry name was rebuilt from the new last name.
    EXPECT_EQ(saved.AsString("EntryName"), "smith-brown anna");
}

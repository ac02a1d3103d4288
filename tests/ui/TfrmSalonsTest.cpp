/*
 * Tests the salon add/edit dialog against a club with two members and one salon, in which only
 * O'Brien has a result so far. The fixture builds a SalonForm for editing that salon. Each test
 * adjusts the form, constructs the dialog from it and checks the widget state. Answers queued on
 * the test UI beforehand serve the prompts the dialog raises when a member is added.
 */
#include "ui/dialogs/TfrmSalons.h"

#include "admin/SalonRecords.h"
#include "core/LoadDataSets.h"
#include "db/TableDefs.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

struct SalonApp : TestApp {
    SalonApp() {
        // Queues an Ok answer for the test UI's next message prompt.
        ui.Answer(MsgButton::Ok);
        LoadDataSets(*ctx);
        smith = SeedMember(ctx->db.members, {.last = "Smith", .first = "John", .salonAcc = 5});
        obrien = SeedMember(ctx->db.members, {.last = "O'Brien", .first = "Tom"});
        ctx->db.members.Save(TablePath(*ctx, TableId::Members));
        paris = AppendSalon(*ctx, "Paris Salon", QDate(2026, 2, 28));
        // Giving only O'Brien a result puts him in the results tree and leaves Smith in the
        // available list, as the second test expects.
        AddSalonResult(*ctx, paris, obrien, 2, 1);
        // Empties the record of shown messages so that tests see only the messages their own
        // actions raise.
        ui.shown.clear();
    }

    SalonForm Editing() const {
        SalonForm f;
        f.title = "View/Edit Salon";
        f.editing = true;
        f.salonId = paris;
        f.initialName = f.name = "Paris Salon";
        f.day = 28;
        f.month = 2;
        f.year = 2026;
        // The year list is built from a date after the salon's own date.
        f.years = SalonYears(QDate(2026, 3, 15));
        return f;
    }

    // These stay zero until the constructor seeds the members and the salon.
    qint64 smith = 0, obrien = 0, paris = 0;
};

// Saves a picture of the dialog when ARVELLE_SHOT_DIR names a folder.
void Shot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("ARVELLE_SHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(dir + "/" + name + ".png");
}

TEST(TfrmSalons, ANewSalonHasNoResultsToChange) {
    SalonApp app;
    SalonForm f = app.Editing();
    f.editing = false;
    f.title = "Add Salon";
    TfrmSalons dlg(*app.ctx, f);
    int nameSize = 0;
    // The limit comes from the SalName field definition, so the test follows the schema if that
    // size changes.
    for (const FieldDef& d : TableFields(TableId::Salons))
        if (d.name == "SalName")
            nameSize = d.size;
    EXPECT_EQ(dlg.edtName->maxLength(), nameSize);
    EXPECT_EQ(dlg.windowTitle(), "Add Salon");
    EXPECT_FALSE(dlg.lstResults->isEnabled());
    EXPECT_EQ(dlg.lstResults->topLevelItemCount(), 0);
    EXPECT_FALSE(dlg.btnAddMember->isEnabled());
    EXPECT_FALSE(dlg.btnDeleteMember->isEnabled());
}

TEST(TfrmSalons, ResultsChangedInTheDialogCanOnlyBeClosed) {
    SalonApp app;
    TfrmSalons dlg(*app.ctx, app.Editing());
    ASSERT_EQ(dlg.lstResults->topLevelItemCount(), 1);
    EXPECT_EQ(dlg.lstResults->topLevelItem(0)->text(0), "O'Brien, Tom");
    ASSERT_EQ(dlg.lstAvailable->count(), 1);
    EXPECT_EQ(dlg.lstAvailable->item(0)->text(), "Smith, John");
    EXPECT_TRUE(dlg.btnDeleteMember->isEnabled());

    // Two answers are queued, in the order the Add button's prompts ask for them.
    app.ui.Input("3");
    app.ui.Input("1");
    dlg.btnAddMember->click();
    EXPECT_EQ(dlg.lstResults->topLevelItemCount(), 2);
    EXPECT_EQ(dlg.lstAvailable->count(), 0);
    EXPECT_FALSE(dlg.btnAddMember->isEnabled());
    // Once results have changed, OK is hidden and Cancel turns into Close, both caption and
    // tooltip.
    EXPECT_TRUE(dlg.btnOK->isHidden());
    EXPECT_EQ(dlg.btnCancel->text(), "Close");
    EXPECT_EQ(dlg.btnCancel->toolTip(), "Close");
    Shot(dlg, "TfrmSalons");
}

} // namespace

/*
 * Tests the welcome dialog: each choice button ends Choose() with its own choice, and the new-club
 * form keeps itself open until its checks pass, then returns what was typed. Choose() and
 * EditNewClub() run modal loops that do not return until the dialog closes. Each test therefore
 * schedules its clicks and typing before the call, using a zero-delay timer that fires once the
 * loop is running.
 */
#include "ui/TfrmWelcome.h"
#include "support/TempWorkFolder.h"

#include <QApplication>
#include <QCommandLinkButton>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Runs `act` once the modal window is up.
void Then(std::function<void()> act) {
    // A zero-delay single shot runs on the next event-loop pass, which is inside the modal call,
    // after the dialog is up.
    QTimer::singleShot(0, std::move(act));
}

QPushButton* OkOf(TfrmWelcome& dlg) {
    return dlg.btnOK;
}
} // namespace

TEST(TfrmWelcome, EachButtonIsItsChoiceAndClosingQuits) {
    TestApp app;
    TfrmWelcome dlg(*app.ctx);
    const struct {
        QCommandLinkButton* button;
        WelcomeChoice choice;
    } cases[] = {{dlg.btnNewClub, WelcomeChoice::NewClub},
                 {dlg.btnOpenFolder, WelcomeChoice::OpenFolder},
                 {dlg.btnDemo, WelcomeChoice::Demo},
                 {nullptr, WelcomeChoice::Quit}};
    for (const auto& c : cases) {
        // The null-button case closes with reject(), which Choose() reports as Quit.
        Then([&] { c.button ? c.button->click() : dlg.reject(); });
        EXPECT_EQ(dlg.Choose(), c.choice);
    }
}

TEST(TfrmWelcome, TheFormStaysOpenUntilItsChecksPassAndReturnsWhatWasTyped) {
    TestApp app;
    TfrmWelcome dlg(*app.ctx);
    NewClubForm form = NewClubFormFor(*app.ctx);
    Then([&] { dlg.btnNewClub->click(); });
    ASSERT_EQ(dlg.Choose(), WelcomeChoice::NewClub);
    Then([&] {
        EXPECT_EQ(dlg.grdCategories->rowCount(), form.categories.size());
        EXPECT_TRUE(dlg.lblSubject->text().contains("March 2026")) << dlg.lblSubject->text().toStdString();
        // OK with no club name keeps the form open and shows the message checked after the call
        // returns.
        OkOf(dlg)->click(); // no name yet
        EXPECT_TRUE(dlg.isVisible());
        dlg.edtClubName->setText("Riverside Camera Club");
        // Grid row 2, column 0 is the category's use check box, and row 1, column 2 is its hotkey;
        // they map to categories[2].use and categories[1].hotkey.
        dlg.grdCategories->item(2, 0)->setCheckState(Qt::Unchecked);
        dlg.grdCategories->item(1, 2)->setText("t");
        dlg.edtSubject->setText("Doors");
        // Enter in the subject box is OK, after a choice button opened the form.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dlg.edtSubject, &enter);
    });
    // True means OK was accepted and the form's fields now hold the typed values.
    ASSERT_TRUE(dlg.EditNewClub(form));
    EXPECT_EQ(app.ui.Messages(), QStringList{"Please capture the Club's Name."});
    EXPECT_EQ(form.clubName, "Riverside Camera Club");
    EXPECT_FALSE(form.categories[2].use);
    EXPECT_EQ(form.categories[1].hotkey, "t");
    EXPECT_EQ(form.subject, "Doors");

    // Back leaves the form as it was.
    NewClubForm untouched = NewClubFormFor(*app.ctx);
    // Rejecting returns false and writes nothing into the form, so the club name stays empty.
    Then([&] { dlg.reject(); });
    EXPECT_FALSE(dlg.EditNewClub(untouched));
    EXPECT_TRUE(untouched.clubName.isEmpty());
}

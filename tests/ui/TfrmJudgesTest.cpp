/*
 * Checks the judges dialog on a JudgePanel in both scoring modes. With scores averaged, a weight
 * column is shown and the weights must total 100. With scores added, the weights are hidden and
 * any total is accepted. The panel changes only when OK is accepted.
 */
#include "ui/dialogs/TfrmJudges.h"
#include "core/JudgePanel.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
void Typed(QWidget* w, const QString& text) {
    for (QChar c : text) {
        // Sends each character as a key press, so the weight boxes' digit and length limits apply.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}
} // namespace

TEST(TfrmJudges, RowsWeightsAndTotal) {
    JudgePanel panel;
    panel.Judges = {"Ann", "Bob", "Cy"};
    panel.JudgeWeights = {50, 40, 10};
    ScriptedUi ui;
    TfrmJudges dlg(panel, false, ui);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Judges (Scores averaged)");
    // The count box starts at the panel's judge count, so three names show three rows.
    EXPECT_EQ(dlg.cmbJudgeCnt->currentText(), "3");
    EXPECT_TRUE(dlg.edtJ[2]->isVisible());
    EXPECT_FALSE(dlg.edtJ[3]->isVisible());
    EXPECT_TRUE(dlg.edtW[0]->isVisible());
    EXPECT_EQ(dlg.lblPerc->text(), "100");
    EXPECT_FALSE(dlg.lblPerc->font().bold());

    // Down to two judges: the total no longer makes 100 and is shown bold red; OK is refused.
    dlg.cmbJudgeCnt->setCurrentIndex(1);
    EXPECT_FALSE(dlg.edtJ[2]->isVisible());
    EXPECT_EQ(dlg.lblPerc->text(), "90");
    EXPECT_TRUE(dlg.lblPerc->font().bold());
    EXPECT_EQ(dlg.lblPerc->palette().color(QPalette::WindowText), QColor(Qt::red));
    dlg.btnOK->click();
    EXPECT_EQ(ui.LastMessage(), "The total of the weights of the judges must be equal to 100.");
    // The refused OK leaves the panel at three judges.
    EXPECT_EQ(panel.Count(), 3);

    // Split shares 100 evenly between the shown judges, so two judges get 50 each.
    dlg.btnSplit->click();
    EXPECT_EQ(dlg.edtW[0]->text(), "50");
    EXPECT_EQ(dlg.lblPerc->text(), "100");
    dlg.btnOK->click();
    EXPECT_EQ(panel.Judges, QStringList({"Ann", "Bob"}));
    EXPECT_EQ(panel.JudgeWeights, QList<int>({50, 50}));

    // One judge: no weight column, split button or total.
    dlg.cmbJudgeCnt->setCurrentIndex(0);
    EXPECT_FALSE(dlg.edtW[0]->isVisible());
    EXPECT_FALSE(dlg.btnSplit->isVisible());
    EXPECT_FALSE(dlg.lblPerc->isVisible());
}

TEST(TfrmJudges, AddingModeHidesWeightsAndAcceptsAnyTotal) {
    JudgePanel panel;
    ScriptedUi ui;
    TfrmJudges dlg(panel, true, ui);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Judges (Scores added)");
    dlg.cmbJudgeCnt->setCurrentIndex(1);
    EXPECT_FALSE(dlg.edtW[1]->isVisible());
    dlg.edtJ[0]->setText("Ann");
    dlg.btnOK->click();
    EXPECT_EQ(ui.LastMessage(), "Please enter a Name for Judge 2.");
    // Passes with focus on judge 2's name or with no focus widget at all.
    EXPECT_TRUE(dlg.edtJ[1]->hasFocus() || !QApplication::focusWidget());
    dlg.edtJ[1]->setText(" Bob ");
    dlg.btnOK->click();
    // Bob's surrounding spaces are trimmed before the name is saved.
    EXPECT_EQ(panel.Judges, QStringList({"Ann", "Bob"}));
    // Weight fields take digits only: judge 1 up to three, the others two.
    dlg.edtW[0]->setText("");
    Typed(dlg.edtW[0], "1a000");
    EXPECT_EQ(dlg.edtW[0]->text(), "100");
    dlg.edtW[1]->setText("");
    Typed(dlg.edtW[1], "123");
    EXPECT_EQ(dlg.edtW[1]->text(), "12");
}

// The reports tab's group, the member position options window and "View Stats" on the viewer.
#include "core/CreateTables.h"
#include "core/ListFilters.h"
#include "reports/CompetitionReports.h"
#include "support/CompetitionYearSeed.h"
#include "support/TempWorkFolder.h"
#include "ui/dialogs/TfrmReport.h"
#include "ui/main/EntriesPage.h"
#include "ui/main/ReportsGroup.h"
#include "ui/main/TfrmMain.h"
#include "ui/main/ViewingPanel.h"
#include "ui/viewer/TfrmFullScreen.h"
#include "ui/viewer/TfrmScore.h"
#include "viewer/FullScreenViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Seeds a competition year, sets the month filter and a yearly start month of 4, then builds the
// main window, viewer, score window and viewing panel; the panel comes last because
// AddViewingPanel takes the main window and the viewer.
struct ReportsApp : TestApp {
    ReportsApp() {
        CompetitionYearSeed{}.Seed(*ctx);
        ctx->state.entryFilter.month = QDate(2026, 3, 1);
        ctx->settings.YearlyStartMonth = 4;
        main = std::make_unique<TfrmMain>(*ctx, nullptr);
        main->entriesPage()->AttachTables();
        main->centralWidget()->setEnabled(true);
        screen = std::make_unique<TfrmFullScreen>(*ctx);
        score = std::make_unique<TfrmScore>(*ctx);
        panel = AddViewingPanel(*ctx, *main, *screen);
        ApplyEntryDateFilter(*ctx);
    }
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<TfrmFullScreen> screen;
    std::unique_ptr<TfrmScore> score;
    ViewingPanel* panel = nullptr;
};

TEST(ReportsUi, ReportPickerSwitchesTheExclusionsAndCaption) {
    ReportsApp app;
    auto* group = app.main->findChild<ReportsGroup*>(QStringLiteral("grpReports"));
    ASSERT_NE(group, nullptr);
    // No report is picked at first (-1); index 2 disables both category exclusions and turns the
    // button into an options button, and index 0 restores it. The & shortcut marker is removed
    // before captions are compared.
    EXPECT_EQ(group->cmbReports->currentIndex(), -1);
    group->cmbReports->setCurrentIndex(2);
    EXPECT_FALSE(group->chkExcludeCatsNoScore->isEnabled());
    EXPECT_FALSE(group->chkExcludeCatsAnon->isEnabled());
    EXPECT_EQ(group->btnGenerateReport->text().remove(QLatin1Char('&')), QStringLiteral("Select options"));
    EXPECT_EQ(group->btnGenerateReport->toolTip(), QStringLiteral("Select report options"));
    group->cmbReports->setCurrentIndex(0);
    EXPECT_TRUE(group->chkExcludeCatsAnon->isEnabled());
    EXPECT_EQ(group->btnGenerateReport->text().remove(QLatin1Char('&')), QStringLiteral("Generate Report"));
}

TEST(ReportsUi, OptionsWindowSortsTicksAndNarrows) {
    ReportsApp app;
    // The session runs from month 4 to month 3 of the next year, twelve monthly starts matching
    // the yearly start month set by the fixture.
    MemberPosSession session(*app.ctx, QDate(2025, 4, 1), QDate(2026, 3, 1));
    TfrmReport dialog(session);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Member Position Reports"));
    EXPECT_EQ(dialog.grdReports->rowCount(), 40);
    // The total mark header starts as the sort column, bold with a down arrow; clicking Last Name
    // moves the bold to it with an up arrow, and its first two rows come in case-insensitive
    // ascending order.
    EXPECT_TRUE(dialog.pnlMem[MpTotMark]->font().bold());
    EXPECT_TRUE(dialog.pnlMem[MpTotMark]->text().endsWith(QStringLiteral("\u25BC")));
    dialog.pnlMem[MpLastName]->click();
    EXPECT_TRUE(dialog.pnlMem[MpLastName]->font().bold());
    EXPECT_FALSE(dialog.pnlMem[MpTotMark]->font().bold());
    EXPECT_TRUE(dialog.pnlMem[MpLastName]->text().endsWith(QStringLiteral("\u25B2")));
    EXPECT_LE(QString::compare(dialog.grdReports->item(0, MpLastName)->text(),
                               dialog.grdReports->item(1, MpLastName)->text(), Qt::CaseInsensitive),
              0);
    // Last Name clears Display Name; Display Name clears both names.
    dialog.chkMem[MpLastName]->click();
    EXPECT_FALSE(dialog.chkMem[MpDisplayName]->isChecked());
    dialog.chkMem[MpDisplayName]->click();
    EXPECT_FALSE(dialog.chkMem[MpLastName]->isChecked());
    // Nothing ticked: the window stays.
    for (QCheckBox* box : dialog.chkMem)
        if (box->isChecked())
            box->click();
    dialog.btnReport->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    // Choosing a category narrows the session: the summed EntryCnt becomes 120 and the grid holds
    // exactly one row per session row.
    dialog.cmbCategories->setCurrentText(QStringLiteral("Open"));
    EXPECT_EQ(session.Category(), QStringLiteral("Open"));
    double entries = 0;
    for (const MemberPosRow& row : session.Rows())
        entries += row.EntryCnt;
    EXPECT_EQ(entries, 120); // a fifth of the year's entries
    EXPECT_EQ(dialog.grdReports->rowCount(), session.Rows().size());
    // Only when the sample environment variable names a folder is the window shown and a picture
    // saved there.
    if (const char* keep = getenv("ARVELLE_REPORTS_SAMPLE")) {
        dialog.chkMem[MpDisplayName]->click();
        dialog.show();
        dialog.grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("/frmReport.png"));
    }
}

TEST(ReportsUi, ViewStatsShowsTheSheetAndStepsMonths) {
    ReportsApp app;
    // The two answers are given in the order the stats button asks its questions.
    app.ui.Answer(MsgButton::Yes); // the month is right
    app.ui.Answer(MsgButton::No);  // no trend line
    auto* button = app.panel->findChild<QPushButton*>(QStringLiteral("btnCompStats"));
    ASSERT_NE(button, nullptr);
    button->click();
    FullScreenViewer& v = *app.screen->Viewer();
    ASSERT_TRUE(v.State().ViewStatsMode);
    const QImage first = v.Picture();
    ASSERT_FALSE(first.isNull());
    // The middle of row 3 being white shows that the sheet was painted.
    EXPECT_EQ(first.pixelColor(first.width() / 2, 3), QColor(Qt::white));

    // Page Up: the month before; the wheel at the last month with entries changes nothing.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    // Page Up moves the month filter back one month and the picture is redrawn.
    QApplication::sendEvent(app.screen.get(), &up);
    EXPECT_EQ(app.ctx->state.entryFilter.month, QDate(2026, 2, 1));
    EXPECT_NE(v.Picture(), first);
    // -120 is one standard wheel notch.
    v.MouseWheel(-120); // turned back: forwards, to March
    EXPECT_EQ(app.ctx->state.entryFilter.month, QDate(2026, 3, 1));
    const QImage march = v.Picture();
    v.MouseWheel(-120); // no April: nothing to repaint
    EXPECT_EQ(app.ctx->state.entryFilter.month, QDate(2026, 3, 1));
    // An equal cacheKey means the same image is kept, not just equal pixels, so no redraw
    // happened.
    EXPECT_EQ(v.Picture().cacheKey(), march.cacheKey());
    if (const char* keep = getenv("ARVELLE_REPORTS_SAMPLE"))
        app.screen->grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("/viewer-stats.png"));
    // Escape leaves stats mode and clears the picture.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(app.screen.get(), &esc);
    EXPECT_FALSE(v.State().ViewStatsMode);
    EXPECT_TRUE(v.Picture().isNull());
}

} // namespace

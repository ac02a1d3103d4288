#include "ui/ViewingPanel.h"
#include "core/CreateTables.h"
#include "core/ListFilters.h"
#include "core/TablePaths.h"
#include "db/TableWalk.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"
#include "ui/Accelerators.h"
#include "ui/EntriesPage.h"
#include "ui/TfrmFullScreen.h"
#include "ui/TfrmMain.h"
#include "ui/TfrmScore.h"
#include "viewer/FullScreenViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {
// The main window with its viewing panel over a March of two entries with real pictures; the start-up
// timer never runs, so the test attaches the tables as the start-up would.
struct PanelApp : TestApp {
    PanelApp() {
        for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories,
                           TableId::Cameras, TableId::Salons, TableId::SalonMembers})
            EXPECT_TRUE(CreateTableDS(*ctx, id));
        for (const char* name : {"a.jpg", "b.jpg"})
            SeedEntry(ctx->db.entries,
                      {.file = name, .title = "T", .dir = Path(""), .jpeg = 0, .jpegSize = {40, 30}});
        for (TableId id : {TableId::Entries, TableId::Categories})
            ctx->db.Get(id).Save(TablePath(*ctx, id));
        ctx->state.entryFilter.month = QDate(2026, 3, 1);
        ctx->settings.DisplayGroupBanner = false;
        main = std::make_unique<TfrmMain>(*ctx, nullptr);
        main->entriesPage()->AttachTables();
        main->centralWidget()->setEnabled(true);
        screen = std::make_unique<TfrmFullScreen>(*ctx);
        score = std::make_unique<TfrmScore>(*ctx);
        panel = AddViewingPanel(*ctx, *main, *screen);
        ApplyEntryDateFilter(*ctx);
    }
    void Key(QWidget* to, int key, QEvent::Type type = QEvent::KeyPress) {
        QKeyEvent e(type, key, Qt::NoModifier);
        QApplication::sendEvent(to, &e);
    }
    FullScreenViewer& Viewer() { return *screen->Viewer(); }

    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<TfrmFullScreen> screen;
    std::unique_ptr<TfrmScore> score;
    ViewingPanel* panel = nullptr;
};
} // namespace

TEST(ViewingPanel, HoldsTheViewingControls) {
    PanelApp app;
    // Captions may carry accelerator marks; the words are what counts.
    for (const char* caption : {"View Entries", "Blank Screen", "Filter Entries", "Judge set-up"}) {
        const QList<QPushButton*> buttons = app.panel->findChildren<QPushButton*>();
        EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(), [&](QPushButton* b) {
            return QString(b->text()).remove(QLatin1Char('&')) == caption;
        })) << caption;
    }
    QSet<QChar> letters;
    for (QPushButton* b : app.main->entriesPage()->findChildren<QPushButton*>()) {
        // A caption whose letters are all in use on the page goes without.
        const QChar c = MnemonicOf(b->text());
        if (c.isNull())
            continue;
        EXPECT_FALSE(letters.contains(c)) << b->text().toStdString() << " shares its letter on the page";
        letters.insert(c);
    }
    EXPECT_FALSE(app.panel->chkPresentationMode->isChecked()) << "off at start";
    EXPECT_EQ(app.panel->cmbViewEntries->itemText(0), "<All (Month)>");
    EXPECT_EQ(app.panel->cmbViewEntries->itemText(app.panel->cmbViewEntries->count() - 1), "<Winners>");
}

TEST(ViewingPanel, ViewingDisablesTheOtherPagesUntilTheViewerCloses) {
    PanelApp app;
    app.panel->cmbViewEntries->setCurrentText("<All (Filtered)>");
    app.panel->chkPresentationMode->setChecked(true);
    app.panel->btnViewEntries->click();
    EXPECT_TRUE(app.screen->isVisible());
    EXPECT_TRUE(app.Viewer().presentationMode);
    EXPECT_FALSE(app.main->pcMain()->isTabEnabled(0));
    EXPECT_EQ(app.main->entriesPage()->findChild<QLabel*>("lblEntryCount")->text(), "1 of 2");
    app.Key(app.screen.get(), Qt::Key_PageDown);
    EXPECT_EQ(app.main->entriesPage()->findChild<QLabel*>("lblEntryCount")->text(), "2 of 2");
    const QSize shown = app.Viewer().Picture().size();
    EXPECT_TRUE(shown.width() == app.screen->width() || shown.height() == app.screen->height())
        << "stretched to the display: " << shown.width() << "x" << shown.height();
    app.Key(app.screen.get(), Qt::Key_Escape);
    app.Key(app.screen.get(), Qt::Key_Escape);
    EXPECT_FALSE(app.screen->isVisible());
    EXPECT_TRUE(app.main->pcMain()->isTabEnabled(0));
    EXPECT_EQ(app.main->entriesPage()->findChild<QLabel*>("lblEntryCount")->text(), "Count: 2");
}

TEST(ViewingPanel, MainWindowKeysReachTheViewerOnlyWhileItPreviewsThem) {
    PanelApp app;
    auto* grid = app.main->entriesPage()->findChild<QTableView*>("grdEntries");
    app.Key(grid, Qt::Key_Control);
    EXPECT_FALSE(app.Viewer().State().CtrlKeyDown) << "no key preview";
    app.panel->SetKeyPreview(true);
    app.Key(grid, Qt::Key_Control);
    EXPECT_TRUE(app.Viewer().State().CtrlKeyDown);
    app.Key(grid, Qt::Key_Control, QEvent::KeyRelease);
    EXPECT_FALSE(app.Viewer().State().CtrlKeyDown);
    app.panel->SetKeyPreview(false);
    app.Key(app.score.get(), Qt::Key_Control);
    EXPECT_TRUE(app.Viewer().State().CtrlKeyDown) << "the score window always passes its keys on";
}

TEST(ViewingPanel, CalcWinnersLeavesTheBattleSetInTheList) {
    PanelApp app;
    // a and b tie on 27, c has 20: the battle for position 1 is a and b.
    {
        Table& e = app.ctx->db.entries;
        TableWalk walk(e);
        e.ClearFilter();
        for (int row = 0; row < e.RecordCount(); ++row) {
            e.MoveTo(row);
            e.Edit();
            e.SetValue("Mark", 27);
            e.Post();
        }
        SeedEntry(e, {.file = "c.jpg",
                      .title = "T",
                      .dir = app.Path(""),
                      .mark = 20,
                      .jpeg = 2,
                      .jpegSize = {40, 30}});
    }
    app.ctx->db.entries.Save(TablePath(*app.ctx, TableId::Entries));
    app.main->entriesPage()->Refresh();
    auto* count = app.main->entriesPage()->findChild<QLabel*>("lblEntryCount");
    EXPECT_EQ(count->text(), "Count: 3");

    auto* winners = app.main->findChild<QPushButton*>("btnWinners");
    ASSERT_NE(winners, nullptr);
    winners->click();
    EXPECT_EQ(app.ctx->db.entries.RecordCount(), 2);
    EXPECT_EQ(count->text(), "Count: 2");
    app.screen->CloseWindow();
}

#include "ui/ViewingPanel.h"
#include "core/CreateTables.h"
#include "core/ListFilters.h"
#include "core/SettingsFile.h"
#include "core/TablePaths.h"
#include "db/TableWalk.h"
#include "scoring/AwardDefaults.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"
#include "ui/Accelerators.h"
#include "ui/AppSettingsPage.h"
#include "ui/EntriesPage.h"
#include "ui/TfrmFullScreen.h"
#include "ui/TfrmMain.h"
#include "ui/TfrmScore.h"
#include "viewer/FullScreenViewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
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

// The count shows once on the entries page, whatever the viewer did to it.
TEST(ViewingPanel, TheCountShowsOnceOnTheEntriesPage) {
    PanelApp app;
    app.panel->btnViewEntries->click();
    app.Key(app.screen.get(), Qt::Key_Escape);
    app.Key(app.screen.get(), Qt::Key_Escape);
    ASSERT_FALSE(app.screen->isVisible());
    int shown = 0;
    for (const QLabel* label : app.main->entriesPage()->findChildren<QLabel*>())
        shown += label->text() == QLatin1String("Count: 2");
    EXPECT_EQ(shown, 1);
}

// Numpad minus and plus during a slideshow change the static time on the settings page too, so that a
// later "Save Settings" keeps the new time instead of writing the old one back.
TEST(ViewingPanel, SlideshowTimingKeysReachTheSettingsPage) {
    PanelApp app;
    app.ctx->settings.SlideShowStaticTime = 2000;
    app.main->appSettingsPage()->FillFromSettings();
    app.panel->btnViewEntries->click();
    app.Viewer().SetSlideShowMode(true);
    app.Viewer().ScreenKeyDown(Qt::Key_Minus, Qt::KeypadModifier);
    app.Viewer().ScreenKeyDown(Qt::Key_Minus, Qt::KeypadModifier);
    app.Viewer().ScreenKeyDown(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(app.ctx->settings.SlideShowStaticTime, 1500);
    EXPECT_EQ(app.main->appSettingsPage()->valSlideShowStaticTime->value(), 1500);
    app.Viewer().SetSlideShowMode(false);
    app.main->appSettingsPage()->btnSaveSettingsClick();
    EXPECT_EQ(app.ctx->settings.SlideShowStaticTime, 1500);
    QFile ini(SettingsFilePath(*app.ctx));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(ini.readAll()).contains("SlideShowStaticTime=1500"));
}

// Where the score window is shown is remembered for the next start, even when it was never dragged.
TEST(ViewingPanel, ScoreWindowPositionIsRememberedOnceShown) {
    PanelApp app;
    ASSERT_EQ(app.ctx->settings.ScoreFormLastXPos, -1);
    QImage panel(80, 40, QImage::Format_RGB32);
    panel.fill(Qt::gray);
    app.score->ShowPanel(panel);
    EXPECT_EQ(app.ctx->settings.ScoreFormLastXPos, app.score->x());
    EXPECT_EQ(app.ctx->settings.ScoreFormLastYPos, app.score->y());
    EXPECT_GE(app.ctx->settings.ScoreFormLastXPos, 0);
    app.score->HidePanel();
}

// The Award column holds every award name from the start, before the first one is given.
TEST(ViewingPanel, AwardColumnHoldsEveryAwardName) {
    PanelApp app;
    auto* grid = app.main->entriesPage()->findChild<QTableView*>("grdEntries");
    ASSERT_TRUE(grid);
    int column = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == "Award")
            column = c;
    ASSERT_GE(column, 0);
    app.ctx->awards.AwardStrings = DefaultAwardStrings();
    app.main->entriesPage()->FitColumns();
    ASSERT_TRUE(app.ctx->awards.AwardStrings.contains("Bronze"));
    const QFontMetrics fm(grid->font());
    // The cell's text margins, as the view's own style draws them.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (const QString& award : app.ctx->awards.AwardStrings)
        EXPECT_GE(grid->columnWidth(column), fm.horizontalAdvance(award) + margins) << award.toStdString();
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
    // The button is on the entries page, which is the page showing when it is clicked.
    app.main->pcMain()->setCurrentWidget(app.main->entriesPage());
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

/*
 * Checks that every tab of the fully built main window fits the default size, the smallest allowed
 * size and a small laptop screen. It also checks that no button is clipped, squeezed or
 * overlapping. WholeWindow creates and saves empty tables, attaches every list and settings page,
 * and adds the viewing panel, so every page's layout holds the controls it adds. The test switches
 * to each page, lets events settle after each resize, and hands the current page to
 * ExpectButtonsWholeAndApart.
 */
#include "core/CreateTables.h"
#include "core/TablePaths.h"
#include "core/WindowPlacement.h"
#include "support/TempWorkFolder.h"
#include "ui/main/EntriesPage.h"
#include "ui/main/MembersPage.h"
#include "ui/main/TfrmMain.h"
#include "ui/main/ViewingPanel.h"
#include "ui/settings/AppSettingsPage.h"
#include "ui/settings/EntryOptionsPage.h"
#include "ui/viewer/TfrmFullScreen.h"
#include "ui/viewer/TfrmScore.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {
// The main window as the program builds it, the viewing panel and every control it adds included.
struct WholeWindow : TestApp {
    WholeWindow() {
        for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories,
                           TableId::Cameras, TableId::Salons, TableId::SalonMembers}) {
            EXPECT_TRUE(CreateTableDS(*ctx, id));
            ctx->db.Get(id).Save(TablePath(*ctx, id));
        }
        ctx->state.entryFilter.month = QDate(2026, 3, 1);
        main = std::make_unique<TfrmMain>(*ctx, nullptr);
        main->membersPage()->AttachTables();
        main->entriesPage()->AttachTables();
        main->entryOptionsPage()->AttachTables();
        main->appSettingsPage()->AttachTables();
        main->centralWidget()->setEnabled(true);
        // AddViewingPanel takes the full-screen window, so that window must exist before the call.
        screen = std::make_unique<TfrmFullScreen>(*ctx);
        score = std::make_unique<TfrmScore>(*ctx);
        AddViewingPanel(*ctx, *main, *screen);
    }
    void Settle() {
        // A fixed 20 rounds of event processing let pending layouts and resizes take effect, since
        // there is no condition to wait on.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
    }
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<TfrmFullScreen> screen;
    std::unique_ptr<TfrmScore> score;
};

// Whatever lies outside the page or overlaps another button, unless a scrolled area shows it.
void ExpectButtonsWholeAndApart(QWidget* page, const std::string& where) {
    QList<QRect> seen;
    for (QPushButton* b : page->findChildren<QPushButton*>()) {
        // isVisibleTo(page) skips buttons hidden by any ancestor up to the page.
        if (!b->isVisibleTo(page))
            continue;
        bool scrolled = false;
        // Any scroll area between a button and the page exempts it, since it can be scrolled into
        // view.
        for (QWidget* p = b->parentWidget(); p && p != page; p = p->parentWidget())
            scrolled = scrolled || qobject_cast<QAbstractScrollArea*>(p);
        if (scrolled)
            continue;
        const QString caption = b->text();
        // The width must reach the full size hint so the caption is whole; the height only has to
        // reach the minimum hint.
        EXPECT_GE(b->width(), b->sizeHint().width()) << where << ": " << caption.toStdString();
        EXPECT_GE(b->height(), b->minimumSizeHint().height()) << where << ": " << caption.toStdString();
        // The rectangle is taken in page coordinates so buttons in different containers can be
        // compared. Each one is checked against every button seen before it.
        const QRect at(b->mapTo(page, QPoint(0, 0)), b->size());
        EXPECT_TRUE(page->rect().contains(at)) << where << ": " << caption.toStdString() << " lies outside";
        for (const QRect& other : seen)
            EXPECT_FALSE(other.intersects(at)) << where << ": " << caption.toStdString() << " overlaps";
        seen << at;
    }
}
} // namespace

TEST(MainWindowSize, EveryPageFitsTheDefaultSizeAndASmallLaptopScreen) {
    WholeWindow w;
    w.main->resize(kMainWindowSize);
    w.main->show();
    QTabWidget* pages = w.main->pcMain();
    const QSize laptop(1366, 768);
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        w.Settle();
        const std::string name = pages->tabText(i).toStdString();
        // The least size the layouts need with this page showing must fit both the default size
        // and a 1366 by 768 screen.
        const QSize least = w.main->minimumSizeHint();
        EXPECT_LE(least.width(), kMainWindowSize.width()) << name;
        EXPECT_LE(least.height(), kMainWindowSize.height()) << name;
        EXPECT_TRUE(QRect(QPoint(), laptop).contains(QRect(QPoint(), least))) << name;
        // The smallest size the window allows, the default size, and a small laptop's screen less the
        // window's frame and a panel.
        for (const QSize size : {w.main->minimumSize(), kMainWindowSize, QSize(1366 - 2, 768 - 60)}) {
            w.main->resize(size);
            w.Settle();
            // The window must take each size exactly; a size below its minimum would come back
            // larger.
            EXPECT_EQ(w.main->size(), size) << name;
            QWidget* page = pages->currentWidget();
            // A page whose rows wrap needs the height they take at this width.
            if (page->layout() && page->layout()->hasHeightForWidth())
                EXPECT_LE(page->layout()->totalHeightForWidth(page->width()), page->height()) << name;
            ExpectButtonsWholeAndApart(page, name + " at " + std::to_string(size.width()));
        }
    }
}

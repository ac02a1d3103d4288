/*
 * Tests the main window's busy state, caption, minimum size, keyboard navigation, accelerators,
 * member hints and wheel handling. Window builds a context with a fixed clock over a temporary
 * folder and seeds one member whose two phone numbers fail different checks. It then saves all
 * tables and creates the main window. Its WindowUi passes busy state and progress on to that
 * window, so BusyState in the tests acts on real widgets. The tests send events straight to
 * widgets and read back their state.
 */
#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/CreateTables.h"
#include "core/TablePaths.h"
#include "support/ClubSeed.h"
#include "support/QtPrinters.h"
#include "support/ScriptedUi.h"
#include "ui/Accelerators.h"
#include "ui/TableModel.h"
#include "ui/main/EntriesPage.h"
#include "ui/main/MainWindowInput.h"
#include "ui/main/MembersPage.h"
#include "ui/main/TfrmMain.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// The Ui port as the desktop program wires it: busy state and progress reach the main window.
class WindowUi : public ScriptedUi {
public:
    // The base class records each call; the window is told only while main is set, which is from
    // construction until the fixture's destructor clears it.
    void SetBusy(bool busy) override {
        ScriptedUi::SetBusy(busy);
        if (main)
            main->ShowBusy(busy);
    }
    void SetProgress(const QString& text) override {
        ScriptedUi::SetProgress(text);
        if (main)
            main->ShowProgress(text);
    }
    // The progress bar reaches only the window; the base class is not called for it.
    void SetProgressBar(int done, int total) override {
        if (main)
            main->ShowProgressBar(done, total);
    }
    TfrmMain* main = nullptr;
};

// The main window over one month with a member whose mobile number is a digit short.
struct Window {
    // ctx is built from dir and ui, which works because members are initialised in declaration
    // order and both are declared before ctx.
    Window() : ctx(std::make_unique<AppContext>(dir.path() + QStringLiteral("/"), ui)) {
        // The clock is fixed so that anything depending on the current time gives the same result
        // every run.
        ctx->clock.Fix(QDateTime(QDate(2026, 3, 15), QTime(20, 30, 0)));
        for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories,
                           TableId::Cameras, TableId::Salons, TableId::SalonMembers})
            EXPECT_TRUE(CreateTableDS(*ctx, id));
        // The mobile number has 9 digits and the alternate number lacks a leading 0, so each fails
        // a different check the member list test reads.
        SeedMember(ctx->db.members, {.last = "Abbot",
                                     .first = "Ann",
                                     .rating = "1",
                                     .email = "ann@example.com",
                                     .phoneCell = "082123456",
                                     .phoneAlt = "8212345678"});
        for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories,
                           TableId::Cameras, TableId::Salons, TableId::SalonMembers})
            ctx->db.Get(id).Save(TablePath(*ctx, id));
        ctx->state.entryFilter.month = QDate(2026, 3, 1);
        main = std::make_unique<TfrmMain>(*ctx, nullptr);
        // ui.main is set as soon as the window exists, so busy calls made while attaching the
        // pages reach it.
        ui.main = main.get();
        main->membersPage()->AttachTables();
        main->entriesPage()->AttachTables();
        main->centralWidget()->setEnabled(true);
    }
    ~Window() {
        // Cleared first so that destroying the window sends no calls through ui. Any override
        // cursors left over are popped so the next test starts without one.
        ui.main = nullptr;
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    QPushButton* Button(const char* name) const {
        return main->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QTemporaryDir dir;
    WindowUi ui;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<TfrmMain> main;
};

bool BusyCursor() {
    // Only a wait cursor counts as busy; any other override cursor does not.
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}
} // namespace

TEST(MainWindow, BusyStateDisablesEverythingShowsProgressAndRestoresOnEveryWayOut) {
    Window w;
    w.main->pcMain()->setCurrentIndex(1);
    QPushButton* clearVotes = w.Button("btnClearVotes");
    ASSERT_NE(clearVotes, nullptr);
    {
        // The busy period lasts for this scope; leaving it, normally or through an exception, must
        // undo everything.
        BusyState busy(w.ui);
        EXPECT_FALSE(clearVotes->isEnabled());
        EXPECT_FALSE(w.main->entriesPage()->findChild<QTableView*>("grdEntries")->isEnabled());
        EXPECT_TRUE(BusyCursor());
        // Progress text goes both to the entries page's count label and to the window's progress
        // label. The numbers 40 and 150 set the bar's value and maximum.
        busy.Progress("Added: 40", 40, 150);
        EXPECT_EQ(w.main->entriesPage()->findChild<QLabel*>("lblEntryCount")->text(), "Added: 40");
        EXPECT_EQ(w.main->lblProgress()->text(), "Added: 40");
        EXPECT_FALSE(w.main->pbProgress()->isHidden());
        EXPECT_EQ(w.main->pbProgress()->maximum(), 150);
        EXPECT_EQ(w.main->pbProgress()->value(), 40);

        // A click that slips through while the window repaints starts nothing, not even its question.
        QMetaObject::invokeMethod(clearVotes, "clicked", Q_ARG(bool, false));
        EXPECT_TRUE(w.ui.Messages().isEmpty());
        // Nor can the window be closed halfway.
        QCloseEvent close;
        // The close event is left unaccepted while busy.
        QApplication::sendEvent(w.main.get(), &close);
        EXPECT_FALSE(close.isAccepted());
    }
    EXPECT_TRUE(clearVotes->isEnabled());
    EXPECT_FALSE(BusyCursor());
    EXPECT_TRUE(w.main->pbProgress()->isHidden());
    EXPECT_TRUE(w.main->lblProgress()->text().isEmpty());

    try {
        // The exception leaves the scope early, and BusyState's destructor still restores the
        // window.
        BusyState busy(w.ui);
        throw std::runtime_error("disk full");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(clearVotes->isEnabled());
    EXPECT_FALSE(BusyCursor());

    // Once the operation is over the same click runs it.
    QMetaObject::invokeMethod(clearVotes, "clicked", Q_ARG(bool, false));
    // The single message is the clear votes question that was refused while busy.
    EXPECT_EQ(w.ui.Messages().size(), 1);
}

TEST(MainWindow, CaptionIsTheTitleAndVersionOnly) {
    Window w;
    EXPECT_EQ(w.main->windowTitle(), QStringLiteral("Arvelle ") + QStringLiteral(ARVELLE_VERSION));
}

TEST(MainWindow, NoSizeSqueezesAButtonCaption) {
    Window w;
    w.main->show();
    // Processes events for at most 50 rounds, stopping as soon as done returns true.
    const auto settle = [&w](auto done) {
        for (int i = 0; i < 50 && !done(); ++i)
            QApplication::processEvents();
    };
    // A size forced from outside, with no window manager to honour the minimum, springs back.
    w.main->windowHandle()->resize(600, 400);
    settle([&w] {
        return w.main->width() >= w.main->minimumWidth() && w.main->height() >= w.main->minimumHeight();
    });
    EXPECT_GE(w.main->width(), w.main->minimumWidth());
    EXPECT_GE(w.main->height(), w.main->minimumHeight());

    // At the smallest size every page shows each of its buttons whole and inside the page.
    w.main->resize(w.main->minimumSize());
    QTabWidget* pages = w.main->pcMain();
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QWidget* page = pages->currentWidget();
        settle([page] { return page->isVisible(); });
        QApplication::processEvents();
        for (QPushButton* b : page->findChildren<QPushButton*>()) {
            if (!b->isVisibleTo(page))
                continue;
            // Every button must be at least its hinted width. Only buttons outside a scroll area
            // also have to end within the page's right edge.
            EXPECT_GE(b->width(), b->sizeHint().width()) << "page " << i << ": " << b->text().toStdString();
            // Buttons inside a scrolled area may lie beyond its view; the others must fit the page.
            bool scrolled = false;
            for (QWidget* p = b->parentWidget(); p && p != page; p = p->parentWidget())
                scrolled = scrolled || qobject_cast<QAbstractScrollArea*>(p);
            if (!scrolled)
                EXPECT_LE(b->mapTo(page, QPoint(b->width(), 0)).x(), page->width())
                    << "page " << i << ": " << b->text().toStdString();
        }
    }
}

TEST(MainWindow, TabLeavesTheGridsAndCtrlTabSwitchesPages) {
    Window w;
    // Every item view on every page must leave Tab for moving the focus.
    const QList<QAbstractItemView*> grids = w.main->findChildren<QAbstractItemView*>();
    ASSERT_FALSE(grids.isEmpty());
    for (QAbstractItemView* grid : grids)
        EXPECT_FALSE(grid->tabKeyNavigation()) << grid->objectName().toStdString();

    QTabWidget* pages = w.main->pcMain();
    QTableView* grid = w.main->membersPage()->grdMembers;
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int page;
    };
    // The cases run in sequence, each starting from the page the one before left. Ctrl+Tab and
    // Ctrl+PageDown go forward, while Ctrl+Shift+Backtab and Ctrl+PageUp go back. PageUp from page
    // 0 wraps to 4 and Ctrl+Tab from 4 wraps to 0, so there are five pages.
    const Case cases[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 2},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::Key_PageUp, Qt::ControlModifier, 0},
        {Qt::Key_PageUp, Qt::ControlModifier, 4}, // wraps round
        {Qt::Key_Tab, Qt::ControlModifier, 0},
        {Qt::Key_Tab, Qt::NoModifier, 0}, // plain Tab moves the focus, not the page
        {Qt::Key_PageDown, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        // On page 0 the key goes to the member grid, which has to pass Ctrl+Tab on; on the other
        // pages it goes to the page itself.
        QApplication::sendEvent(
            pages->currentIndex() == 0 ? static_cast<QWidget*>(grid) : pages->currentWidget(), &press);
        EXPECT_EQ(pages->currentIndex(), c.page) << c.key;
    }
}

TEST(MainWindow, EveryButtonAndTabHasItsOwnAcceleratorWithinAPage) {
    Window w;
    QTabWidget* pages = w.main->pcMain();
    QSet<QChar> tabs;
    for (int i = 0; i < pages->count(); ++i) {
        // Every tab needs a mnemonic, and no two tabs may share one. Each page's buttons then
        // start with the tab letters already taken.
        const QChar c = MnemonicOf(pages->tabText(i));
        EXPECT_FALSE(c.isNull()) << pages->tabText(i).toStdString();
        EXPECT_FALSE(tabs.contains(c)) << pages->tabText(i).toStdString();
        tabs.insert(c);
    }
    for (int i = 0; i < pages->count(); ++i) {
        QSet<QChar> used = tabs;
        QList<QPushButton*> without;
        for (QPushButton* b : pages->widget(i)->findChildren<QPushButton*>()) {
            const QChar c = MnemonicOf(b->text());
            // Buttons without a mnemonic are checked only after all the page's other buttons have
            // claimed their letters.
            if (c.isNull()) {
                without << b;
                continue;
            }
            EXPECT_FALSE(used.contains(c)) << "page " << i << ": " << b->text().toStdString();
            used.insert(c);
        }
        // A button goes without only when every letter of its caption is in use on its page (the third
        // "Font Colour" of the settings page).
        for (QPushButton* b : without) {
            // WithMnemonic runs on a copy so used stays intact. An unchanged caption shows that no
            // letter of it was free.
            QSet<QChar> probe = used;
            EXPECT_EQ(WithMnemonic(b->text(), probe), b->text())
                << "page " << i << ": " << b->text().toStdString();
        }
    }
}

TEST(Accelerators, InitialsFirstThenAnyFreeLetter) {
    // With C taken, initials come first, so "Clear Votes" gets V. A one-word caption falls back to
    // its next free letter, l. An existing & is kept even when taken, and && is a literal
    // ampersand rather than a mnemonic.
    QSet<QChar> taken{QChar('C')};
    EXPECT_EQ(WithMnemonic("Clear Votes", taken), "Clear &Votes");
    EXPECT_EQ(WithMnemonic("Clear Scores", taken), "Clear &Scores");
    EXPECT_EQ(WithMnemonic("Clear", taken), "C&lear");
    EXPECT_EQ(WithMnemonic("&Save", taken), "&Save"); // kept, even when taken
    EXPECT_EQ(WithMnemonic("Fish && Chips", taken), "&Fish && Chips");
    EXPECT_EQ(MnemonicOf("Fish && Chips"), QChar());
    QSet<QChar> full;
    for (char c : QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
        full.insert(QChar(c));
    // With every letter and digit taken there is nothing left to mark.
    EXPECT_EQ(WithMnemonic("OK", full), "OK"); // no free letter: left as it was
}

TEST(MainWindow, MemberListShowsItsColumnsAndTheHintsOfDoubtfulCells) {
    Window w;
    QTableView* grid = w.main->membersPage()->grdMembers;
    QAbstractItemModel* model = grid->model();
    QStringList captions;
    for (int c = 0; c < model->columnCount(); ++c)
        captions << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(captions, (QStringList{"Last Name", "First Name", "Email Address", "Mobile", "Phone Alt",
                                     "Star", "Pd", "Salon", "Username", "Last Entry", "Birthday"}));

    grid->resize(1200, 300);
    grid->show();
    // HintAt reads the tooltip at the centre of row 0's cell inside the viewport.
    auto hintAt = [&](int column) {
        const QRect cell = grid->visualRect(model->index(0, column));
        return HintAt(grid->viewport(), cell.center());
    };
    // Column 3 is the 9-digit mobile number and column 4 the alternate number without a leading 0.
    // Cells that pass fall back to the grid's own tooltip.
    EXPECT_EQ(hintAt(3), "Invalid number - must contain 10 digits.");
    EXPECT_EQ(hintAt(4), "Invalid number - does not start with 0.");
    EXPECT_TRUE(model->index(0, 3).data(TableModel::WarningRole).toBool());
    EXPECT_EQ(hintAt(2), "List of Members - Double-click to View/Edit"); // a good address
    EXPECT_EQ(hintAt(0), "List of Members - Double-click to View/Edit");
}

TEST(MainWindow, PickListsTakeTheWheelOnlyWhenFocused) {
    Window w;
    w.main->pcMain()->setCurrentIndex(1);
    QComboBox* month = w.main->entriesPage()->findChild<QComboBox*>("cmbEntryMonth");
    w.main->show();
    // StrongFocus takes focus from Tab and clicks but not from the wheel, so scrolling past the
    // box does not focus it.
    EXPECT_EQ(month->focusPolicy(), Qt::StrongFocus);
    ASSERT_FALSE(month->hasFocus());
    const int before = month->currentIndex();
    // One wheel notch down, sent while the box lacks focus, must leave the index unchanged and
    // stay unaccepted so the event reaches the widget beneath.
    QWheelEvent wheel(QPointF(5, 5), month->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(month, &wheel);
    EXPECT_EQ(month->currentIndex(), before);
    EXPECT_FALSE(wheel.isAccepted()); // left for the page under it
}

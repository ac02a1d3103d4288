/*
 * Builds the "Viewing" group box: a collection combo, buttons that send the chosen collection to
 * the full-screen viewer, the thumbnail view or the entries list, and a presentation-mode box. It
 * also answers the viewer host's calls: enabling tabs, the count label, display geometry, opening
 * and closing the viewer window, and the properties window. An application-wide event filter
 * passes keys and wheel turns from the overlay windows, and from the main window while keyPreview_
 * is set, on to the viewer. AddViewingPanel builds the panel, attaches it to the full-screen
 * window, adds its companion groups and puts it at the top of the entries page. Most handlers do
 * nothing while there is no viewer or the entries table is not defined.
 */
#include "ui/ViewingPanel.h"

#include "admin/CategoryLists.h"
#include "core/AppContext.h"
#include "remote/VotingWinnerDisplay.h"
#include "scoring/GetTopScorers.h"
#include "scoring/WinnerDisplay.h"
#include "ui/Accelerators.h"
#include "ui/AdditionalImagesBox.h"
#include "ui/AppSettingsPage.h"
#include "ui/CameraThumbsWatch.h"
#include "ui/EntriesPage.h"
#include "ui/EntryActionsGroup.h"
#include "ui/PhoneScoringControl.h"
#include "ui/ReportsGroup.h"
#include "ui/SlideshowControls.h"
#include "ui/StatsViewControls.h"
#include "ui/TfrmFullScreen.h"
#include "ui/TfrmMain.h"
#include "ui/TfrmProperties.h"
#include "ui/TfrmThumbs.h"
#include "ui/ThumbWinnerDisplay.h"
#include "viewer/FullScreenViewer.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QWheelEvent>

ViewingPanel::ViewingPanel(AppContext& ctx, TfrmMain& main, TfrmFullScreen& screen)
    : QGroupBox(QStringLiteral("Viewing")), ctx_(ctx), main_(main), screen_(screen) {
    setObjectName(QStringLiteral("pnlViewing"));
    auto* row = new QHBoxLayout(this);
    cmbViewEntries = new QComboBox(this);
    cmbViewEntries->setObjectName(QStringLiteral("cmbViewEntries"));
    cmbViewEntries->setToolTip(QStringLiteral("Choose a Category / Collection to view"));
    cmbViewEntries->setMinimumContentsLength(16);
    row->addWidget(cmbViewEntries);
    // Creates a named push button in the row; the object names let findChild and the accelerator
    // pass locate the buttons.
    auto button = [&](const QString& caption, const char* name, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        row->addWidget(b);
        return b;
    };
    btnViewEntries = button(QStringLiteral("View Entries"), "btnViewEntries",
                            QStringLiteral("Show the chosen collection full-screen."));
    btnBlankScreen = button(QStringLiteral("Blank Screen"), "btnBlankScreen",
                            QStringLiteral("Show a black screen on the viewing display."));
    btnTestPattern =
        button(QStringLiteral("Test Pattern"), "btnTestPattern",
               QStringLiteral("Generate an on-screen Test Pattern to help with screen / projector "
                              "alignment and calibration - the pattern is generated to the exact "
                              "screen dimensions as configured in Windows."));
    btnFilterEntries = button(QStringLiteral("Filter Entries"), "btnFilterEntries",
                              QStringLiteral("Show the chosen collection in the list of entries."));
    btnThumbnails = button(QStringLiteral("Thumbnails"), "btnThumbnails",
                           QStringLiteral("Show the chosen collection as thumbnails."));
    // The judge set-up button moves here from the entries page's action bar.
    if (auto* judges = main.entriesPage()->findChild<QPushButton*>(QStringLiteral("btnJudges")))
        row->addWidget(judges);
    chkPresentationMode = new QCheckBox(QStringLiteral("Presentation Mode"), this);
    chkPresentationMode->setObjectName(QStringLiteral("chkPresentationMode"));
    chkPresentationMode->setToolTip(
        QStringLiteral("Page Down first stores a typed score or shows the award, then moves on."));
    // The viewer copies this state on toggle, on View Entries and on a grid double-click.
    chkPresentationMode->setChecked(false);
    row->addWidget(chkPresentationMode);
    row->addStretch(1);

    connect(btnViewEntries, &QPushButton::clicked, this, &ViewingPanel::btnViewEntriesClick);
    connect(btnBlankScreen, &QPushButton::clicked, this, &ViewingPanel::btnBlankScreenClick);
    connect(btnFilterEntries, &QPushButton::clicked, this, &ViewingPanel::btnFilterEntriesClick);
    connect(btnTestPattern, &QPushButton::clicked, this, &ViewingPanel::btnTestPatternClick);
    connect(btnThumbnails, &QPushButton::clicked, this, &ViewingPanel::btnThumbnailsClick);
    // Applies the change live, but only when a viewer exists; otherwise the next View Entries or
    // double-click copies it.
    connect(chkPresentationMode, &QCheckBox::toggled, this, [this](bool on) {
        if (screen_.Viewer())
            screen_.Viewer()->presentationMode = on;
    });
    // The entries grid's activation carries the row to grdEntriesDblClick.
    connect(main.entriesPage(), &EntriesPage::EntryActivated, this, &ViewingPanel::grdEntriesDblClick);
    // An application filter sees every event of every object, including this panel's Show event,
    // which eventFilter uses to refill the combo.
    qApp->installEventFilter(this);
    properties_ = new TfrmProperties(ctx, &screen);
    // When the properties window closes, the viewer is told so it can leave its properties state.
    properties_->onClosed = [this] {
        if (FullScreenViewer* v = screen_.Viewer())
            v->PropertiesClosed();
    };
}

// The selection is kept by text. Signals are blocked so that clearing and refilling fires no index
// change. When the old text is gone, for example a deleted category, the first choice is taken.
void ViewingPanel::FillCollections() {
    const QString current = cmbViewEntries->currentText();
    QSignalBlocker block(cmbViewEntries);
    cmbViewEntries->clear();
    cmbViewEntries->addItems(ViewerCategoryChoices(ctx_));
    const int at = cmbViewEntries->findText(current);
    cmbViewEntries->setCurrentIndex(at < 0 ? 0 : at);
}

// The presentation mode is copied before viewing, so the viewer starts in the mode the checkbox
// shows.
void ViewingPanel::btnViewEntriesClick() {
    FullScreenViewer* v = screen_.Viewer();
    if (!v || !ctx_.db.entries.IsDefined())
        return;
    v->presentationMode = chkPresentationMode->isChecked();
    v->SetCollection(cmbViewEntries->currentText());
    v->ViewEntries();
}

void ViewingPanel::btnBlankScreenClick() {
    // Any test pattern is taken down before the viewer blanks.
    screen_.ShowTestPattern(false);
    if (FullScreenViewer* v = screen_.Viewer())
        v->BlankScreenMode();
}

// Blank mode comes first, so the blank screen's keys are live when the pattern appears.
void ViewingPanel::btnTestPatternClick() {
    FullScreenViewer* v = screen_.Viewer();
    if (!v)
        return;
    // The blank screen's keys apply while the pattern is up.
    v->BlankScreenMode();
    screen_.ShowTestPattern(true);
}

// The viewer applies the filter first, so that the entries page then shows its results.
void ViewingPanel::btnFilterEntriesClick() {
    FullScreenViewer* v = screen_.Viewer();
    if (!v || !ctx_.db.entries.IsDefined())
        return;
    v->SetCollection(cmbViewEntries->currentText());
    v->FilterEntries();
    main_.entriesPage()->ShowFilterResults();
}

// Only a row inside 0 to RecordCount()-1 moves the cursor; -1 leaves it where it was. A slideshow
// restarted at the cursor takes the double-click; otherwise the viewer opens at the current entry
// with the checkbox's presentation mode.
void ViewingPanel::grdEntriesDblClick(int row) {
    FullScreenViewer* v = screen_.Viewer();
    if (!v || !ctx_.db.entries.IsDefined())
        return;
    if (row >= 0 && row < ctx_.db.entries.RecordCount())
        ctx_.db.entries.MoveTo(row);
    // Ctrl + double-click belongs to the entry edit dialog; in data capture a double-click does nothing.
    if (QApplication::keyboardModifiers().testFlag(Qt::ControlModifier) || main_.StopTabChange)
        return;
    if (RestartSlideshowAtCursor(ctx_, *this, screen_))
        return;
    v->presentationMode = chkPresentationMode->isChecked();
    v->GridDoubleClick();
}

// Every tab but the entries page follows the flag. Enabling also raises and activates the main
// window, so focus returns to it when the viewer ends.
void ViewingPanel::SetControlsEnabled(bool enabled) {
    // The pages and actions that must not run while a collection is on screen; the entries page stays
    // usable so that the grid follows the viewer.
    QTabWidget* tabs = main_.pcMain();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i) != main_.entriesPage())
            tabs->setTabEnabled(i, enabled);
    }
    if (!enabled)
        return;
    main_.raise();
    main_.activateWindow();
}

void ViewingPanel::SetCountLabel(const QString& text) {
    // The entries page's count label is the one place the count shows.
    main_.entriesPage()->ShowCountText(text);
}

void ViewingPanel::ShowEntriesPage() {
    main_.pcMain()->setCurrentWidget(main_.entriesPage());
    main_.entriesPage()->ShowFilterResults();
}

void ViewingPanel::FlaggedCountChanged() {
    main_.entriesPage()->ShowFlaggedCount();
}

void ViewingPanel::JudgeChoicesChanged() {
    main_.entriesPage()->ShowJudgeChoices();
}

void ViewingPanel::SelectorReset() {
    cmbViewEntries->setCurrentIndex(0);
    main_.entriesPage()->ShowFilterResults();
}

// One rectangle per screen in QGuiApplication::screens() order, in virtual-desktop coordinates;
// MainWindowDisplay indexes this same order.
QList<QRect> ViewingPanel::Displays() const {
    QList<QRect> rects;
    for (const QScreen* s : QGuiApplication::screens())
        rects << s->geometry();
    return rects;
}

// A screen not in the list (index -1) counts as the first display.
int ViewingPanel::MainWindowDisplay() const {
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int at = int(screens.indexOf(main_.screen()));
    return at < 0 ? 0 : at;
}

void ViewingPanel::OpenViewerWindow(const QRect& bounds, bool topmost) {
    screen_.OpenOn(bounds, topmost);
}

void ViewingPanel::CloseViewerWindow() {
    screen_.CloseWindow();
}

void ViewingPanel::CalculateWinners() {
    // The viewer keeps its collection; only a battle set changes what the list shows.
    if (RunWinners() == WinnersOutcome::Battle) {
        main_.entriesPage()->ShowFilterResults();
        main_.entriesPage()->ShowEntryCount(ctx_.db.entries.RecordCount());
    }
}

// The thumbnail display lives only for this call. With phone voting on, the voting display wraps
// it, so the thumbnail view still shows the result beside the votes.
WinnersOutcome ViewingPanel::RunWinners() {
    ThumbWinnerDisplay display(screen_, *this);
    if (phoneVotes) {
        VotingWinnerDisplay voting(display, *phoneVotes);
        return btnWinnersClick(ctx_, voting);
    }
    return btnWinnersClick(ctx_, display);
}

// A second call while the window is open closes it, which makes this a toggle.
void ViewingPanel::ToggleProperties(qint64 entryId) {
    if (properties_->isVisible()) {
        properties_->close();
        return;
    }
    // A missing file or unreadable metadata opens nothing.
    if (!properties_->ShowFor(entryId, &screen_) && screen_.Viewer())
        screen_.Viewer()->PropertiesClosed();
}

void ViewingPanel::CloseProperties() {
    properties_->close();
}

// The current view is closed before the confirmation, and the collection is set on the viewer only
// after it is confirmed.
void ViewingPanel::btnThumbnailsClick() {
    FullScreenViewer* v = screen_.Viewer();
    if (!v || !ctx_.db.entries.IsDefined())
        return;
    v->CloseCurrView();
    const QString selector = cmbViewEntries->currentText();
    if (!ConfirmThumbnails(ctx_, selector))
        return;
    v->SetCollection(selector);
    screen_.Thumbs()->ShowThumbs(selector);
}

void ViewingPanel::StopLoadingThumbs() {
    screen_.Thumbs()->StopLoading();
}

void ViewingPanel::FreeThumbs() {
    if (screen_.Thumbs())
        screen_.Thumbs()->FreeThumbs();
}

void ViewingPanel::ThumbsKey(int key) {
    screen_.Thumbs()->Key(key);
}

// stepMs is passed straight to StepSlideshowStaticTime, which changes
// ctx_.settings.SlideShowStaticTime.
void ViewingPanel::SlideshowStaticTime(int stepMs) {
    StepSlideshowStaticTime(ctx_, stepMs);
    // The settings page shows the new time, so that a later "Save Settings" keeps it.
    if (AppSettingsPage* page = main_.appSettingsPage())
        page->valSlideShowStaticTime->setValue(ctx_.settings.SlideShowStaticTime);
}

void ViewingPanel::ThumbsWheel(int delta) {
    screen_.Thumbs()->Wheel(delta);
}

// Returning false lets an event go on as usual; returning true consumes it. Only key presses, key
// releases and wheel turns on widgets are taken, and only while a viewer exists. They must come
// from a window named frmTitleAward or frmScore, or from the main window while keyPreview_ is set.
bool ViewingPanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (watched == this && t == QEvent::Show) {
        FillCollections(); // categories may have changed meanwhile
        return false;
    }
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::Wheel)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    FullScreenViewer* v = screen_.Viewer();
    if (!widget || !v)
        return false;
    // The event is taken where it is first delivered (the focus widget), so it never reaches the
    // window's own controls.
    const QWidget* window = widget->window();
    const QString name = window->objectName();
    const bool overlayWindow = name == QLatin1String("frmTitleAward") || name == QLatin1String("frmScore");
    const bool preview = window == &main_ && keyPreview_;
    if (!overlayWindow && !preview)
        return false;
    if (t == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        v->ScreenKeyDown(k->key(), k->modifiers());
    } else if (t == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Auto-repeat releases are dropped, so ScreenKeyUp fires once per physical release while
        // repeated presses still reach ScreenKeyDown.
        if (!k->isAutoRepeat())
            v->ScreenKeyUp(k->key());
    } else {
        // Only the vertical angle delta is passed, usually 120 per notch of a standard wheel.
        v->MouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
    }
    return true;
}

// The panel is attached to the full-screen window before any companion group is added, and the
// winners button is connected to it. Accelerators are assigned after every group has added its
// buttons, so all of them are counted. The combo is filled last.
ViewingPanel* AddViewingPanel(AppContext& ctx, TfrmMain& main, TfrmFullScreen& screen) {
    auto* panel = new ViewingPanel(ctx, main, screen);
    screen.Attach(*panel);
    ConnectWinnersButton(ctx, main, *panel);
    AddSlideshowControls(ctx, *panel, screen);
    AddStatsViewControls(ctx, main, *panel, screen);
    AddPhoneScoring(ctx, *panel, screen);
    AddEntryActionsGroup(ctx, main, *AddReportsGroup(ctx, main));
    WatchMemberDialogs(ctx, *panel, screen);
    // When the entries page's layout is not a box layout, the cast yields null and the panel is
    // not inserted.
    if (auto* box = qobject_cast<QBoxLayout*>(main.entriesPage()->layout()))
        box->insertWidget(0, panel);
    AddAdditionalImagesBox(ctx, main, *panel);
    // The panel's buttons get letters still free on the page; the others keep theirs.
    AssignPageAccelerators(main.pcMain());
    panel->FillCollections();
    return panel;
}

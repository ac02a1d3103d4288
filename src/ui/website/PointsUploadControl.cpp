/*
 * Builds the website points upload's widgets and switches the upload on and off. PointsUploadPanel
 * lays out captioned value labels in a grid and refills them from an UploadPanelState.
 * PointsUploadControl puts a clickable state label in the main window's status bar. A left click
 * switches on: it prepares the upload, hides the clock, registers the global hotkey, swaps the
 * capture panel in as the central widget and shrinks the window. Switching off undoes these steps
 * in reverse. Each hotkey press steps the upload; its onChanged callback refills the panel and its
 * onMoved callback moves the entries table to the entry.
 */
#include "ui/website/PointsUploadControl.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/ListFilters.h"
#include "db/FieldNames.h"
#include "ui/main/EntriesPage.h"
#include "ui/main/TfrmMain.h"
#include "ui/platform/GlobalHotkey.h"

#include <QAction>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>

namespace {

// Main window heights used while the capture panel is in, and again when the pages come back.
constexpr int kCaptureHeight = 201;
constexpr int kNormalHeight = 696;
// Red bold marks a changed category or an alerting count line.
const QString kAlertStyle = QStringLiteral("color: red; font-weight: bold;");

// Value labels show data text as it is and let the user select it with the mouse.
QLabel* ValueLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText); // an ampersand is an ampersand
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// Adds a right-click "Copy to clipboard" action to the label. The lambda holds `ui` by reference,
// so that Ui must outlive the label.
void OfferCopy(QLabel* label, Ui& ui) {
    label->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction(QStringLiteral("Copy to clipboard"), label);
    QObject::connect(copy, &QAction::triggered, label, [label, &ui] { ui.SetClipboardText(label->text()); });
    label->addAction(copy);
}

} // namespace

PointsUploadPanel::PointsUploadPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("pnlHKCapture"));
    setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(2);
    auto* heading =
        new QLabel(QStringLiteral("Press CTRL+D to copy the next field's data to the clipboard"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    grid->addWidget(heading, 0, 0, 1, 5);

    lblMonth = ValueLabel(this, "lblHKMonth");
    lblSubject = ValueLabel(this, "lblHKSubject");
    lblJudge = ValueLabel(this, "lblHKJudge");
    lblMember = ValueLabel(this, "lblHKMember");
    lblCategory = ValueLabel(this, "lblHKCategory");
    lblPoints = ValueLabel(this, "lblHKPoints");
    lblImageName = ValueLabel(this, "lblHKImageName");
    lblPosition = ValueLabel(this, "lblHKPosition");
    lblPointsCopied = new QLabel(QStringLiteral("Copied to Clipboard"), this);
    lblPointsCopied->setObjectName(QStringLiteral("lblHKPointsCopied"));
    lblTitleCopied = new QLabel(QStringLiteral("Copied to Clipboard"), this);
    lblTitleCopied->setObjectName(QStringLiteral("lblHKTitleCopied"));
    for (QLabel* mark : {lblPointsCopied, lblTitleCopied})
        mark->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
    lblToGo = ValueLabel(this, "lblHKToGo");

    // Caption in column c, value in c+1: the left pairs use columns 0-1, the right pairs 3-4, the
    // copied marks column 5, and the count line spans columns 0-5.
    const auto row = [&](int r, int c, const QString& caption, QLabel* value) {
        grid->addWidget(new QLabel(caption, this), r, c);
        grid->addWidget(value, r, c + 1);
    };
    row(1, 0, QStringLiteral("Month:"), lblMonth);
    row(1, 3, QStringLiteral("Member:"), lblMember);
    row(2, 0, QStringLiteral("Subject:"), lblSubject);
    row(2, 3, QStringLiteral("Image Category:"), lblCategory);
    row(3, 0, QStringLiteral("Judge:"), lblJudge);
    row(3, 3, QStringLiteral("Points:"), lblPoints);
    grid->addWidget(lblPointsCopied, 3, 5);
    row(4, 0, QStringLiteral("Position:"), lblPosition);
    row(4, 3, QStringLiteral("Image Name:"), lblImageName);
    grid->addWidget(lblTitleCopied, 4, 5);
    grid->addWidget(lblToGo, 5, 0, 1, 6);
    // The marks sit right beside their values; the room left over goes to the far right.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(6, 2);
    // Column 2 stays empty as a gap of at least 16 pixels between the left and right pairs.
    grid->setColumnMinimumWidth(2, 16);
}

void PointsUploadPanel::Show(const UploadPanelState& s) {
    lblMonth->setText(s.month);
    lblSubject->setText(s.subject);
    lblJudge->setText(s.judge);
    lblMember->setText(s.member);
    lblCategory->setText(s.category);
    // The style is cleared when the flag is off; otherwise the red from an earlier entry would
    // stay.
    lblCategory->setStyleSheet(s.categoryChanged ? kAlertStyle : QString());
    lblPoints->setText(s.points);
    lblImageName->setText(s.imageName);
    lblPosition->setText(s.position);
    // The copied marks keep their text and are only shown or hidden by the state.
    lblPointsCopied->setVisible(s.markCopied);
    lblTitleCopied->setVisible(s.titleCopied);
    lblToGo->setText(s.countLine);
    lblToGo->setStyleSheet(s.countLineAlert ? kAlertStyle : QString());
}

PointsUploadControl::PointsUploadControl(AppContext& ctx, TfrmMain& main,
                                         std::unique_ptr<GlobalHotkey> hotkey)
    : QObject(&main), ctx_(ctx), main_(main), hotkey_(std::move(hotkey)) {
    // A hotkey passed in is used as is; otherwise MakeGlobalHotkey() supplies one.
    if (!hotkey_)
        hotkey_ = MakeGlobalHotkey();
    connect(hotkey_.get(), &GlobalHotkey::Pressed, this, &PointsUploadControl::HotkeyPressed);

    pnlHK_D_ = new QLabel(kHotkeyInactiveText, &main);
    pnlHK_D_->setObjectName(QStringLiteral("pnlHK_D"));
    pnlHK_D_->setFrameShape(QFrame::Panel);
    pnlHK_D_->setFrameShadow(QFrame::Sunken);
    pnlHK_D_->setTextFormat(Qt::PlainText);
    pnlHK_D_->setToolTip(QStringLiteral("Click to switch the website points upload by Ctrl+D on or off."));
    // QLabel has no click signal, so this object filters the label's events; see eventFilter.
    pnlHK_D_->installEventFilter(this);
    main.statusBar()->addPermanentWidget(pnlHK_D_);

    // The capture panel takes the pages' place while the upload is on.
    panel_ = new PointsUploadPanel(&main);
    // Hidden until ShowCapturePanel swaps it in as the central widget.
    panel_->hide();
    // Only the subject and judge values get the copy menu.
    OfferCopy(panel_->lblSubject, ctx.ui);
    OfferCopy(panel_->lblJudge, ctx.ui);
}

PointsUploadControl::~PointsUploadControl() {
    // Shutdown gives the hotkey back (the hotkey does so as it goes, too).
    if (hotkey_)
        hotkey_->Unregister();
}

bool PointsUploadControl::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the state label counts as a click. It is consumed there, and
    // every other event passes on unchanged.
    if (watched == pnlHK_D_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        pnlHK_DClick();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void PointsUploadControl::pnlHK_DClick() {
    const QString text = pnlHK_D_->text();
    // Clicks do nothing while the label reads "Invalid score" or the application is busy. Any
    // other text that is not the active text, including the error text, counts as off, so a click
    // after an error tries to switch on again.
    if (text == QLatin1String("Invalid score") || BusyState::Active(ctx_.ui))
        return;
    if (text == kHotkeyActiveText)
        SwitchOff();
    else
        SwitchOn();
}

void PointsUploadControl::SwitchOn() {
    Ui& ui = ctx_.ui;
    // The entries page is refreshed whether or not an upload was prepared. A null upload leaves
    // the clock, hotkey and pages as they were.
    upload_ = PreparePointsUpload(ctx_, [&ui](const QString& text) { ui.SetClipboardText(text); });
    if (main_.entriesPage())
        main_.entriesPage()->ShowFilterResults();
    if (!upload_)
        return;
    // The clock gets the dynamic property "heldHidden" and is hidden while the upload runs.
    main_.lblClock()->setProperty("heldHidden", true);
    main_.lblClock()->hide();
    // If registration fails, the upload is dropped, the clock flag is cleared and its visibility
    // set back from HideTaskbar, and the label shows the error text. The pages stay in place.
    if (!hotkey_->Register()) {
        upload_.reset();
        main_.lblClock()->setProperty("heldHidden", false);
        main_.lblClock()->setVisible(ctx_.settings.HideTaskbar);
        pnlHK_D_->setText(kHotkeyErrorText);
        return;
    }
    // Callbacks are set only after the hotkey is held. They capture `this`, and upload_ is owned
    // here, so they cannot outlive the control.
    upload_->onChanged = [this] { panel_->Show(upload_->Panel()); };
    // The entries table is moved to the entry by EntryID, but only when that table is defined.
    upload_->onMoved = [this](qint64 id) {
        if (ctx_.db.entries.IsDefined())
            ctx_.db.entries.Locate({{FieldName::EntryID, Value(id)}});
    };
    if (ctx_.settings.AlwaysOnTopHK)
        SetStayOnTop(true);
    pnlHK_D_->setText(kHotkeyActiveText);
    panel_->Show(upload_->Panel());
    ShowCapturePanel(true);
    // Keeps the current width and sets the height to 201 pixels.
    main_.resize(main_.width(), kCaptureHeight);
}

void PointsUploadControl::SwitchOff() {
    // The clock comes back first, whatever the hotkey does next.
    main_.lblClock()->setProperty("heldHidden", false);
    main_.lblClock()->setVisible(ctx_.settings.HideTaskbar);
    // Only a successful unregister ends the upload. On failure the upload and capture panel stay,
    // and the label shows the error text.
    if (hotkey_->Unregister()) {
        pnlHK_D_->setText(kHotkeyInactiveText);
        upload_.reset();
        ShowCapturePanel(false);
        main_.resize(main_.width(), kNormalHeight);
        if (ctx_.settings.AlwaysOnTopHK)
            SetStayOnTop(false);
    } else {
        pnlHK_D_->setText(kHotkeyErrorText);
    }
    // In both cases the entry date filter is applied again and the entries page refreshed.
    ApplyEntryDateFilter(ctx_);
    if (main_.entriesPage())
        main_.entriesPage()->ShowFilterResults();
}

void PointsUploadControl::HotkeyPressed() {
    // A press while no upload is running is ignored.
    if (upload_)
        upload_->Step();
}

void PointsUploadControl::ShowCapturePanel(bool on) {
    QWidget* pages = main_.pcMain();
    // Returns at once when the panel is already in the requested state, e.g. on=true while the
    // panel is central; swapping it again would take and hide it.
    if ((main_.centralWidget() == panel_) == on)
        return;
    // Taken first: setCentralWidget would delete the widget it replaces.
    QWidget* leaving = main_.takeCentralWidget();
    if (leaving)
        leaving->hide();
    // The pages come from pcMain, read before the swap, so switching off puts them back.
    QWidget* coming = on ? static_cast<QWidget*>(panel_) : pages;
    main_.setCentralWidget(coming);
    coming->show();
}

void PointsUploadControl::SetStayOnTop(bool on) {
    const bool shown = main_.isVisible();
    // In Qt, changing window flags hides a shown window, so a window that was visible is shown
    // again.
    main_.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        main_.show();
}

/*
 * Implements the program's Ui port on Qt widgets. Message boxes, file dialogs and the input query
 * anchor to the active modal widget, else the active window, else the main window. Ask also
 * centres its box over that anchor inside the screen's work area and keeps it on top. The port's
 * button, button-set and icon values are mapped to Qt's and back. Status, progress and busy calls
 * go to sinks the owner sets, with the cursor as the busy fallback; progress and busy also process
 * events, so the change shows at once.
 */
#include "ui/QtUi.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>

namespace {
// Maps one button; a value outside the listed ones falls back to Ok.
QMessageBox::StandardButton ToQt(MsgButton b) {
    switch (b) {
    case MsgButton::Ok:
        return QMessageBox::Ok;
    case MsgButton::Cancel:
        return QMessageBox::Cancel;
    case MsgButton::Yes:
        return QMessageBox::Yes;
    case MsgButton::No:
        return QMessageBox::No;
    case MsgButton::Abort:
        return QMessageBox::Abort;
    case MsgButton::Retry:
        return QMessageBox::Retry;
    case MsgButton::Ignore:
        return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// Maps the box's result back; Ok and any code not listed give Ok.
MsgButton FromQt(int b) {
    switch (b) {
    case QMessageBox::Cancel:
        return MsgButton::Cancel;
    case QMessageBox::Yes:
        return MsgButton::Yes;
    case QMessageBox::No:
        return MsgButton::No;
    case QMessageBox::Abort:
        return MsgButton::Abort;
    case QMessageBox::Retry:
        return MsgButton::Retry;
    case QMessageBox::Ignore:
        return MsgButton::Ignore;
    default:
        return MsgButton::Ok;
    }
}

// Maps each button set to Qt's buttons combined as flags.
QMessageBox::StandardButtons ToQt(MsgButtons b) {
    switch (b) {
    case MsgButtons::Ok:
        return QMessageBox::Ok;
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

// The port's error icon shows as Qt's critical icon.
QMessageBox::Icon ToQt(MsgIcon i) {
    switch (i) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Centres a dialog over `active` and keeps it inside that screen's work area.
void CentreOverActive(QWidget* dialog, QWidget* active) {
    // adjustSize comes first, so the size used for centring is the box's laid-out size.
    dialog->adjustSize();
    QRect anchor;
    QScreen* screen = nullptr;
    // The dialog is never its own anchor. Without an anchor the primary screen is used, and
    // without any screen a 1024x768 area at the origin.
    if (active && active != dialog) {
        anchor = active->frameGeometry();
        screen = active->screen();
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // With no anchor window, the box centres on the work area.
    if (!anchor.isValid())
        anchor = work;
    QRect r(QPoint(0, 0), dialog->frameGeometry().size());
    r.moveCenter(anchor.center());
    // Right and bottom are clamped before left and top, so a box larger than the work area keeps
    // its top-left corner visible. Example: a 400-wide box centred at x 1800, on a work area
    // ending at 1919, moves to left 1520.
    if (r.right() > work.right())
        r.moveRight(work.right());
    if (r.bottom() > work.bottom())
        r.moveBottom(work.bottom());
    if (r.left() < work.left())
        r.moveLeft(work.left());
    if (r.top() < work.top())
        r.moveTop(work.top());
    dialog->move(r.topLeft());
}
} // namespace

// Pairs each label with the pattern after it, so "Images|*.jpg;*.png|All files|*.*" becomes
// "Images (*.jpg *.png);;All files (*.*)". A trailing label without a pattern is dropped, and an
// empty filter gives an empty string.
QString ToQtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") +
                   QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    return out.join(QStringLiteral(";;"));
}

QWidget* QtUi::Anchor() const {
    // A window that is not visible is passed over for the main window. The QPointer turns null
    // once that window is deleted, and dialogs then get no parent.
    QWidget* active = QApplication::activeModalWidget();
    if (!active)
        active = QApplication::activeWindow();
    if (!active || !active->isVisible())
        active = mainWindow_;
    return active;
}

MsgButton QtUi::Ask(const QString& text, const QString& caption, MsgButtons buttons, MsgButton defaultButton,
                    MsgIcon icon) {
    QWidget* anchor = Anchor();
    // An empty caption titles the box with the application name.
    QMessageBox box(ToQt(icon), caption.isEmpty() ? QApplication::applicationName() : caption, text,
                    ToQt(buttons), anchor);
    box.setDefaultButton(ToQt(defaultButton));
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    CentreOverActive(&box, anchor);
    // A box in the middle of a long operation is answered with the normal pointer.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    // exec runs a local event loop until the box is answered; the arrow cursor is popped
    // afterwards, so the busy cursor returns.
    const int answer = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    return FromQt(answer);
}

QString QtUi::ChooseFolder(const QString& title, const QString& initialFolder) {
    return QFileDialog::getExistingDirectory(Anchor(), title, initialFolder);
}

QString QtUi::ChooseOpenFile(const FileChoice& c) {
    // The default name is appended to the folder with no separator added, so initialFolder must
    // end in one for the name to land inside it.
    const QString start = c.defaultName.isEmpty() ? c.initialFolder : c.initialFolder + c.defaultName;
    return QFileDialog::getOpenFileName(Anchor(), c.title, start, ToQtFilter(c.filter));
}

QString QtUi::ChooseSaveFile(const FileChoice& c) {
    const QString start = c.defaultName.isEmpty() ? c.initialFolder : c.initialFolder + c.defaultName;
    // Replacement is confirmed by the operation itself, with its own question.
    return QFileDialog::getSaveFileName(Anchor(), c.title, start, ToQtFilter(c.filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool QtUi::ShowReport(const QString& caption, const QString& heading, const QStringList& lines) {
    // The report is the heading, a blank line, the lines, another blank line and the prompt. The
    // result is true only when OK is chosen; this method copies nothing itself.
    QStringList text{heading, QString()};
    text += lines;
    text << QString() << QStringLiteral("Click OK to copy to clipboard...");
    return Ask(text.join(QLatin1Char('\n')), caption, MsgButtons::OkCancel, MsgButton::Ok,
               MsgIcon::Warning) == MsgButton::Ok;
}

void QtUi::SetStatus(const QString& text) {
    // Without a sink, the text is dropped.
    if (statusSink_)
        statusSink_(text);
}

void QtUi::SetProgress(const QString& text) {
    if (progressSink_)
        progressSink_(text);
    // Events are processed even without a sink, so a long loop calling this keeps the window
    // responsive.
    QApplication::processEvents();
}

void QtUi::SetProgressBar(int done, int total) {
    if (progressBarSink_)
        progressBarSink_(done, total);
}

void QtUi::SetBusy(bool busy) {
    // A sink takes over entirely. Without one, the wait cursor is pushed and later popped, so
    // busy-on and busy-off calls must come in pairs.
    if (busySink_) {
        busySink_(busy);
    } else if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
    QApplication::processEvents(); // the disabled controls show before the work starts
}

void QtUi::ProcessEvents() {
    QApplication::processEvents();
}

void QtUi::SetClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QString QtUi::ClipboardText() const {
    return QGuiApplication::clipboard()->text();
}

bool QtUi::InputQuery(const QString& caption, const QString& prompt, QString& value) {
    bool ok = false;
    // value is the initial text and is replaced only when the dialog is accepted; on cancel it
    // stays as given.
    const QString answer = QInputDialog::getText(Anchor(), caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = answer;
    return ok;
}

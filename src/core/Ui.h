#pragma once

#include <QString>
#include <QStringList>

// The one way core operations speak to the user. The desktop program answers with Qt dialogs,
// arvelle-cli with its options and standard output, the tests with a scripted double.

enum class MsgIcon { None, Information, Warning, Error, Question };

enum class MsgButton { Ok, Cancel, Yes, No, Abort, Retry, Ignore };

// The buttons a message box offers, as the behaviour names them.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore };

struct FileChoice {
    QString title;
    QString initialFolder;
    QString defaultName;
    QString filter;      // "Label|*.ext|All files|*.*"
    QString defaultExt;  // without the dot
};

class Ui {
public:
    virtual ~Ui() = default;

    // A modal message box. Returns the button chosen; with a single button, that button.
    virtual MsgButton Ask(const QString& text, const QString& caption, MsgButtons buttons, MsgButton defaultButton,
                          MsgIcon icon) = 0;

    // A folder choice; an empty result means the user cancelled.
    virtual QString ChooseFolder(const QString& title, const QString& initialFolder) = 0;
    // File choices; an empty result means the user cancelled.
    virtual QString ChooseOpenFile(const FileChoice& choice) = 0;
    virtual QString ChooseSaveFile(const FileChoice& choice) = 0;

    // The report list box: heading, the problem lines (each already begins "• "), OK and Cancel.
    // Returns true for OK. Callers use ShowReportList(), which also fills the clipboard.
    virtual bool ShowReport(const QString& caption, const QString& heading, const QStringList& lines) = 0;

    // Status texts (splash, status bar) and progress labels of long operations.
    virtual void SetStatus(const QString& text) = 0;
    virtual void SetProgress(const QString& text) = 0;
    // The bar beside the progress label: `done` of `total`; a total of 0 hides it.
    virtual void SetProgressBar(int done, int total) {
        (void)done;
        (void)total;
    }
    // Long operations disable the controls and show a busy cursor. Operations use BusyState, never this.
    virtual void SetBusy(bool busy) = 0;
    // Lets pending window messages run so that progress labels repaint.
    virtual void ProcessEvents() {}

    virtual void SetClipboardText(const QString& text) = 0;
    virtual QString ClipboardText() const = 0;

    // A one-line text prompt with OK and Cancel; `value` presets the field and receives the answer.
    // Returns false when cancelled. The default answers "cancelled".
    virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value) {
        (void)caption;
        (void)prompt;
        (void)value;
        return false;
    }

    // Convenience forms of Ask().
    void ShowMessage(const QString& text, const QString& caption = {}, MsgIcon icon = MsgIcon::Information) {
        Ask(text, caption, MsgButtons::Ok, MsgButton::Ok, icon);
    }
    void ShowError(const QString& text, const QString& caption = {}) {
        Ask(text, caption, MsgButtons::Ok, MsgButton::Ok, MsgIcon::Error);
    }
    bool AskYesNo(const QString& text, const QString& caption = {}, MsgButton defaultButton = MsgButton::Yes,
                  MsgIcon icon = MsgIcon::Question) {
        return Ask(text, caption, MsgButtons::YesNo, defaultButton, icon) == MsgButton::Yes;
    }
    bool AskOkCancel(const QString& text, const QString& caption = {}, MsgButton defaultButton = MsgButton::Ok,
                     MsgIcon icon = MsgIcon::Warning) {
        return Ask(text, caption, MsgButtons::OkCancel, defaultButton, icon) == MsgButton::Ok;
    }

private:
    friend class BusyState;
    int busyDepth_ = 0; // guards alive (core/BusyState.h)
};

// Shows the report list box; on OK puts the heading and the lines on the clipboard as plain text.
bool ShowReportList(Ui& ui, const QString& caption, const QString& heading, const QStringList& lines);

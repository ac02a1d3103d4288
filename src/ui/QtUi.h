#pragma once

#include "core/Ui.h"

#include <QPointer>
#include <functional>

class QWidget;

// The desktop program's side of the Ui port: message boxes titled with the application title unless a
// caption is given, centred over the active window and kept top-most; Qt file and folder dialogs.
class QtUi : public Ui {
public:
    MsgButton Ask(const QString& text, const QString& caption, MsgButtons buttons, MsgButton defaultButton,
                  MsgIcon icon) override;
    QString ChooseFolder(const QString& title, const QString& initialFolder) override;
    QString ChooseOpenFile(const FileChoice& choice) override;
    QString ChooseSaveFile(const FileChoice& choice) override;
    bool ShowReport(const QString& caption, const QString& heading, const QStringList& lines) override;
    void SetStatus(const QString& text) override;
    void SetProgress(const QString& text) override;
    void SetProgressBar(int done, int total) override;
    void SetBusy(bool busy) override;
    void ProcessEvents() override;
    void SetClipboardText(const QString& text) override;
    QString ClipboardText() const override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;

    // Where status and progress texts go (the splash, then the main window).
    void SetStatusSink(std::function<void(const QString&)> sink) { statusSink_ = std::move(sink); }
    void SetProgressSink(std::function<void(const QString&)> sink) { progressSink_ = std::move(sink); }
    void SetProgressBarSink(std::function<void(int, int)> sink) { progressBarSink_ = std::move(sink); }
    // Disables and enables the main window's controls; without it only the cursor changes.
    void SetBusySink(std::function<void(bool)> sink) { busySink_ = std::move(sink); }
    // Boxes are centred over the active window, or over this one when none is active.
    void SetMainWindow(QWidget* window) { mainWindow_ = window; }

private:
    QWidget* Anchor() const;

    QPointer<QWidget> mainWindow_;
    std::function<void(int, int)> progressBarSink_;
    std::function<void(bool)> busySink_;
    std::function<void(const QString&)> statusSink_;
    std::function<void(const QString&)> progressSink_;
};

// "Label|*.ext|All files|*.*" as a Qt filter string.
QString ToQtFilter(const QString& filter);

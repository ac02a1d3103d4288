#pragma once

#include "core/Ui.h"

// The command line's side of the Ui port: messages and reports go to standard output one line each;
// with --yes every question is answered Yes (or OK), otherwise with its default button. File and folder
// choices come from arguments, queued by the command before it runs the operation.
class CliUi : public Ui {
public:
    explicit CliUi(bool answerYes) : answerYes_(answerYes) {}

    MsgButton Ask(const QString& text, const QString& caption, MsgButtons buttons, MsgButton defaultButton,
                  MsgIcon icon) override;
    QString ChooseFolder(const QString& title, const QString& initialFolder) override;
    QString ChooseOpenFile(const FileChoice& choice) override;
    QString ChooseSaveFile(const FileChoice& choice) override;
    bool ShowReport(const QString& caption, const QString& heading, const QStringList& lines) override;
    void SetStatus(const QString&) override {}
    void SetProgress(const QString&) override {}
    void SetBusy(bool) override {}
    void SetClipboardText(const QString& text) override { clipboard_ = text; }
    QString ClipboardText() const override { return clipboard_; }

    // While set, message and question texts go here instead of standard output (a command that prints
    // them on its own lines).
    void RecordMessages(QStringList* sink) { sink_ = sink; }

    // The next folder or file choices, in order; an empty queue answers "cancelled".
    void QueueChoice(const QString& path) { choices_.append(path); }

private:
    QString NextChoice();

    bool answerYes_;
    QStringList* sink_ = nullptr;
    QStringList choices_;
    QString clipboard_;
};

// Queues the folder or file the operation asks for next, when the port is the command line's.
void QueueCliChoice(Ui& ui, const QString& path);

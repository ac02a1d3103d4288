#pragma once

#include "core/Ui.h"

#include <QList>
#include <QStringList>

// The test double of the Ui port: records every text shown and answers from a script.
// With an empty script a question gets its default button and a choice is "cancelled".
class ScriptedUi : public Ui {
public:
    struct Shown {
        QString kind;  // "ask", "report", "status", "progress", "folder", "open", "save", "input"
        QString text;
        QString caption;
        MsgButtons buttons = MsgButtons::Ok;
        MsgButton defaultButton = MsgButton::Ok;
        MsgIcon icon = MsgIcon::None;
        QStringList lines;  // report lines
    };

    MsgButton Ask(const QString& text, const QString& caption, MsgButtons buttons, MsgButton defaultButton,
                  MsgIcon icon) override;
    QString ChooseFolder(const QString& title, const QString& initialFolder) override;
    QString ChooseOpenFile(const FileChoice& choice) override;
    QString ChooseSaveFile(const FileChoice& choice) override;
    bool ShowReport(const QString& caption, const QString& heading, const QStringList& lines) override;
    void SetStatus(const QString& text) override;
    void SetProgress(const QString& text) override;
    void SetBusy(bool busy) override { busy_ = busy; }
    void SetClipboardText(const QString& text) override { clipboard = text; }
    QString ClipboardText() const override { return clipboard; }
    // Records the prompt ("input", caption, prompt in lines[0], preset in lines[1]) and answers the next
    // scripted input; a null QString in the script (or an empty script) cancels.
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;

    // The script: answers for questions (and report boxes: Ok/Cancel), and paths for choices, in order.
    void Answer(MsgButton b) { answers.append(b); }
    void Choose(const QString& path) { choices.append(path); }
    void Input(const QString& text) { inputs.append(text); }
    void CancelInput() { inputs.append(QString()); }

    // Texts of every message and question box, in order.
    QStringList Messages() const;
    // The last message or question text (empty when none).
    QString LastMessage() const;
    bool Saw(const QString& text) const { return Messages().contains(text); }

    QList<Shown> shown;
    QList<MsgButton> answers;
    QStringList choices;
    QStringList inputs;
    QStringList statuses;
    QStringList progress;
    FileChoice lastFileChoice;
    QString lastFolderTitle;
    QString lastFolderStart;
    QString clipboard;

private:
    bool busy_ = false;
};

/*
 * Implements the Ui test double. Each dialog call appends a Shown record, and calls that need an
 * answer take the next one from their script queue, falling back to a default when the queue is
 * empty. Ask and ShowReport share the answers queue, so answers are used in call order across
 * both. Folder, open and save choices share the choices queue.
 */
#include "support/ScriptedUi.h"

MsgButton ScriptedUi::Ask(const QString& text, const QString& caption, MsgButtons buttons, MsgButton defaultButton,
                          MsgIcon icon) {
    Shown s;
    s.kind = QStringLiteral("ask");
    s.text = text;
    s.caption = caption;
    s.buttons = buttons;
    s.defaultButton = defaultButton;
    s.icon = icon;
    shown.append(s);
    // An Ok-only box returns Ok without using a scripted answer, so scripts hold answers only for
    // real questions.
    if (buttons == MsgButtons::Ok)
        return MsgButton::Ok;
    return answers.isEmpty() ? defaultButton : answers.takeFirst();
}

QString ScriptedUi::ChooseFolder(const QString& title, const QString& initialFolder) {
    lastFolderTitle = title;
    lastFolderStart = initialFolder;
    shown.append({QStringLiteral("folder"), title, {}, MsgButtons::Ok, MsgButton::Ok, MsgIcon::None, {}});
    // An empty queue returns a null string, which callers read as a cancelled choice.
    return choices.isEmpty() ? QString() : choices.takeFirst();
}

QString ScriptedUi::ChooseOpenFile(const FileChoice& choice) {
    lastFileChoice = choice;
    shown.append({QStringLiteral("open"), choice.title, {}, MsgButtons::Ok, MsgButton::Ok, MsgIcon::None, {}});
    return choices.isEmpty() ? QString() : choices.takeFirst();
}

QString ScriptedUi::ChooseSaveFile(const FileChoice& choice) {
    lastFileChoice = choice;
    shown.append({QStringLiteral("save"), choice.title, {}, MsgButtons::Ok, MsgButton::Ok, MsgIcon::None, {}});
    return choices.isEmpty() ? QString() : choices.takeFirst();
}

bool ScriptedUi::ShowReport(const QString& caption, const QString& heading, const QStringList& lines) {
    Shown s;
    s.kind = QStringLiteral("report");
    s.text = heading;
    s.caption = caption;
    s.buttons = MsgButtons::OkCancel;
    s.lines = lines;
    shown.append(s);
    // With no answer queued the report counts as accepted; any scripted answer other than Ok
    // counts as Cancel.
    if (answers.isEmpty())
        return true;
    return answers.takeFirst() == MsgButton::Ok;
}

void ScriptedUi::SetStatus(const QString& text) {
    statuses.append(text);
}

void ScriptedUi::SetProgress(const QString& text) {
    progress.append(text);
}

// Only "ask" and "report" records count; folder, file and input prompts are left out.
QStringList ScriptedUi::Messages() const {
    QStringList out;
    for (const Shown& s : shown)
        if (s.kind == QLatin1String("ask") || s.kind == QLatin1String("report"))
            out.append(s.text);
    return out;
}

QString ScriptedUi::LastMessage() const {
    const QStringList m = Messages();
    return m.isEmpty() ? QString() : m.last();
}

bool ScriptedUi::InputQuery(const QString& caption, const QString& prompt, QString& value) {
    shown.append({QStringLiteral("input"), prompt, caption, MsgButtons::OkCancel, MsgButton::Ok, MsgIcon::None,
                  {prompt, value}});
    const QString answer = inputs.isEmpty() ? QString() : inputs.takeFirst();
    // A null answer, from CancelInput or an empty queue, returns false and leaves value as it was.
    if (answer.isNull())
        return false;
    value = answer;
    return true;
}

/*
 * Answers the Ui port without a person. Ask prints its text, or records it while a sink is set,
 * then returns a fixed answer. The file and folder dialogs take paths from a queue that the
 * command filled beforehand. Reports print their heading and then each line.
 */
#include "cli/CliUi.h"

#include "cli/CliCommand.h"

MsgButton CliUi::Ask(const QString& text, const QString&, MsgButtons buttons, MsgButton defaultButton,
                     MsgIcon) {
    if (sink_)
        sink_->append(text);
    else
        CliPrint(text);
    // Without --yes, the default button is returned, so a YesNo question whose default is No gets
    // No.
    if (!answerYes_)
        return defaultButton;
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        return MsgButton::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgButton::Yes;
    case MsgButtons::AbortRetryIgnore:
        // Abort, Retry and Ignore are never chosen for the user; the default stands even with
        // --yes.
        return defaultButton;
    }
    // Reached only for a button set that the switch does not list.
    return defaultButton;
}

QString CliUi::NextChoice() {
    // An empty string answers the dialog as cancelled.
    return choices_.isEmpty() ? QString() : choices_.takeFirst();
}

QString CliUi::ChooseFolder(const QString&, const QString&) {
    return NextChoice();
}
QString CliUi::ChooseOpenFile(const FileChoice&) {
    return NextChoice();
}
QString CliUi::ChooseSaveFile(const FileChoice&) {
    return NextChoice();
}

bool CliUi::ShowReport(const QString&, const QString& heading, const QStringList& lines) {
    CliPrint(heading);
    for (const QString& l : lines)
        CliPrint(l);
    return true;
}

void QueueCliChoice(Ui& ui, const QString& path) {
    // Any other Ui implementation ignores the path, and the operation shows its own dialog.
    if (auto* cli = dynamic_cast<CliUi*>(&ui))
        cli->QueueChoice(path);
}

#pragma once

#include "core/IniStore.h"
#include "core/Ui.h"

#include <QString>
#include <functional>

// The file choice shared by every import and export: the dialog starts in the folder remembered for that
// kind of file (or the work folder when that folder is gone) with the operation's default name, the
// folder of the chosen file is remembered at once, and a save asks before an existing file is replaced.

enum class FileDialogKind { Open, Save };

// The dialog settings of one operation.
struct InterchangeDialog {
    FileDialogKind kind = FileDialogKind::Save;
    QString title;
    QString filter;      // "Label|*.ext|All files|*.*"
    QString defaultExt;  // added when the chosen name has none; with or without the leading dot
    QString defaultName; // a file name without folder
    QString folderSection = QStringLiteral("General");
    QString folderKey; // the setting that remembers the folder
    // Default button of "Confirm file replace" (save dialogs).
    MsgButton replaceDefault = MsgButton::Yes;
};

// Where the folder is remembered: read when the dialog opens, written as soon as a file is chosen.
struct RememberedFolder {
    std::function<QString()> read;
    std::function<void(const QString&)> write;

    // The dialog's folder key in a settings store, written through at once.
    static RememberedFolder InStore(IniStore& store, const InterchangeDialog& dialog);
};

// The texts of the replace question.
inline const QString kConfirmReplaceText =
    QStringLiteral("A file with the same name already exists and will be overwritten. Continue?");
inline const QString kConfirmReplaceCaption = QStringLiteral("Confirm file replace");

// Shows the dialog and returns the chosen file as an absolute path; empty when the user cancelled, or,
// for a save, declined to replace an existing file (the remembered folder then keeps its new value).
// The work folder ends with "/". The busy state of an export begins after this returns (BusyState).
QString ChooseInterchangeFile(Ui& ui, const QString& workFolder, const InterchangeDialog& dialog,
                              const RememberedFolder& folder);
QString ChooseInterchangeFile(Ui& ui, IniStore& settings, const QString& workFolder,
                              const InterchangeDialog& dialog);

// The folder the dialog opens in: the remembered one if that directory exists, else the work folder;
// always with a trailing "/".
QString InitialFolder(const QString& remembered, const QString& workFolder);

// The chosen name with the default extension added when it has none.
QString WithDefaultExtension(const QString& path, const QString& defaultExt);

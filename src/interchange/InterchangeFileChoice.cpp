/*
 * Runs a file dialog for an import or export and turns the choice into a full path.
 * ChooseInterchangeFile starts in the remembered folder if it is still a folder, otherwise in the
 * work folder. For a save it adds the default extension to a name that lacks one; for an open, a
 * name typed without its extension finds the file that has it. It then stores the chosen folder
 * and asks before replacing an existing file. RememberedFolder::InStore binds the reading and
 * writing of that folder to a section and key of a settings store.
 */
#include "interchange/InterchangeFileChoice.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString Slashed(const QString& folder) {
    // An empty folder stays empty instead of becoming "/".
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

QString BareExtension(const QString& ext) {
    QString e = ext.trimmed();
    // All leading dots go, so ".csv" and "csv" both give "csv".
    while (e.startsWith(QLatin1Char('.')))
        e.remove(0, 1);
    return e;
}

// A name has an extension when the text after its last dot is a short run of letters and digits; a name
// such as "Judge = 'J. Smith'" has a dot but no extension.
bool HasExtension(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A leading dot or a trailing dot gives no extension, and so does a run after the dot longer
    // than eight characters.
    if (dot <= 0 || dot == fileName.size() - 1)
        return false;
    const QStringView ext = QStringView(fileName).mid(dot + 1);
    if (ext.size() > 8)
        return false;
    for (QChar c : ext)
        if (!c.isLetterOrNumber())
            return false;
    return true;
}

} // namespace

RememberedFolder RememberedFolder::InStore(IniStore& store, const InterchangeDialog& dialog) {
    const QString section = dialog.folderSection;
    const QString key = dialog.folderKey;
    // The lambdas copy section and key but hold the store by reference, so the store must outlive
    // the returned object.
    return {[&store, section, key] { return store.ReadString(section, key, QString()); },
            [&store, section, key](const QString& value) { store.WriteString(section, key, value); }};
}

QString InitialFolder(const QString& remembered, const QString& workFolder) {
    // A remembered folder that is blank or is no longer a folder falls back to the work folder.
    if (!remembered.trimmed().isEmpty() && QFileInfo(remembered).isDir())
        return Slashed(remembered);
    return Slashed(workFolder);
}

QString WithDefaultExtension(const QString& path, const QString& defaultExt) {
    const QString ext = BareExtension(defaultExt);
    if (ext.isEmpty() || HasExtension(QFileInfo(path).fileName()))
        return path;
    return path + QLatin1Char('.') + ext;
}

QString ChooseInterchangeFile(Ui& ui, const QString& workFolder, const InterchangeDialog& dialog,
                              const RememberedFolder& folder) {
    FileChoice choice;
    choice.title = dialog.title;
    choice.filter = dialog.filter;
    choice.defaultExt = BareExtension(dialog.defaultExt);
    choice.initialFolder = InitialFolder(folder.read ? folder.read() : QString(), workFolder);
    choice.defaultName = dialog.defaultName;

    const bool save = dialog.kind == FileDialogKind::Save;
    const QString chosen = save ? ui.ChooseSaveFile(choice) : ui.ChooseOpenFile(choice);
    if (chosen.trimmed().isEmpty())
        return {};

    // A relative choice becomes absolute against the current folder.
    QString path = QFileInfo(chosen).absoluteFilePath();
    if (save) {
        path = WithDefaultExtension(path, dialog.defaultExt);
    } else if (!QFileInfo::exists(path)) {
        // A name typed without its extension finds the file that has it.
        const QString withExt = WithDefaultExtension(path, dialog.defaultExt);
        if (QFileInfo::exists(withExt))
            path = withExt;
    }

    // The folder is stored before the replace question, so even a declined replace opens there
    // next time.
    if (folder.write)
        folder.write(Slashed(QFileInfo(path).absolutePath()));

    // Only a save asks; an open returns its path whether or not the file exists.
    if (save && QFileInfo::exists(path) &&
        !ui.AskYesNo(kConfirmReplaceText, kConfirmReplaceCaption, dialog.replaceDefault))
        return {};
    return path;
}

QString ChooseInterchangeFile(Ui& ui, IniStore& settings, const QString& workFolder,
                              const InterchangeDialog& dialog) {
    return ChooseInterchangeFile(ui, workFolder, dialog, RememberedFolder::InStore(settings, dialog));
}

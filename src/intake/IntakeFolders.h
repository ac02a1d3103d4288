#pragma once

#include <QString>
#include <QStringList>

// The folders and files that adding entries writes below the chosen entries folder F (ending with "/").
namespace IntakeFolders {
inline QString Errors(const QString& f) {
    return f + QStringLiteral("Errors/");
}
inline QString Judge(const QString& f) {
    return f + QStringLiteral("Judge/");
}
inline QString Categories(const QString& f) {
    return f + QStringLiteral("Categories/");
}
inline QString Winners(const QString& f) {
    return f + QStringLiteral("Winners/");
}
inline QString Xls(const QString& f) {
    return f + QStringLiteral("XLS/");
}
inline QString EntryErrorsFile(const QString& f) {
    return Errors(f) + QStringLiteral("Entry Errors.txt");
}
inline QString CopyErrorsFile(const QString& f) {
    return f + QStringLiteral("Copy Errors.txt");
}
inline QString EntryListPdf(const QString& f) {
    return Judge(f) + QStringLiteral("EntryList.pdf");
}
} // namespace IntakeFolders

// The "*.jpg" files of a folder (any case of the extension), without hidden files, by name; names that
// are not valid UTF-8 are left out (see UndecodableEntryNames).
QStringList EntryFilesIn(const QString& folder);

// The "*.jpg" names of a folder that are not valid UTF-8, as stored: Qt cannot open them by any name it
// can give them, so they are only ever moved by these bytes.
QList<QByteArray> UndecodableEntryNames(const QString& folder);

// Moves the file `name` (raw bytes) from one folder to another, never replacing a file.
bool MoveRawName(const QString& fromFolder, const QString& toFolder, const QByteArray& name, QString& error);

// A name in upper or lower case by the setting ConvertEntryNameCase (0 leaves it, 1 upper, 2 lower).
QString ConvertNameCase(const QString& name, int convertEntryNameCase);

// A category name made fit to be a file name: each character that a file name cannot hold on any of the
// club's systems ("B/W", "Nature: Birds") becomes "_".
QString ListFileName(const QString& catName);

// A category Folder fit to be one folder below "Categories" and "Judge": not empty, not "." or "..", and
// without path separators, drive colons, wildcard characters or control characters.
bool IsPlainFolderName(const QString& folder);

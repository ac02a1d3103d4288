/*
 * Sorts what lies at a table path into a TablePathKind by looking at the file itself, not its
 * name. The two gates for saving and for renaming a damaged file aside are both built on this
 * classification. Links are refused before anything else, so their targets are never judged.
 */
#include "db/TableFileKind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TablePathKind ClassifyTablePath(const QString& path) {
    const QFileInfo info(path);
    // isSymLink looks at the link itself, so even a link to a real table file counts as NotAFile.
    if (info.isSymLink())
        return TablePathKind::NotAFile;
    if (!info.exists())
        return info.absoluteDir().exists() ? TablePathKind::Missing : TablePathKind::MissingFolder;
    // Checked before opening: opening a fifo would wait for a writer.
    if (!info.isFile())
        return TablePathKind::NotAFile;
    // An empty file is taken as a table without being read.
    if (info.size() == 0)
        return TablePathKind::TableFile;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TablePathKind::OtherFile;
    // SQLite's 16-byte header, closing NUL included; a shorter file reads fewer bytes and so
    // cannot match.
    static const QByteArray header("SQLite format 3\0", 16);
    return file.read(header.size()) == header ? TablePathKind::TableFile : TablePathKind::OtherFile;
}

bool MayWriteTableFile(const QString& path, QString& why) {
    switch (ClassifyTablePath(path)) {
    case TablePathKind::Missing:
    case TablePathKind::MissingFolder: // the write itself reports the missing folder
    case TablePathKind::TableFile:
        return true;
    case TablePathKind::OtherFile:
        why = path + QStringLiteral(" is not a database file - it was left as it is.");
        return false;
    case TablePathKind::NotAFile:
        why = path + QStringLiteral(" is not a regular file - it was left as it is.");
        return false;
    }
    return false;
}

bool MayKeepAsideAsDamaged(const QString& path) {
    switch (ClassifyTablePath(path)) {
    case TablePathKind::TableFile:
        return true;
    case TablePathKind::OtherFile:
        // A non-SQLite regular file may be set aside only when it carries the ".cds" extension,
        // compared without regard to case.
        return path.endsWith(QLatin1String(".cds"), Qt::CaseInsensitive);
    default:
        return false;
    }
}

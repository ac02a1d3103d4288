/*
 * Disposes of entry files. Each file goes first through a trash function, the desktop Trash unless
 * another is given; when that fails it is moved into "Deleted Entries/" under the work folder
 * instead. EntryFileTrash counts each outcome, and Summary turns the counts into a message.
 * MoveToDesktopTrash treats a Trash result with a relative path as a failure: it moves the file
 * back, removes the matching .trashinfo entry and deletes "files" and "info" from the current
 * directory only when they did not exist before the call.
 */
#include "admin/EntryFileTrash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString FilesText(int count) {
    return count == 1 ? QStringLiteral("1 entry file was")
                      : QString::number(count) + QStringLiteral(" entry files were");
}
} // namespace

bool MoveToDesktopTrash(const QString& path) {
    QDir here = QDir::current();
    // Recorded before the move, so only folders the move created are removed afterwards.
    const bool hadFiles = here.exists(QStringLiteral("files"));
    const bool hadInfo = here.exists(QStringLiteral("info"));
    QString inTrash;
    if (!QFile::moveToTrash(path, &inTrash))
        return false;
    if (QDir::isAbsolutePath(inTrash))
        return true;
    // When moving the file back fails, nothing else is cleaned up.
    if (QFile::rename(here.absoluteFilePath(inTrash), path)) {
        here.remove(QStringLiteral("info/") + QFileInfo(inTrash).fileName() + QStringLiteral(".trashinfo"));
        if (!hadFiles)
            here.rmdir(QStringLiteral("files"));
        if (!hadInfo)
            here.rmdir(QStringLiteral("info"));
    }
    // Returns false in both cases, so Dispose falls back to moving the file into the folder.
    return false;
}

QString DeletedEntriesFolder(const QString& workFolder) {
    return workFolder + QStringLiteral("Deleted Entries/");
}

EntryFileTrash::EntryFileTrash(const QString& workFolder, TrashFunction trash)
    : folder_(DeletedEntriesFolder(workFolder)), trash_(std::move(trash)) {
    // An empty function falls back to the desktop Trash.
    if (!trash_)
        trash_ = MoveToDesktopTrash;
}

EntryFileTrash::Fate EntryFileTrash::Dispose(const QString& path) {
    const QFileInfo info(path);
    // exists() follows links, so the isSymLink test lets a link to a missing target still be
    // disposed of instead of reported missing.
    if (!info.exists() && !info.isSymLink())
        return Fate::Missing;
    // A regular file without owner write permission is kept where it is; links skip this test.
    if (!info.isSymLink() && !(info.permissions() & QFileDevice::WriteOwner))
        return Fate::Kept;
    if (trash_(path)) {
        ++trashed_;
        return Fate::Trashed;
    }
    if (MoveIntoFolder(path)) {
        ++moved_;
        return Fate::MovedToFolder;
    }
    return Fate::Kept;
}

bool EntryFileTrash::MoveIntoFolder(const QString& path) {
    if (!QDir().mkpath(folder_))
        return false;
    // Two members' files may share a name: an earlier one is never replaced.
    const QFileInfo info(path);
    QString target = folder_ + info.fileName();
    // Names are tried in turn until one is free: "a.jpg" becomes "a (2).jpg", then "a (3).jpg";
    // "x.tar.gz" becomes "x.tar (2).gz", since only the last suffix is split off.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n) {
        const QString suffix = info.suffix();
        target = folder_ + info.completeBaseName() + QStringLiteral(" (%1)").arg(n) +
                 (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    }
    return QFile::rename(path, target);
}

QString EntryFileTrash::Summary() const {
    // Each count appears only when above zero, so the summary is empty when nothing was trashed or
    // moved.
    QStringList parts;
    if (trashed_ > 0)
        parts << FilesText(trashed_) + QStringLiteral(" moved to the Trash.");
    if (moved_ > 0)
        parts << FilesText(moved_) + QStringLiteral(" moved to the folder \"") +
                     QDir::toNativeSeparators(folder_) + QStringLiteral("\".");
    return parts.join(QLatin1Char(' '));
}

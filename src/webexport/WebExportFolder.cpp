/*
 * Creates the work folder of one export run inside the package folder and removes the folders that
 * earlier runs left behind. The constructor first sweeps folders with the prefix whose lock file
 * no living process holds. It then creates a new randomly named folder and takes that folder's
 * lock. On any failure `path_` stays empty and `error_` holds the reason. Remove deletes the
 * listed files, releases the lock and deletes the folder. It empties `path_`, so the destructor's
 * own call, or any later call, does nothing.
 */
#include "webexport/WebExportFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

const QString WebExportFolder::kPrefix = QStringLiteral("WebExTmp-");

namespace {

const QString kLockName = QStringLiteral("WebExTmp.lock");

// Folders of killed runs: ours by name and lock file, and no longer locked by a living process.
void RemoveAbandoned(const QString& packageFolder) {
    const QDir dir(packageFolder);
    // Hidden is included so a matching folder is found whatever its attributes.
    const QStringList names = dir.entryList({WebExportFolder::kPrefix + QLatin1Char('*')},
                                            QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString folder = dir.filePath(name);
        const QString lockPath = folder + QLatin1Char('/') + kLockName;
        // Without our lock file the folder is not taken as one of ours, and a symlinked folder is
        // never removed.
        if (!QFileInfo(lockPath).isFile() || QFileInfo(folder).isSymLink())
            continue;
        QLockFile lock(lockPath);
        lock.setStaleLockTime(0); // a living run is never taken over, however long it takes
        // With a zero timeout tryLock returns at once; failing means another process still holds
        // the lock, so the folder is left.
        if (!lock.tryLock(0))
            continue;
        // The lock is released before the folder goes, because the lock file lies inside it.
        lock.unlock();
        QDir(folder).removeRecursively();
    }
}

} // namespace

WebExportFolder::WebExportFolder(const QString& packageFolder) {
    RemoveAbandoned(packageFolder);
    // QTemporaryDir replaces the trailing "XXXXXX" with random characters and creates the folder.
    QTemporaryDir dir(QDir(packageFolder).filePath(kPrefix + QStringLiteral("XXXXXX")));
    if (!dir.isValid()) {
        error_ = dir.errorString();
        return;
    }
    // Without this, the folder would be deleted when `dir` goes out of scope at the end of the
    // constructor.
    dir.setAutoRemove(false);
    auto lock = std::make_unique<QLockFile>(dir.filePath(kLockName));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        error_ = QStringLiteral("Unable to create the temporary folder: ") + dir.path();
        // The folder is removed and `path_` stays empty, so IsValid is false.
        dir.remove();
        return;
    }
    lock_ = std::move(lock);
    // The trailing slash lets callers append file names directly.
    path_ = dir.path() + QLatin1Char('/');
}

WebExportFolder::~WebExportFolder() {
    Remove({});
}

QStringList WebExportFolder::Remove(const QStringList& files) {
    QStringList lines;
    // Covers a folder never created and a second call.
    if (path_.isEmpty())
        return lines;
    for (const QString& file : files) {
        QFile f(file);
        // A listed file that no longer exists is not an error.
        if (f.exists() && !f.remove())
            lines << QStringLiteral("• Error while deleting temp file: ") + file + QStringLiteral(" - ") +
                         f.errorString();
    }
    if (lock_)
        lock_->unlock();
    lock_.reset();
    QDir(path_).removeRecursively();
    path_.clear();
    return lines;
}

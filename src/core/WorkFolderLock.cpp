#include "core/WorkFolderLock.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

WorkFolderLock::WorkFolderLock(const QString& workFolder)
    : path_(QDir(workFolder).filePath(QStringLiteral("Arvelle.lock"))), lock_(path_) {
    // The desktop program holds the lock for hours: only a dead holder makes it stale, never its age.
    lock_.setStaleLockTime(0);
}

bool WorkFolderLock::Acquire(int waitMs) {
    if (lock_.isLocked())
        return true;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // Short even steps rather than QLockFile's doubling ones, so that a waiting program gets in soon after
    // the holder lets go.
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (lock_.tryLock(0))
            return true;
        if (lock_.error() != QLockFile::LockFailedError)
            return false;
        // A holder writes its process number the moment it creates the file; a lock file without one after
        // a second was left by a program killed in that moment, and would otherwise never count as stale.
        qint64 pid = 0;
        QString host;
        QString app;
        const QFileInfo file(path_);
        if (!lock_.getLockInfo(&pid, &host, &app) && file.exists() &&
            file.lastModified().msecsTo(QDateTime::currentDateTime()) > 1000 && lock_.removeStaleLockFile())
            continue;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

QString WorkFolderLock::Holder() const {
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock_.getLockInfo(&pid, &host, &app) || pid <= 0)
        return QStringLiteral("another program");
    QString text = app.isEmpty() ? QStringLiteral("a program") : app;
    text += QStringLiteral(" (process ") + QString::number(pid);
    if (!host.isEmpty())
        text += QStringLiteral(" on ") + host;
    return text + QLatin1Char(')');
}

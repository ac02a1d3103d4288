#pragma once

#include <QLockFile>
#include <QString>

// The lock a program holds on its work folder for as long as it has the folder open, so that a second
// program cannot save over the first one's changes. It is the file "Arvelle.lock" in the work folder.
// A lock left by a process that no longer runs (killed, crashed) is taken over.
class WorkFolderLock {
public:
    explicit WorkFolderLock(const QString& workFolder);
    WorkFolderLock(const WorkFolderLock&) = delete;
    WorkFolderLock& operator=(const WorkFolderLock&) = delete;

    // Takes the lock, trying again for up to `waitMs` while another program holds it. True once held.
    bool Acquire(int waitMs);
    bool IsHeld() const { return lock_.isLocked(); }
    // After a failed Acquire(): true when another program holds the lock, false when the lock file could
    // not be made at all (a folder without write permission).
    bool HeldByAnother() const { return lock_.error() == QLockFile::LockFailedError; }
    // The program holding the lock, for messages: "arvelle-cli (process 4711 on club-pc)"; "another
    // program" when the lock file says nothing readable.
    QString Holder() const;
    const QString& FilePath() const { return path_; }

private:
    QString path_;
    QLockFile lock_;
};

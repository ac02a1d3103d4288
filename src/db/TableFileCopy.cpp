/*
 * Copies, checks and removes SQLite table files. Each function opens its own Connection, a scoped
 * handle that closes when it goes out of scope, so no database stays open after the function
 * returns. CopyTableFile streams the source into "<to>.part" with the online backup, closes both
 * handles, runs CheckTableFileIntegrity on the part and only then renames it over the target.
 * Every failing step removes the part and its journal before returning false.
 */
#include "db/TableFileCopy.h"

#include <QFile>

#include <sqlite3.h>

#include <filesystem>

namespace {
class Connection {
public:
    // Opens with the caller's flags and a three-second busy timeout, so a lock held by another
    // connection is waited for rather than failing at once. The result code is kept for Ok() even
    // when no handle was made.
    Connection(const QString& path, int flags) {
        rc_ = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
        if (db_)
            sqlite3_busy_timeout(db_, 3000);
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Ok() const { return rc_ == SQLITE_OK; }
    sqlite3* handle() const { return db_; }
    QString Error() const {
        // When opening failed before any handle existed, only the result code is left to describe
        // the error.
        return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc_));
    }

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_OK;
};

// Clears a part file and its journal left by an earlier failed copy, so the backup starts into a
// fresh database.
void RemoveLeftovers(const QString& part) {
    QFile::remove(part);
    QFile::remove(part + QStringLiteral("-journal"));
}
} // namespace

bool CheckTableFileIntegrity(const QString& path, QString& error) {
    Connection db(path, SQLITE_OPEN_READONLY);
    if (!db.Ok()) {
        error = db.Error();
        return false;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.handle(), "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) {
        error = db.Error();
        return false;
    }
    QStringList problems;
    int rc;
    // integrity_check returns the single row "ok" for a sound file, otherwise one row per problem;
    // every row but "ok" is kept.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const QString line = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (line != QLatin1String("ok"))
            problems << line;
    }
    // A step that stopped with an error instead of SQLITE_DONE counts as a problem too.
    if (rc != SQLITE_DONE)
        problems << db.Error();
    sqlite3_finalize(st);
    if (problems.isEmpty())
        return true;
    // Only the first three problems go into the message; five rows give "integrity check failed:
    // a; b; c".
    error = QStringLiteral("integrity check failed: ") + problems.mid(0, 3).join(QStringLiteral("; "));
    return false;
}

bool CopyTableFile(const QString& from, const QString& to, QString& error) {
    const QString part = to + QStringLiteral(".part");
    RemoveLeftovers(part);
    {
        // Read-write, so that SQLite can roll back a journal a crash left beside the source.
        Connection src(from, SQLITE_OPEN_READWRITE);
        if (!src.Ok()) {
            error = src.Error();
            return false;
        }
        Connection dst(part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (!dst.Ok()) {
            error = dst.Error();
            RemoveLeftovers(part);
            return false;
        }
        sqlite3_backup* backup = sqlite3_backup_init(dst.handle(), "main", src.handle(), "main");
        if (!backup) {
            error = dst.Error();
            RemoveLeftovers(part);
            return false;
        }
        // With -1 all pages are copied in one step. SQLITE_DONE is the only success, so a busy or
        // locked source fails the copy instead of being retried.
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) {
            error = QString::fromUtf8(sqlite3_errstr(rc));
            RemoveLeftovers(part);
            return false;
        }
    }
    // The block above has closed both connections, so no handle holds the part while it is checked
    // and renamed.
    if (!CheckTableFileIntegrity(part, error)) {
        RemoveLeftovers(part);
        return false;
    }
    // A journal of the file being replaced would be replayed into the copy.
    QFile::remove(to + QStringLiteral("-journal"));
    // The paths go through UTF-16 so that non-ASCII names survive the conversion; a file already
    // at `to` is replaced by the rename.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(part.toStdU16String()),
                            std::filesystem::path(to.toStdU16String()), ec);
    if (ec) {
        error = QStringLiteral("cannot rename ") + part + QStringLiteral(": ") +
                QString::fromLocal8Bit(ec.message().c_str());
        RemoveLeftovers(part);
        return false;
    }
    return true;
}

bool RemoveTableFile(const QString& path) {
    // A path with nothing there counts as removed. The journal is removed either way and its
    // result is ignored.
    if (QFile::exists(path) && !QFile::remove(path))
        return false;
    QFile::remove(path + QStringLiteral("-journal"));
    return true;
}

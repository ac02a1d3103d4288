/*
 * Builds the package ZIP with libzip in a work file and then renames that file over the package.
 * Each picture is added uncompressed under its archive name. Files are read and written inside
 * zip_close, which reports progress through OnProgress. The finished file is synced to disk before
 * the rename. Each failure path goes through `fail`, which sets the error and deletes the work
 * file, so the package is only touched by the final rename.
 */
#include "webexport/WebPackage.h"

#include <QFile>

#include <filesystem>
#include <zip.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

struct Progress {
    // Points at the caller's function, which may be empty; OnProgress checks both the pointer and
    // the function.
    const std::function<void(int)>* report = nullptr;
    int count = 0;
    // Starts at -1 so the first count, even 0, is reported.
    int shown = -1;
};

void OnProgress(zip_t*, double fraction, void* state) {
    auto* p = static_cast<Progress*>(state);
    // Example: with count 4 and fraction 0.5, stored is 2. The small epsilon keeps a fraction such
    // as 0.75 from computing 2.9999 and reporting 2 instead of 3.
    const int stored = int(fraction * p->count + 1e-9);
    if (stored != p->shown && p->report && *p->report) {
        p->shown = stored;
        (*p->report)(stored);
    }
}

QString ZipError(zip_t* archive) {
    return QString::fromLocal8Bit(zip_strerror(archive));
}

// The archive reaches the disk before it replaces the package, so a crash leaves the old or the new one.
bool SyncFile(const QString& path, QString* error) {
#ifdef Q_OS_UNIX
    // Unix only; on other platforms the sync is skipped and reported as success.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(strerror(errno));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
#else
    (void)path;
    (void)error;
#endif
    return true;
}

} // namespace

bool WriteWebPackage(const QString& package, const QString& workFile, const QList<WebPackageFile>& files,
                     const std::function<void(int)>& progress, QString* error) {
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        QFile::remove(workFile);
        return false;
    };
    int code = 0;
    // ZIP_EXCL makes the open fail if the work file already exists, instead of reusing it.
    zip_t* archive = zip_open(QFile::encodeName(workFile).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        const QString why = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
        return fail(why);
    }
    for (const WebPackageFile& f : files) {
        // The source only names the file; its data is read at zip_close. A successful zip_file_add
        // takes ownership of the source, so it is freed here only when the add fails.
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(f.path).constData(), 0, -1);
        zip_int64_t index = -1;
        if (source) {
            index = zip_file_add(archive, f.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
            if (index < 0)
                zip_source_free(source);
        }
        // ZIP_CM_STORE keeps the bytes as they are.
        if (index < 0 || zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) != 0) {
            const QString why = f.name + QStringLiteral(" - ") + ZipError(archive);
            // zip_discard frees the archive without writing anything.
            zip_discard(archive);
            return fail(why);
        }
    }
    Progress state{&progress, int(files.size())};
    // The callback runs on each progress change of at least 0.001. `state` lives on this stack
    // frame and outlives zip_close.
    zip_register_progress_callback_with_state(archive, 0.001, OnProgress, nullptr, &state);
    // The actual writing happens here. On failure the archive is still open and must be discarded.
    if (zip_close(archive) != 0) {
        const QString why = ZipError(archive);
        zip_discard(archive);
        return fail(why);
    }
    // The final count is reported even when the callback's last fraction fell short of it.
    if (progress)
        progress(int(files.size()));
    QString why;
    if (!SyncFile(workFile, &why))
        return fail(why);
    std::error_code ec;
    // On the same file system, the rename replaces an existing package in one step.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(workFile).toStdString()),
                            std::filesystem::path(QFile::encodeName(package).toStdString()), ec);
    if (ec)
        return fail(QString::fromLocal8Bit(ec.message().c_str()));
    return true;
}

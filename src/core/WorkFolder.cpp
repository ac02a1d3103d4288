/*
 * Decides the work folder and remembers a chosen folder across starts in a one-line file.
 * ResolveWorkFolder tries the explicit folder, the environment, the remembered file and the
 * documents folder, in that order; TakeWorkdirOption supplies the explicit folder from the
 * arguments.
 */
#include "core/WorkFolder.h"

#include "core/WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// An empty path stays empty, so emptiness still means "none" to the callers.
QString WithTrailingSlash(const QString& path) {
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString RememberedWorkFolderFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Arvelle/WorkFolder.txt");
}

QString RememberedWorkFolder(const QString& file) {
    QFile f(file);
    // A missing or unreadable file means that nothing is remembered.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // One line; anything past a sane path length is not ours.
    const QString folder = QString::fromUtf8(f.read(4096)).section(QLatin1Char('\n'), 0, 0).trimmed();
    // An empty, relative or vanished folder counts as not remembered, so ResolveWorkFolder moves
    // on to its next choice.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        return {};
    return WithTrailingSlash(QDir(folder).absolutePath());
}

bool RememberWorkFolder(const QString& folder, const QString& file, QString* error) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The folder is stored without a trailing "/"; RememberedWorkFolder adds it back when reading.
    return WriteWholeFile(file, (QDir(folder).absolutePath() + QLatin1Char('\n')).toUtf8(), error);
}

QString ResolveWorkFolder(const QString& explicitDir) {
    QString dir = explicitDir;
    if (dir.isEmpty())
        dir = qEnvironmentVariable("ARVELLE_WORKDIR");
    if (dir.isEmpty())
        dir = RememberedWorkFolder();
    if (dir.isEmpty())
        dir =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Arvelle");
    // A relative folder becomes absolute against the current directory.
    dir = QDir(dir).absolutePath();
    QDir().mkpath(dir);
    return WithTrailingSlash(dir);
}

QString TakeWorkdirOption(QStringList& args) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // A "--workdir" that is the last argument, with no value after it, is not taken and stays
        // in args.
        if (a == QLatin1String("--workdir") && i + 1 < args.size()) {
            QString dir = args[i + 1];
            args.remove(i, 2);
            return dir;
        }
        if (a.startsWith(QLatin1String("--workdir="))) {
            // Skips the 10 characters of "--workdir="; an empty value returns empty, the same as
            // absent. Only the first occurrence is removed.
            QString dir = a.mid(10);
            args.removeAt(i);
            return dir;
        }
    }
    return {};
}

#include "core/WorkFolder.h"

#include <QDir>
#include <QStandardPaths>

QString WithTrailingSlash(const QString& path) {
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString ResolveWorkFolder(const QString& explicitDir) {
    QString dir = explicitDir;
    if (dir.isEmpty())
        dir = qEnvironmentVariable("ARVELLE_WORKDIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Arvelle");
    dir = QDir(dir).absolutePath();
    QDir().mkpath(dir);
    return WithTrailingSlash(dir);
}

QString TakeWorkdirOption(QStringList& args) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--workdir") && i + 1 < args.size()) {
            QString dir = args[i + 1];
            args.remove(i, 2);
            return dir;
        }
        if (a.startsWith(QLatin1String("--workdir="))) {
            QString dir = a.mid(10);
            args.removeAt(i);
            return dir;
        }
    }
    return {};
}

/*
 * Picks a free dated name for an unreadable table file and moves the file there, together with its
 * -journal; the name from DamagedFileName can be passed as keptPath.
 */
#include "db/DamagedFile.h"

#include <QFile>

QString DamagedFileName(const QString& path, const QDateTime& now) {
    const QString stem = path + QLatin1Char('.') + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = stem + QStringLiteral(".damaged");
    // The loop stops at the first free name: with stem.damaged and stem-2.damaged taken,
    // stem-3.damaged is returned.
    for (int n = 2; QFile::exists(candidate); ++n)
        candidate = stem + QStringLiteral("-%1.damaged").arg(n);
    return candidate;
}

bool KeepDamagedFile(const QString& path, const QString& keptPath, QString& error) {
    QFile file(path);
    if (!file.rename(keptPath)) {
        error = file.errorString();
        return false;
    }
    // SQLite pairs a journal with its file by name: it travels with the kept copy.
    const QString journal = path + QStringLiteral("-journal");
    if (QFile::exists(journal))
        QFile::rename(journal, keptPath + QStringLiteral("-journal"));
    return true;
}

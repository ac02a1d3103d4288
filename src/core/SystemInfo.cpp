/*
 * Builds the version text and the system description. The system name is taken from the last
 * PRETTY_NAME in /etc/os-release, then from Qt's product name, then from a fixed text.
 */
#include "core/SystemInfo.h"

#include <QFile>
#include <QSysInfo>
#include <QTextStream>

QString AppVer() {
    // ARVELLE_VERSION is a build macro turned into a string literal.
    return QStringLiteral(ARVELLE_VERSION);
}

QString OSVer() {
    QString pretty;
    QFile f(QStringLiteral("/etc/os-release"));
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            // The loop reads to the end, so a later PRETTY_NAME line replaces an earlier one; 12
            // is the length of the "PRETTY_NAME=" prefix.
            if (line.startsWith(QLatin1String("PRETTY_NAME="))) {
                pretty = line.mid(12).trimmed();
                // Quotes are removed only when the value has them at both ends, so "My OS" in
                // quotes becomes My OS and a half-quoted value stays as it is.
                if (pretty.size() >= 2 && pretty.startsWith(QLatin1Char('"')) && pretty.endsWith(QLatin1Char('"')))
                    pretty = pretty.mid(1, pretty.size() - 2);
            }
        }
    }
    if (pretty.isEmpty())
        pretty = QSysInfo::prettyProductName();
    if (pretty.isEmpty())
        pretty = QStringLiteral("Unknown OS");
    // WordSize is the build's pointer width, so a 32-bit build reports " 32 Bit" even on a 64-bit
    // system.
    const QString bits = QSysInfo::WordSize == 64 ? QStringLiteral(" 64 Bit") : QStringLiteral(" 32 Bit");
    QString kernel = QSysInfo::kernelVersion();
    if (kernel.isEmpty())
        kernel = QStringLiteral("Unknown");
    return pretty + bits + QStringLiteral(" - Ver: ") + kernel;
}

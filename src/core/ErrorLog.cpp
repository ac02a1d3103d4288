/*
 * Appends timestamped messages to a daily log file in the work folder's "Error Logs" folder. Each
 * call reads the whole file, refreshes its six-line header or writes a new one, appends one line
 * and writes the file back in one piece through WriteWholeFile.
 */
#include "core/ErrorLog.h"

#include "core/SystemInfo.h"
#include "core/WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {
// The header: AppVer, OS, Workdir, a blank line, Today, and a row of 68 asterisks.
const int kHeaderLines = 6;
}

ErrorLog::ErrorLog(QString workFolder, const Clock& clock)
    : workFolder_(std::move(workFolder)), clock_(clock), appVer_(AppVer()), osVer_(OSVer()) {}

void ErrorLog::SetHeaderValues(const QString& appVer, const QString& osVer) {
    appVer_ = appVer;
    osVer_ = osVer;
}

QString ErrorLog::TodaysFile() const {
    return workFolder_ + QStringLiteral("Error Logs/") +
           clock_.Today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".txt");
}

void ErrorLog::LogError(const QString& message) const {
    try {
        // The time is taken once, so the header's Today and the message's time agree.
        const QDateTime now = clock_.Now();
        QDir().mkpath(workFolder_ + QStringLiteral("Error Logs"));
        const QString path = TodaysFile();

        QStringList lines;
        QFile existing(path);
        if (existing.exists() && existing.open(QIODevice::ReadOnly | QIODevice::Text)) {
            lines = QString::fromUtf8(existing.readAll()).split(QLatin1Char('\n'));
            existing.close();
            // The file's final newline leaves an empty last element; dropping it keeps the join
            // from adding a blank line.
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
        }
        // Only a file with a header and at least one message keeps its lines; a shorter or
        // unreadable file starts again with a new header. The blank line and the asterisks keep
        // their text.
        if (lines.size() > kHeaderLines) {
            // Refresh the header with the values of this run.
            lines[0] = QStringLiteral("AppVer: ") + appVer_;
            lines[1] = QStringLiteral("OS: ") + osVer_;
            lines[2] = QStringLiteral("Workdir: ") + workFolder_;
            // A refreshed Today line carries the time, while a new header holds only the date.
            lines[4] = QStringLiteral("Today: ") + now.toString(QStringLiteral("yyyyMMdd HH:mm:ss"));
        } else {
            lines = {QStringLiteral("AppVer: ") + appVer_,
                     QStringLiteral("OS: ") + osVer_,
                     QStringLiteral("Workdir: ") + workFolder_,
                     QString(),
                     QStringLiteral("Today: ") + now.toString(QStringLiteral("yyyyMMdd")),
                     QString(68, QLatin1Char('*'))};
        }
        lines.append(now.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" - ") + message);

        // A log that cannot be written keeps what it held.
        WriteWholeFile(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    } catch (...) {
        // Logging must never take the program down.
    }
}

#pragma once

#include "core/Clock.h"

#include <QString>

// The daily error log: work folder + "Error Logs/" + "YYYY-MM-DD.txt". A new file starts with a six-line
// header; every message adds "HH:NN:SS - " + message. Logging never fails: errors while logging are ignored.
class ErrorLog {
public:
    ErrorLog(QString workFolder, const Clock& clock);

    void LogError(const QString& message) const;

    // The file today's messages go to.
    QString TodaysFile() const;

    // Overridable for tests; default AppVer() and OSVer().
    void SetHeaderValues(const QString& appVer, const QString& osVer);

private:
    QString workFolder_;
    const Clock& clock_;
    QString appVer_;
    QString osVer_;
};

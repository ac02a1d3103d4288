#pragma once

#include <QString>
#include <QStringList>

// The work folder holds the settings file, the default table files, "Error Logs", "Database Backups" and
// "TempDBBackup". It is the user's documents folder + "Arvelle/", unless --workdir DIR or ARVELLE_WORKDIR
// says otherwise. The result always ends with "/".
QString ResolveWorkFolder(const QString& explicitDir);

// Takes "--workdir DIR" or "--workdir=DIR" out of args and returns DIR (empty when absent).
QString TakeWorkdirOption(QStringList& args);

// Adds a trailing "/" when missing.
QString WithTrailingSlash(const QString& path);

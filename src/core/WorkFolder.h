#pragma once

#include <QString>
#include <QStringList>

// The work folder holds the settings file, the default table files, "Error Logs", "Database Backups" and
// "TempDBBackup". It is --workdir DIR or ARVELLE_WORKDIR when given, else the club folder opened on the
// welcome window at an earlier start (remembered in RememberedWorkFolderFile()), else the user's documents
// folder (XDG_DOCUMENTS_DIR) + "Arvelle/". The result always ends with "/".
QString ResolveWorkFolder(const QString& explicitDir);

// Takes "--workdir DIR" or "--workdir=DIR" out of args and returns DIR (empty when absent).
QString TakeWorkdirOption(QStringList& args);

// Adds a trailing "/" when missing.
QString WithTrailingSlash(const QString& path);

// Where the chosen club folder is remembered, outside any work folder: the user's configuration folder
// (XDG_CONFIG_HOME) + "Arvelle/WorkFolder.txt".
QString RememberedWorkFolderFile();

// The remembered folder (ending with "/"), or an empty text when none is remembered or it is gone.
QString RememberedWorkFolder(const QString& file = RememberedWorkFolderFile());

// Writes `folder` as the work folder of the next start (one line, written whole). False with `error`.
bool RememberWorkFolder(const QString& folder, const QString& file = RememberedWorkFolderFile(),
                        QString* error = nullptr);

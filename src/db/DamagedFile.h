#pragma once

#include <QDateTime>
#include <QString>

// The name an unreadable table file is kept under: same folder, its name + "." + date and time +
// ".damaged" ("db_members.cds.20260315-203000.damaged"), with "-2", "-3", ... before ".damaged" when
// that name is taken.
QString DamagedFileName(const QString& path, const QDateTime& now);

// Moves the file (and a journal SQLite left beside it) to `keptPath`. False with `error` set when it
// could not be moved; the file is then untouched.
bool KeepDamagedFile(const QString& path, const QString& keptPath, QString& error);

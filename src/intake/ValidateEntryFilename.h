#pragma once

#include "intake/CategoryInfo.h"
#include "intake/EntryFilenameFormat.h"

#include <QString>
#include <QStringList>

// What the checks compare an entry filename against, as plain values.
struct EntryCheckInputs {
    EntryFilenameFormat format;
    QList<CategoryInfo> categories; // in table order
    QStringList memberEntryNames;   // EntryName of every member
    QStringList monthFileNames;     // FileName of the selected month's entries
};

// The first character not allowed in an entry filename, or an empty text when all are allowed. Allowed:
// space, ".", digits, the letters A-Z and a-z, and the field separator's first character.
QString FirstCharNotAllowed(const QString& fileName, const QString& fieldSep);

// Checks one entry filename (with its ".jpg") and returns an empty text when the entry is acceptable, else
// the reason. `runningList` holds the entries accepted so far in this run (indicator as written + "^" +
// entry name); an accepted entry is appended to it.
QString ValidateEntryFilename(const QString& fileName, QStringList& runningList,
                              const EntryCheckInputs& inputs);

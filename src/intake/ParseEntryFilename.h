#pragma once

#include "intake/CategoryInfo.h"
#include "intake/EntryFilenameFormat.h"

#include <QString>
#include <QStringList>

struct ParsedEntryFilename {
    bool ok = false;
    QString categoryInd;
    QString entryNumber;
    QString entryName;
    QString title;
};

// Splits an entry filename (with its extension) into category indicator, entry number, member entry name
// and title following the format string. `indicators` are the categories' EntryInd values in table order.
ParsedEntryFilename ParseEntryFilename(const QString& fileName, const QString& formatString,
                                       const QString& fieldSep, EntryNameCase allowedCase, bool allowSpaces,
                                       const QStringList& indicators);

inline ParsedEntryFilename ParseEntryFilename(const QString& fileName, const EntryFilenameFormat& format,
                                              const QList<CategoryInfo>& categories) {
    return ParseEntryFilename(fileName, format.formatString, format.fieldSep, format.allowedCase,
                              format.allowSpaces, IndicatorList(categories));
}

// Non-overlapping occurrences of `what` in `text`, ignoring case (0 for an empty `what`).
int CountOccurrences(const QString& text, const QString& what);

#pragma once

#include <QString>
#include <QStringList>

// The error list of a refused entries folder: what "Entry Errors.txt" holds and what the report box shows.
struct EntryErrorReport {
    QStringList fileLines;  // heading, empty line, the problem lines, advice
    QString heading;        // the box's first line
    QStringList shownLines; // the box's lines below the heading
};

// `problemLines` are the "• " lines of the run; `validated` counts the files the name checks saw and
// `rejected` those they refused (all refused points at the format rather than the files).
EntryErrorReport BuildEntryErrorReport(const QStringList& problemLines, int validated, int rejected,
                                       const QString& errorsFolder);

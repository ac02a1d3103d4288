#pragma once

#include <QString>
#include <QStringList>

// The website's downloads (".xls" names, really HTML tables) as comma-separated lines: line 1 the sheet's
// title followed by one comma less than the table has columns, line 2 the header captions, then one line
// per table row. A cell holding a comma is put in double quotes; a cell of several lines becomes its
// non-blank lines joined by "|". The HTML is read by libxml2's HTML parser, so tag names in capitals,
// attributes and entities are read as a browser would.

// Whether the loaded lines are such a download: the first line, lowercased and untrimmed, is exactly
// "<html>". Anything else is taken to be comma-separated already.
bool IsWebsiteHtmlExport(const QStringList& lines);

// Replaces the lines by their comma-separated form and returns true; on failure (no table cell at all,
// or text the parser cannot read) leaves them alone, sets error and returns false.
bool PHPToCSV(QStringList& lines, QString* error = nullptr);

// The error log line's prefix of a failed conversion.
inline const QString kPHPToCSVLogPrefix =
    QStringLiteral("PHPToCSV - Error while converting PHP file to CSV File: ");

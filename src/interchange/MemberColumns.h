#pragma once

#include <QString>

class Table;

// The member cells of the member data file, also appended to the filtered entries file. A text holding a
// comma or a double quote is quoted (SplitCsvLine reads it back whole); every other text goes in plain.
// Texts carry the spreadsheet's formula guard (SpreadsheetText), which the import takes off again.

inline const QString kMemberDataHeader = QStringLiteral(
    "Member DB ID,Last Name,First Name,Entry Name,Email Address,Mobile Phone,Alternative Phone,Rating,"
    "Membership Paid,Committee,Website Username,Salon Acceptances,Birthday,Last Entry");

// The captions of cells 2 to 14, as the filtered entries header appends them.
inline const QString kMemberDetailHeader = QStringLiteral(
    "Last Name,First Name,Entry Name,Email Address,Mobile Phone,Alternative Phone,Rating,Membership Paid,"
    "Committee,Website Username,Salon Acceptances,Birthday,Last Entry");

// "Master" for "M" (any case), otherwise the rating and " Star" ("0 Star" for a member the website's
// register gave no rating).
QString RatingCellText(const QString& rating);

// Cells 2 to 14 of the members table's current row, joined by commas (no leading comma).
QString MemberDetailCells(const Table& members);
// All 14 cells of the current row.
QString MemberDataLine(const Table& members);

// The placeholder member that no file carries.
bool IsPlaceholderMember(const Table& members);

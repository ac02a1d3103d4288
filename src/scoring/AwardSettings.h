#pragma once

#include <QString>
#include <QStringList>

class AwardLists;
class IniStore;
struct TAwardPoint;

// Reads the award keys ("AwardCount", "Award"n, "AwardPointsCnt", "AwardPoint"n, "AwardRanges1Star" ..
// "AwardRangesMaster") of section "General"; a missing key or a count below 1 gives the defaults. A count
// above kMaxSettingsListCount is read as that limit, with a line for the error log added to `notes`.
void ReadAwardSettings(const IniStore& ini, AwardLists& awards, QStringList* notes = nullptr);

// Writes every award key of section "General".
void WriteAwardSettings(IniStore& ini, const AwardLists& awards);

// The parts, for the settings import and the awards dialog's save.
void WriteAwardStrings(IniStore& ini, const AwardLists& awards);
void WriteAwardRanges(IniStore& ini, const AwardLists& awards);
// Every pair with a name, numbered in list order, then "AwardPointsCnt" = the number written.
void WriteAwardPoints(IniStore& ini, const AwardLists& awards);

// "Name=Points": the name is the trimmed text before the first "=", the points the integer in the up to five
// characters after it (0 when unreadable). A line without "=" gives an empty name.
TAwardPoint ParseAwardPointLine(const QString& line);
QString AwardPointLine(const TAwardPoint& point);

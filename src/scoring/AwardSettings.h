#pragma once

class AwardLists;
class IniStore;

// Reads the award keys ("AwardCount", "Award"n, "AwardPointsCnt", "AwardPoint"n, "AwardRanges1Star" ..
// "AwardRangesMaster") of section "General"; a missing key or a count below 1 gives the defaults.
void ReadAwardSettings(const IniStore& ini, AwardLists& awards);

// Writes every award key of section "General".
void WriteAwardSettings(IniStore& ini, const AwardLists& awards);

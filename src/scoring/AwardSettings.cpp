#include "scoring/AwardSettings.h"

#include "core/IniStore.h"
#include "scoring/AwardLists.h"

// The award keys and their defaults are filled in with the awards work.
void ReadAwardSettings(const IniStore&, AwardLists&) {}

void WriteAwardSettings(IniStore&, const AwardLists&) {}

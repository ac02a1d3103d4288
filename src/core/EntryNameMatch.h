#pragma once

#include <QString>

// Entry filenames hold only plain letters, so a member's EntryName ("O'Brien", "Müller") is compared
// with the name in a file after the same folding on both sides: apostrophes removed, accents folded to
// their base letters, runs of spaces collapsed, spaces next to a "." dropped (as the filename clean-up
// does), case ignored. Stored names are never changed.
QString FoldEntryName(const QString& name);
bool EntryNamesMatch(const QString& a, const QString& b);

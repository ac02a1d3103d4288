#include "core/EntryRelocation.h"

void RelocateEntries(AppContext&) {
    // The relocation dialog and rewrite come with the entry file check.
}

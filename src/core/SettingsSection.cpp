/*
 * Collects the settings sections that other files register from their static initialisers in a
 * function-local static list, which is built on first use. Only each section's address is stored,
 * so a section must outlive every use of the list.
 */
#include "core/SettingsSection.h"

namespace {
QList<const SettingsSection*>& Registered() {
    static QList<const SettingsSection*> sections;
    return sections;
}
} // namespace

bool RegisterSettingsSection(const SettingsSection& section) {
    Registered().append(&section);
    return true;
}

const QList<const SettingsSection*>& SettingsSections() {
    return Registered();
}

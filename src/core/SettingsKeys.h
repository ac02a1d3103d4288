#pragma once

#include "core/Settings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

class IniStore;

// Which save writes a key; also the order of the settings file's tables.
enum class SettingGroup {
    EntryOptions,     // "Save Settings" of the entry options
    Application,      // "Save Settings" of the application settings
    Remembered,       // written by the operation that uses it
    Reports,          // section "Reports"
    AdditionalImages, // section "AdditionalImages"
    Interclub,        // section "Interclub"
};

// Booleans are stored "1"/"0", integers and colours in decimal, reals with the decimal separator.
enum class SettingType { Bool, Integer, Colour, Real, Text };

using SettingField = std::variant<bool Settings::*, int Settings::*, double Settings::*, QString Settings::*>;

struct SettingDef {
    SettingGroup group;
    QString section;
    QString key;
    SettingType type;
    SettingField field;
    // The range the settings page accepts; a value read outside it is brought inside. No range when
    // max < min. GraphLow and GraphHigh are limited by MaxScore as well.
    double min = 0;
    double max = -1;

    bool HasRange() const { return max >= min; }
};

// Every key of every section except the award keys and the Interclub "Club" + n list, in the order of
// the settings file's tables: "General" (entry options, then application settings, then remembered
// folders and positions), "Reports", "AdditionalImages", "Interclub".
const QList<SettingDef>& SettingDefs();

// The key's definition; section and key are matched without regard to case. Null when unknown.
const SettingDef* FindSettingDef(const QString& section, const QString& key);

// The definition of the key a field holds. Null for a field that is no key.
template <typename T> const SettingDef* FindSettingDef(T Settings::*field) {
    for (const SettingDef& d : SettingDefs()) {
        if (const auto* p = std::get_if<T Settings::*>(&d.field); p && *p == field)
            return &d;
    }
    return nullptr;
}

// The value as the settings file stores it.
QString SettingValueText(const Settings& settings, const SettingDef& def);

// Reads one key into `into`: a missing key or a value that is not a number where one is expected gives
// the value of `defaults`; a number outside the key's range is read as the nearest end of it and noted in
// `notes` (a font size of 1000000 would make a picture of gigabytes). With a work folder, a table path
// relative to it is read as an absolute path.
void ReadSetting(const IniStore& ini, const SettingDef& def, const Settings& defaults, Settings& into,
                 const QString& workFolder = QString(), QStringList* notes = nullptr);

// Writes one key's value from `from`. With a work folder, a table path inside it is written relative to
// it (see TablePathSettingText).
void WriteSetting(IniStore& ini, const SettingDef& def, const Settings& from,
                  const QString& workFolder = QString());

// "DBMembersPath" ... "DBSalonMembersPath".
bool IsTablePathSetting(const SettingDef& def);

// Copies one key's value.
void CopySetting(const SettingDef& def, const Settings& from, Settings& into);

// Reals as the settings file stores them: the shortest decimal form, with the system's decimal separator.
QString FormatSettingReal(double value);
// Accepts "." or "," as the decimal separator (files travel between systems); false for anything else.
bool ParseSettingReal(const QString& text, double& value);

// "AwardRanges1Star" .. "AwardRanges5Star", "AwardRangesMaster" for index 1..6.

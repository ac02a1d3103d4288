#pragma once

#include <QString>

// The most items a count in a settings file may announce (awards, award points, clubs): a hand-edited
// count must not make the loader read for ever. A larger count is read as this one, and logged.
inline constexpr int kMaxSettingsListCount = 9999;

// Key-by-key access to a settings file in the common initialisation-file format: section and key names
// match without regard to case; a missing key reads as the default.
class IniStore {
public:
    virtual ~IniStore() = default;
    virtual QString ReadString(const QString& section, const QString& key,
                               const QString& defaultValue) const = 0;
    virtual int ReadInteger(const QString& section, const QString& key, int defaultValue) const = 0;
    virtual bool ReadBool(const QString& section, const QString& key, bool defaultValue) const = 0;
    virtual bool KeyExists(const QString& section, const QString& key) const = 0;
    virtual void WriteString(const QString& section, const QString& key, const QString& value) = 0;
    virtual void WriteInteger(const QString& section, const QString& key, int value) = 0;
    virtual void WriteBool(const QString& section, const QString& key, bool value) = 0;
};

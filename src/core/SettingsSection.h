#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class AwardLists;
class IniStore;

// A group of keys of the settings file's "General" section that a subsystem owns (scoring: the award
// lists). The settings file reads, saves, lists and imports it in the place it names, so the keys keep the
// order they always had while core knows nothing of their meaning.
class SettingsSection {
public:
    virtual ~SettingsSection() = default;

    // The key after which the section's keys are read and listed.
    virtual QString AnchorKey() const = 0;
    virtual void Read(const IniStore& ini, AwardLists& awards, QStringList* notes) const = 0;
    virtual void Write(IniStore& ini, const AwardLists& awards) const = 0;
    // Each key with its value as the file holds it, in the file's order.
    virtual QList<QPair<QString, QString>> Lines(const AwardLists& awards) const = 0;

    // The keys an import takes, in their order, placed right after `ImportAnchorKey()`.
    virtual QString ImportAnchorKey() const = 0;
    virtual QStringList ImportKeys() const = 0;
    // Takes one of ImportKeys() present in `source`: `imported` is the section as read from it. Sets
    // `awards`, writes `own` and returns the number of keys written.
    virtual int Import(const QString& key, const IniStore& source, const AwardLists& imported, IniStore& own,
                       AwardLists& awards) const = 0;
};

// Called once from the owning subsystem's file, as a static's initialiser; returns true.
bool RegisterSettingsSection(const SettingsSection& section);
// Every registered section, in the order registered.
const QList<const SettingsSection*>& SettingsSections();

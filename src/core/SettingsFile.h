#pragma once

#include "core/Settings.h"

#include <QString>

class AppContext;
class AwardLists;
class IniFile;
class IniStore;

// The settings file: the work folder + "Arvelle.ini".
QString SettingsFilePath(const AppContext& ctx);

// Reads every key, the award lists and the Interclub club list into ctx.settings and ctx.awards, then
// applies the loading rules (separator in force, title-box movement, trimmed pause text, graph limits
// within MaxScore). A missing file gives every default. A list count past kMaxSettingsListCount is read as
// that limit and logged (LoadSettingsFrom adds the log lines to `notes`).
void LoadSettings(AppContext& ctx);
void LoadSettingsFrom(const IniStore& ini, const QString& workFolder, Settings& settings, AwardLists& awards,
                      QStringList* notes = nullptr);

// The keys of the file that are never read where they stand: a key of one section written below another
// (a setting appended at the end of the file lands in its last section), or a key in a second section of
// the same name. One note per such line, naming the line.
QStringList MisplacedSettingKeys(const IniFile& ini);
// Logs them; both programs call it once at start-up, after LoadSettings (which runs again later in a run).
void LogMisplacedSettingKeys(AppContext& ctx);

struct EntryOptionsSaved {
    bool saved = false;
    // EntryNameFormat changed to 0 or 1: every member's EntryName has to be rebuilt.
    bool entryNameFormatChanged = false;
};

// "Save Settings" of the entry options: takes the entry-option keys from `page` (the values on the page)
// into ctx.settings and writes them. When GraphLow is not below GraphHigh nothing is taken or written and
// the message says so; the page then puts the focus on the lowest-score box. An empty separator keeps the
// one in force. Rebuilding the members' EntryName is the caller's part (see entryNameFormatChanged).
EntryOptionsSaved SaveEntryOptions(AppContext& ctx, const Settings& page);

// "Save Settings" of the application settings: takes every application key except LoopSlideShow from
// `page` into ctx.settings and writes them; the salon-members file is placed in the salons file's folder.
// While the additional-images set is shown only the four title keys are taken, and written to section
// "AdditionalImages". Returns false when the file could not be written (reported and logged).
bool SaveApplicationSettings(AppContext& ctx, const Settings& page, bool additionalImagesShown);

// "Save Settings" of the awards window: writes every award key of ctx.awards as one replacement of the
// file. Returns false when the file could not be written (reported and logged).
bool SaveAwardSettings(AppContext& ctx);

// "Save Settings" of the inter-club dialog: both formats (trimmed), the category indicator, ClubCount and
// "Club" + n for each club (trimmed), from ctx.settings.
bool SaveInterclubSettings(AppContext& ctx);

// Sets one key in memory and writes it to the file at once: for the operations that remember a folder,
// a position or an option, e.g. RememberSetting(ctx, &Settings::LastEntryDir, folder).
void RememberSetting(AppContext& ctx, QString Settings::*field, const QString& value);
void RememberSetting(AppContext& ctx, int Settings::*field, int value);
void RememberSetting(AppContext& ctx, bool Settings::*field, bool value);

// Start-up: when ProgramFolder is empty, writes the program's folder (ending with "/").
void RememberProgramFolder(AppContext& ctx, const QString& programFolder);

// Every key in effect as "Section.Key=value", sections "General", "Reports", "AdditionalImages",
// "Interclub", keys in the order of the settings file's tables (the award keys after DefaultMemberFee,
// the club list after ClubCount).
QStringList SettingsInEffect(const AppContext& ctx);

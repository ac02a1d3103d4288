/*
 * Loads, saves and reports the program's settings file using the SettingDef table and the
 * registered SettingsSection objects. Loading reads every def over the defaults, lets each section
 * read its keys when the loop reaches that section's anchor key, then applies the rules that tie
 * keys together before the result replaces the settings in one assignment. Each save copies page
 * values into ctx.settings, writes the affected keys inside an IniFile::Batch and reports a failed
 * write through CheckWritten; the values in memory stay changed either way. RememberSetting writes
 * one key at once, and MisplacedSettingKeys and SettingsInEffect walk the same tables to report on
 * the file and on the values in use.
 */
#include "core/SettingsFile.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/IniStore.h"
#include "core/KeptJudgePanel.h"
#include "core/SettingsKeys.h"
#include "core/SettingsSection.h"
#include "core/TablePaths.h"
#include "core/WorkFolder.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {
const QString kGeneral = QStringLiteral("General");
const QString kInterclub = QStringLiteral("Interclub");

// The keys SaveEntryOptions copies from the page and writes, in this order. Each must be a General
// key of SettingDefs, because General() looks them up by name.
const char* const kEntryOptionsSaveOrder[] = {"EntryMaxWidth",
                                              "EntryMaxHeight",
                                              "EntryMaxFileSize",
                                              "EntryTitleMaxLength",
                                              "MaxMemberEntries",
                                              "RemoveMetaData",
                                              "RemoveAllJudgeMetaData",
                                              "MaxScore",
                                              "GraphLow",
                                              "GraphHigh",
                                              "DefaultMemberFee",
                                              "EntryFieldSep",
                                              "EntryAllowSpaces",
                                              "EntryFormatString",
                                              "AllowedEntryNameCase",
                                              "ConvertEntryNameCase",
                                              "ApplyTitleCaseToPhotoTitles",
                                              "EntryNameFormat"};

// The key must exist in section General of SettingDefs; Q_ASSERT checks this only in debug builds.
const SettingDef& General(const char* key) {
    const SettingDef* def = FindSettingDef(kGeneral, QString::fromLatin1(key));
    Q_ASSERT(def);
    return *def;
}

// Reports a write that did not reach the file: the values stay in effect for this run.
bool CheckWritten(AppContext& ctx, const IniFile& ini, const QString& operation) {
    if (ini.Ok())
        return true;
    ctx.LogError(operation + QStringLiteral(" - Error while writing settings: ") + ini.LastError());
    ctx.ui.ShowError(QStringLiteral("The settings could not be written to ") + ini.Path() +
                     QStringLiteral(": ") + ini.LastError());
    return false;
}

// The field is set in memory first, so the new value holds for this run even when the field has no
// SettingDef or the write fails. A field without a def is changed only in memory. The work folder
// is passed so that DB table paths are written through TablePathSettingText.
template <typename T> void Remember(AppContext& ctx, T Settings::*field, const T& value) {
    ctx.settings.*field = value;
    const SettingDef* def = FindSettingDef(field);
    if (!def)
        return;
    IniFile ini(SettingsFilePath(ctx));
    WriteSetting(ini, *def, ctx.settings, ctx.workFolder);
    CheckWritten(ctx, ini, QStringLiteral("Write ") + def->key);
}
} // namespace

// Plain concatenation, so the work folder has to end with a separator: "/data/work/" gives
// "/data/work/Arvelle.ini".
QString SettingsFilePath(const AppContext& ctx) {
    return ctx.workFolder + QStringLiteral("Arvelle.ini");
}

QStringList MisplacedSettingKeys(const IniFile& ini) {
    // Award keys have no SettingDef because the sections write them, so they count as General. The
    // whole key must match, case-insensitively: "Award12" and "AwardRanges3Star" match,
    // "AwardRanges6Star" does not.
    static const QRegularExpression awardKey(
        QStringLiteral("^(AwardCount|AwardPointsCnt|Award[0-9]+|AwardPoint[0-9]+|AwardRanges[1-5]Star|"
                       "AwardRangesMaster)$"),
        QRegularExpression::CaseInsensitiveOption);
    // "Club" followed by digits is the club list, which is read only from section Interclub.
    static const QRegularExpression clubKey(QStringLiteral("^Club[0-9]+$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList notes;
    for (const IniFile::KeyLine& k : ini.KeyLines()) {
        // The sections that read this key.
        QStringList homes;
        // A key name can have several homes: TitlesWhenViewing is declared both for General and
        // for AdditionalImages, so either section is accepted for it.
        for (const SettingDef& def : SettingDefs())
            if (def.key.compare(k.key, Qt::CaseInsensitive) == 0 && !homes.contains(def.section))
                homes << def.section;
        if (awardKey.match(k.key).hasMatch())
            homes << kGeneral;
        if (clubKey.match(k.key).hasMatch())
            homes << kInterclub;
        if (homes.isEmpty())
            continue; // not one of ours: kept as it is, and nobody expects it to act
        const QString where = QStringLiteral("Line %1 of %2: \"%3\"").arg(k.line).arg(ini.Path(), k.key);
        // A key is first checked for its section; only a key that stands in a right section is
        // then checked for a repeated section. A key that is both misplaced and in a second
        // section therefore gets one note, the misplacement.
        if (!homes.contains(k.section, Qt::CaseInsensitive))
            notes << where +
                         QStringLiteral(" stands in section [%1] but belongs in [%2]; it is not read there.")
                             .arg(k.section, homes.join(QStringLiteral("] or [")));
        else if (!k.firstOfSection)
            notes << where + QStringLiteral(" stands in a second [%1] section; only the first is read.")
                                 .arg(k.section);
    }
    return notes;
}

void LoadSettings(AppContext& ctx) {
    // The settings and the kept judge panel come from the same IniFile. This function writes
    // nothing, and each note is logged with the "LoadSettings - " prefix.
    IniFile ini(SettingsFilePath(ctx));
    QStringList notes;
    LoadSettingsFrom(ini, ctx.workFolder, ctx.settings, ctx.awards, &notes);
    ReadKeptJudgePanel(ini, ctx.judges, &notes);
    for (const QString& note : notes)
        ctx.LogError(QStringLiteral("LoadSettings - ") + note);
}

void LogMisplacedSettingKeys(AppContext& ctx) {
    // A fresh IniFile is opened on each call, so the report reflects the file as it is now.
    for (const QString& note : MisplacedSettingKeys(IniFile(SettingsFilePath(ctx))))
        ctx.LogError(QStringLiteral("LoadSettings - ") + note);
}

void LoadSettingsFrom(const IniStore& ini, const QString& workFolder, Settings& settings, AwardLists& awards,
                      QStringList* notes) {
    // The defaults serve twice: as the value for every absent key, and as the fallback for a blank
    // separator further down.
    const Settings defaults = DefaultSettings(workFolder);
    // Everything is built in a local copy; `settings` is left unchanged until the single
    // assignment at the end.
    Settings s = defaults;
    for (const SettingDef& def : SettingDefs()) {
        ReadSetting(ini, def, defaults, s, workFolder, notes);
        // A section reads its keys at the moment the loop reaches the def whose key equals its
        // anchor key. A section whose anchor names no def is never read here.
        for (const SettingsSection* section : SettingsSections())
            if (def.key == section->AnchorKey())
                section->Read(ini, awards, notes);
    }
    // An empty separator would split nothing; the key's range forbids it.
    if (s.EntryFieldSep.trimmed().isEmpty())
        s.EntryFieldSep = defaults.EntryFieldSep;
    // Records the separator actually in use, so a later save or import with a blank separator can
    // fall back to it.
    s.entryFieldSepInForce = s.EntryFieldSep;
    // The graph limits follow MaxScore: with MaxScore 10, a GraphLow of 12 becomes 9 and a
    // GraphHigh of 15 becomes 10.
    s.GraphLow = std::min(s.GraphLow, s.MaxScore - 1);
    s.GraphHigh = std::min(s.GraphHigh, s.MaxScore);
    s.ApplyTitleMovementRule();
    s.PauseBreakText = s.PauseBreakText.trimmed();
    // ClubCount is declared without bounds, so the cap is applied here. A negative count appends
    // no clubs.
    if (s.ClubCount > kMaxSettingsListCount) {
        if (notes)
            *notes << QStringLiteral("ClubCount=%1 in the settings file is read as %2.")
                          .arg(s.ClubCount)
                          .arg(kMaxSettingsListCount);
        s.ClubCount = kMaxSettingsListCount;
    }
    // Club1 to ClubN are read from Interclub. A missing one becomes an empty string, and each is
    // trimmed before it is appended.
    for (int n = 1; n <= s.ClubCount; ++n)
        s.Clubs.append(
            ini.ReadString(kInterclub, QStringLiteral("Club") + QString::number(n), QString()).trimmed());
    settings = s;
}

EntryOptionsSaved SaveEntryOptions(AppContext& ctx, const Settings& page) {
    EntryOptionsSaved result;
    // Checked before anything is copied, so on this refusal neither memory nor the file changes
    // and `saved` stays false.
    if (page.GraphLow >= page.GraphHigh) {
        ctx.ui.ShowMessage(
            QStringLiteral("Graph Lowest Score may not be bigger than or equal to Graph Highest Score"), {},
            MsgIcon::Warning);
        return result;
    }
    // Captured before the copy so the old and new formats can be compared afterwards.
    const int oldFormat = ctx.settings.EntryNameFormat;
    Settings& s = ctx.settings;
    // Copies every listed key as entered, including the separator and the format string; the next
    // lines replace those two with trimmed values.
    for (const char* key : kEntryOptionsSaveOrder)
        CopySetting(General(key), page, s);
    s.EntryFieldSep = page.EntryFieldSep.trimmed();
    // A separator of only spaces trims to empty, and the previous separator in force is kept.
    if (s.EntryFieldSep.isEmpty())
        s.EntryFieldSep = s.entryFieldSepInForce;
    s.entryFieldSepInForce = s.EntryFieldSep;
    s.EntryFormatString = page.EntryFormatString.trimmed();

    IniFile ini(SettingsFilePath(ctx));
    {
        // The inner block closes the Batch before CheckWritten reads the file's status.
        IniFile::Batch batch(ini);
        for (const char* key : kEntryOptionsSaveOrder)
            WriteSetting(ini, General(key), s);
    }
    result.saved = CheckWritten(ctx, ini, QStringLiteral("btnSaveFormatClick"));
    // Only a change to 0 or 1 asks for a rebuild: 2→0 gives true, while 0→2 gives false.
    result.entryNameFormatChanged =
        s.EntryNameFormat != oldFormat && (s.EntryNameFormat == 0 || s.EntryNameFormat == 1);
    return result;
}

bool SaveApplicationSettings(AppContext& ctx, const Settings& page, bool additionalImagesShown) {
    Settings& s = ctx.settings;
    IniFile ini(SettingsFilePath(ctx));
    // With the additional-images set shown, each of the four title values goes to both its General
    // field and its AdditionalImages field, but only the AdditionalImages defs are written.
    if (additionalImagesShown) {
        // The title boxes show the additional-images values while the set is shown.
        s.TitlesWhenViewing = s.AdditionalImagesTitlesWhenViewing = page.TitlesWhenViewing;
        s.TitleWhenDoubleClickView = s.AdditionalImagesTitleWhenDoubleClickView =
            page.TitleWhenDoubleClickView;
        s.TitleOnBlankScreenToggle = s.AdditionalImagesTitleOnBlankScreenToggle =
            page.TitleOnBlankScreenToggle;
        s.TitleWhenFlagChanged = s.AdditionalImagesTitleWhenFlagChanged = page.TitleWhenFlagChanged;
        IniFile::Batch batch(ini);
        for (const SettingDef& def : SettingDefs()) {
            if (def.group == SettingGroup::AdditionalImages)
                WriteSetting(ini, def, s);
        }
    } else {
        // Averaging needs every judge weighted and a total of 100: a panel set up while adding must not
        // score judge 1 alone.
        const QString weights = page.AddJudgesScores ? QString() : AveragingWeightsProblem(ctx.judges);
        if (!weights.isEmpty()) {
            ctx.LogError(QStringLiteral("SaveApplicationSettings - ") + weights);
            ctx.ui.ShowMessage(weights);
            return false;
        }
        // LoopSlideShow is left out of both the copy and the write, so its value in memory and in
        // the file stays as it was.
        for (const SettingDef& def : SettingDefs()) {
            if (def.group == SettingGroup::Application && def.key != QLatin1String("LoopSlideShow"))
                CopySetting(def, page, s);
        }
        s.ClubName = s.ClubName.trimmed();
        s.PauseBreakText = s.PauseBreakText.trimmed();
        // The salon-members file keeps its file name, or the table's default name when the path is
        // empty, and is moved into the salons file's folder: salons at "x/salons.db" with members
        // at "y/members.db" gives "x/members.db".
        const QString salonMembersName = s.DBSalonMembersPath.isEmpty()
                                             ? TableFileName(TableId::SalonMembers)
                                             : QFileInfo(s.DBSalonMembersPath).fileName();
        const QString salons =
            s.DBSalonsPath.isEmpty() ? DefaultTablePath(ctx, TableId::Salons) : s.DBSalonsPath;
        s.DBSalonMembersPath = WithTrailingSlash(QFileInfo(salons).path()) + salonMembersName;
        IniFile::Batch batch(ini);
        for (const SettingDef& def : SettingDefs()) {
            if (def.group == SettingGroup::Application && def.key != QLatin1String("LoopSlideShow"))
                WriteSetting(ini, def, s, ctx.workFolder);
        }
    }
    return CheckWritten(ctx, ini, QStringLiteral("SaveApplicationSettings"));
}

bool SaveAwardSettings(AppContext& ctx) {
    // Every registered section writes its part of ctx.awards inside one batch.
    IniFile ini(SettingsFilePath(ctx));
    {
        IniFile::Batch batch(ini);
        for (const SettingsSection* section : SettingsSections())
            section->Write(ini, ctx.awards);
    }
    return CheckWritten(ctx, ini, QStringLiteral("SaveAwardSettings"));
}

bool SaveInterclubSettings(AppContext& ctx) {
    Settings& s = ctx.settings;
    // The trimming is done in ctx.settings itself, so memory and file hold the same text.
    s.InterclubEntryFormatString = s.InterclubEntryFormatString.trimmed();
    s.ArvelleEntryFormatString = s.ArvelleEntryFormatString.trimmed();
    for (QString& club : s.Clubs)
        club = club.trimmed();
    // ClubCount is set from the list size, so the count and the Club1..ClubN keys written below
    // agree.
    s.ClubCount = s.Clubs.size();
    IniFile ini(SettingsFilePath(ctx));
    {
        IniFile::Batch batch(ini);
        for (auto field : {&Settings::InterclubEntryFormatString, &Settings::ArvelleEntryFormatString,
                           &Settings::CategoryIndicator})
            WriteSetting(ini, *FindSettingDef(field), s);
        WriteSetting(ini, *FindSettingDef(&Settings::ClubCount), s);
        for (int n = 1; n <= s.Clubs.size(); ++n)
            ini.WriteString(kInterclub, QStringLiteral("Club") + QString::number(n), s.Clubs[n - 1]);
    }
    return CheckWritten(ctx, ini, QStringLiteral("SaveInterclubSettings"));
}

// The three overloads only pick the field type and forward to Remember.
void RememberSetting(AppContext& ctx, QString Settings::*field, const QString& value) {
    Remember(ctx, field, value);
}
void RememberSetting(AppContext& ctx, int Settings::*field, int value) {
    Remember(ctx, field, value);
}
void RememberSetting(AppContext& ctx, bool Settings::*field, bool value) {
    Remember(ctx, field, value);
}

// Only an empty ProgramFolder is filled, so once it is set, later start-ups leave it as it is.
void RememberProgramFolder(AppContext& ctx, const QString& programFolder) {
    if (ctx.settings.ProgramFolder.isEmpty())
        RememberSetting(ctx, &Settings::ProgramFolder, WithTrailingSlash(programFolder));
}

QStringList SettingsInEffect(const AppContext& ctx) {
    // Each section's lines follow its anchor key's line under General. ClubCount is the last def,
    // so the club lines come right after it.
    QStringList lines;
    auto add = [&](const QString& section, const QString& key, const QString& value) {
        lines << section + QLatin1Char('.') + key + QLatin1Char('=') + value;
    };
    for (const SettingDef& def : SettingDefs()) {
        add(def.section, def.key, SettingValueText(ctx.settings, def));
        for (const SettingsSection* section : SettingsSections())
            if (def.key == section->AnchorKey())
                for (const auto& [key, value] : section->Lines(ctx.awards))
                    add(kGeneral, key, value);
    }
    // Uses the size of the club list, not ClubCount.
    for (int n = 1; n <= ctx.settings.Clubs.size(); ++n)
        add(kInterclub, QStringLiteral("Club") + QString::number(n), ctx.settings.Clubs[n - 1]);
    return lines;
}

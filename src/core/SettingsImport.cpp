/*
 * Imports General-section settings from an INI file the user chooses into both the running
 * settings and the program's own file. The import order is a fixed list, then the web-export keys
 * taken in table order from SettingDefs, then each section's keys inserted after that section's
 * anchor. The sections first parse their lists from the source into a scratch AwardLists. Each key
 * then present in the source is either handed to the section that owns it or read with ReadSetting
 * and written back with WriteSetting, and each one adds to the count. The rules that tie keys
 * together are applied once, after the batch.
 */
#include "core/SettingsImport.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/SettingsFile.h"
#include "core/SettingsKeys.h"
#include "core/SettingsSection.h"

#include <QFile>
#include <QStandardPaths>

#include <algorithm>

namespace {
const QString kGeneral = QStringLiteral("General");
const QString kAppTitle = QStringLiteral("Arvelle");

// The keys in the order they are imported; the sections registered by subsystems add their own.
QStringList ImportOrder() {
    // Keys left out of this list and of the web-export range, such as LoopSlideShow, the
    // remembered folders, the window positions, DefaultMemberFee, ClubLogoFilename and the update
    // URLs, are never imported.
    QStringList keys = {"EntryFieldSep",
                        "EntryAllowSpaces",
                        "AllowedEntryNameCase",
                        "ConvertEntryNameCase",
                        "ApplyTitleCaseToPhotoTitles",
                        "EntryFormatString",
                        "EntryNameFormat",
                        "MaxScore",
                        "GraphLow",
                        "GraphHigh",
                        "AlwaysOnTopHK",
                        "AlwaysOnTop",
                        "ViewSecondary",
                        "TitlesWhenViewing",
                        "TitleWhenDoubleClickView",
                        "TitleOnBlankScreenToggle",
                        "TitleWhenFlagChanged",
                        "AwardIncludeScore",
                        "AwardIncludeAward",
                        "AwardIncludeMemberName",
                        "SlideTitle",
                        "FadeTitleIn",
                        "FadeTitleOut",
                        "TitleFadeRateIn",
                        "TitleFadeRateOut",
                        "HideTitleOnFade",
                        "AutoHideTitle",
                        "TitleDisplayTime",
                        "TitleFontName",
                        "TitleFontStyle",
                        "TitleFontSize",
                        "TitleFontCol",
                        "TitlePanelCol",
                        "ScoreFontName",
                        "ScoreFontStyle",
                        "ScoreFontSize",
                        "ScoreFontCol",
                        "ScorePanelCol",
                        "ResizeLargeImages",
                        "ResizeSmallImages",
                        "HideTaskbar",
                        "ShowThumbsWhileDraw",
                        "ThumbInactiveCol",
                        "ThumbActiveCol",
                        "ThumbsPerRow",
                        "WinnerThumbsPerRow",
                        "ThumbsPerRowRemember",
                        "RequestStandInJudgeName",
                        "AddJudgesScores",
                        "RoundUpwards",
                        "DropLowestScore",
                        "MayEnterHalfMarks",
                        "MayOverrideScore",
                        "OverrideDown",
                        "OverrideUp",
                        "PauseBreakText",
                        "DisplayGroupBanner",
                        "ShowCategoryDescriptionOnBanner",
                        "RemoveMetaData",
                        "RemoveAllJudgeMetaData",
                        "SlideShowFadeTime",
                        "SlideShowStaticTime",
                        "DisplaySlideshowTitle",
                        "DisplaySlideshowAward",
                        "TurnDay",
                        "TurnDaySpecific",
                        "DoubleBuffer",
                        "PanelsFullRepaint",
                        "YearlyStartMonth",
                        "ReactMainFormKeyStrokes",
                        "AutoCheckForUpdates",
                        "ClubName",
                        "CheckEntriesAtStartup",
                        "DBMembersPath",
                        "DBEntriesPath",
                        "DBSubjectsPath",
                        "DBCategoriesPath",
                        "DBCamerasPath",
                        "DBSalonsPath",
                        "DBSalonMembersPath",
                        "EntryMaxWidth",
                        "EntryMaxHeight",
                        "EntryMaxFileSize",
                        "EntryTitleMaxLength",
                        "MaxMemberEntries"};
    // Adds the defs from WebExportUseOrigFilename through WebExportBackgroundCol, both included,
    // in table order, so a key declared between them is imported automatically. When the start key
    // is absent, nothing is added.
    bool inWebExport = false;
    for (const SettingDef& def : SettingDefs()) {
        inWebExport = inWebExport || def.key == QLatin1String("WebExportUseOrigFilename");
        if (inWebExport)
            keys << def.key;
        if (def.key == QLatin1String("WebExportBackgroundCol"))
            break;
    }
    // The sections' keys stand after their anchors.
    for (const SettingsSection* section : SettingsSections()) {
        // A section's keys go right after its anchor, in their own order: with the anchor at index
        // 10 and keys X and Y, X lands at 11 and Y at 12. When the anchor is not in the list, they
        // are appended at the end. Each later section searches the list as already extended.
        const qsizetype anchor = keys.indexOf(section->ImportAnchorKey());
        const QStringList own = section->ImportKeys();
        for (qsizetype k = 0; k < own.size(); ++k)
            keys.insert(anchor < 0 ? keys.size() : anchor + 1 + k, own[k]);
    }
    return keys;
}
} // namespace

QStringList SettingsImportOrder() {
    // Built once, on the first call; later calls return the same list.
    static const QStringList order = ImportOrder();
    return order;
}

int ImportSettings(AppContext& ctx) {
    // No is the default button. Declining returns -1 before anything is read or changed.
    if (!ctx.ui.AskYesNo(
            QStringLiteral(
                "Are you sure you want to import settings and possibly overwrite current working settings?"),
            QStringLiteral("Confirm Settings Import"), MsgButton::No))
        return -1;
    FileChoice choice;
    choice.title = QStringLiteral("Select .ini file containing settings");
    choice.initialFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    choice.defaultName = QStringLiteral("Arvelle.ini");
    choice.filter = QStringLiteral("Configuration (ini) files|*.ini|All files|*.*");
    choice.defaultExt = QStringLiteral("ini");
    const QString sourcePath = ctx.ui.ChooseOpenFile(choice);
    if (sourcePath.isEmpty())
        return -1;
    // Only checks that the chosen file can be opened for reading. An unreadable file is logged and
    // reported, and -1 is returned with nothing changed.
    QFile probe(sourcePath);
    if (!probe.open(QIODevice::ReadOnly)) {
        ctx.LogError(QStringLiteral("ImportSettings - Unable to read ") + sourcePath + QStringLiteral(": ") +
                     probe.errorString());
        ctx.ui.ShowError(QStringLiteral("Unable to read the settings file ") + sourcePath +
                         QStringLiteral("."));
        return -1;
    }
    probe.close();

    const IniFile source(sourcePath);
    IniFile own(SettingsFilePath(ctx));
    const Settings defaults = DefaultSettings(ctx.workFolder);
    Settings& s = ctx.settings;
    // A scratch set the sections fill from the source, so a section's Import can consult the whole
    // imported lists; ctx.awards changes only through Import.
    AwardLists imported;
    QStringList notes;
    for (const SettingsSection* section : SettingsSections())
        section->Read(source, imported, &notes);
    for (const QString& note : notes)
        ctx.LogError(QStringLiteral("ImportSettings - ") + note);
    int count = 0;
    {
        IniFile::Batch batch(own);
        // A key is imported only when it exists in the source's General section; absent keys keep
        // their current values.
        for (const QString& key : SettingsImportOrder()) {
            if (!source.KeyExists(kGeneral, key))
                continue;
            // The key belongs to the section that lists it in ImportKeys. The number that
            // section's Import returns is added to the count.
            const auto owner = std::find_if(
                SettingsSections().begin(), SettingsSections().end(),
                [&](const SettingsSection* section) { return section->ImportKeys().contains(key); });
            if (owner != SettingsSections().end()) {
                count += (*owner)->Import(key, source, imported, own, ctx.awards);
            } else if (const SettingDef* def = FindSettingDef(kGeneral, key)) {
                QStringList clamped;
                // Values are clamped to their ranges and each clamp is logged. A Real that cannot
                // be parsed falls back to the default, not to the current value.
                ReadSetting(source, *def, defaults, s, ctx.workFolder, &clamped);
                for (const QString& note : clamped)
                    ctx.LogError(QStringLiteral("ImportSettings - ") + note);
                // The same rule as saving: a blank separator keeps the one in force, e.g. a value
                // of spaces leaves the previous separator.
                if (key == QLatin1String("EntryFieldSep")) {
                    if (s.EntryFieldSep.trimmed().isEmpty())
                        s.EntryFieldSep = s.entryFieldSepInForce;
                    s.entryFieldSepInForce = s.EntryFieldSep;
                } else if (key == QLatin1String("PauseBreakText")) {
                    s.PauseBreakText = s.PauseBreakText.trimmed();
                }
                // The work folder is passed so that DB paths are stored through
                // TablePathSettingText, the form ReadSetting resolves on the next load.
                WriteSetting(own, *def, s, ctx.workFolder);
                ++count;
            }
        }
    }
    // These rules act only in memory. The file keeps the values as written above, and
    // LoadSettingsFrom limits them the same way on the next load.
    s.ApplyTitleMovementRule();
    s.GraphLow = std::min(s.GraphLow, s.MaxScore - 1);
    s.GraphHigh = std::min(s.GraphHigh, s.MaxScore);
    // On a failed write, -1 is returned even though the running settings have already changed.
    if (!own.Ok()) {
        ctx.LogError(QStringLiteral("ImportSettings - Error while writing settings: ") + own.LastError());
        ctx.ui.ShowError(QStringLiteral("The settings could not be written to ") + own.Path() +
                         QStringLiteral(": ") + own.LastError());
        return -1;
    }
    // Only a non-zero count asks the user to restart the program.
    ctx.ui.ShowMessage(count == 0 ? QStringLiteral("0 Setting(s) imported.")
                                  : QString::number(count) +
                                        QStringLiteral(" Setting(s) imported. Please close and re-open ") +
                                        kAppTitle + QLatin1Char('.'));
    return count;
}

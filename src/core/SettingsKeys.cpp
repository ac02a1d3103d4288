/*
 * Holds the table of plain settings, each def giving the group, section, key, type, member pointer
 * of Settings and optional bounds, plus the generic functions that read, write, copy and format
 * one def. Each generic function dispatches on the member pointer's type with std::visit, so a
 * def's value type, not its SettingType, picks the branch. Reading falls back to the defaults,
 * clamps ranged numbers and adds a note for each clamp, and resolves DB table paths against the
 * work folder. Reals are written with the system's decimal point and parsed with either point or
 * comma.
 */
#include "core/SettingsKeys.h"

#include "core/IniStore.h"
#include "core/TablePaths.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {
using G = SettingGroup;
using S = Settings;

// EntryOptions, Application and Remembered all fall to "General", so their key names share one
// section and must not repeat.
QString SectionOf(G group) {
    switch (group) {
    case G::Reports:
        return QStringLiteral("Reports");
    case G::AdditionalImages:
        return QStringLiteral("AdditionalImages");
    case G::Interclub:
        return QStringLiteral("Interclub");
    default:
        return QStringLiteral("General");
    }
}

// B, C and T carry no range; the member pointer is stored in the def's field variant.
SettingDef B(G g, const char* key, bool S::*f) {
    return {g, SectionOf(g), QString::fromLatin1(key), SettingType::Bool, f};
}
// Leaving out the bounds puts max below min (0 and -1), as for ClubCount, which LoadSettingsFrom
// caps on its own.
SettingDef I(G g, const char* key, int S::*f, double min = 0, double max = -1) {
    return {g, SectionOf(g), QString::fromLatin1(key), SettingType::Integer, f, min, max};
}
// Colours are int fields, so reading and writing go through the integer branches, with no range.
SettingDef C(G g, const char* key, int S::*f) {
    return {g, SectionOf(g), QString::fromLatin1(key), SettingType::Colour, f};
}
// Every Real has explicit bounds.
SettingDef R(G g, const char* key, double S::*f, double min, double max) {
    return {g, SectionOf(g), QString::fromLatin1(key), SettingType::Real, f, min, max};
}
SettingDef T(G g, const char* key, QString S::*f) {
    return {g, SectionOf(g), QString::fromLatin1(key), SettingType::Text, f};
}

// Font sizes in points: the title and score boxes fill at most a projector, the web caption a web picture
// (at most 7680 pixels wide); windows are never placed further away than any desktop reaches.
constexpr int kMinFontSize = 6;
constexpr int kMaxFontSize = 400;
constexpr int kMaxWebFontSize = 400;
constexpr int kMaxWindowPos = 100000;

// Turns a member name into both the key text and the member pointer, so the key equals the field
// name. The AdditionalImages entries spell out their keys because their field names differ.
#define KEY(name) #name, &S::name

// The list order matters: LoadSettingsFrom reads in it and triggers sections on their anchor keys,
// SettingsInEffect lists in it, and the import takes its web-export range from it.
QList<SettingDef> MakeDefs() {
    const G e = G::EntryOptions;
    const G a = G::Application;
    const G r = G::Remembered;
    // The ranges are set against each other: GraphLow stops at 998, one below GraphHigh's and
    // MaxScore's top of 999.
    return {
        T(e, KEY(EntryFieldSep)),
        B(e, KEY(EntryAllowSpaces)),
        T(e, KEY(EntryFormatString)),
        I(e, KEY(EntryNameFormat), 0, 2),
        I(e, KEY(AllowedEntryNameCase), 0, 2),
        I(e, KEY(ConvertEntryNameCase), 0, 2),
        B(e, KEY(ApplyTitleCaseToPhotoTitles)),
        I(e, KEY(EntryMaxWidth), 480, 7680),
        I(e, KEY(EntryMaxHeight), 270, 4320),
        I(e, KEY(EntryMaxFileSize), 100, 9999),
        I(e, KEY(EntryTitleMaxLength), 10, 45),
        I(e, KEY(MaxMemberEntries), 1, 99),
        B(e, KEY(RemoveMetaData)),
        B(e, KEY(RemoveAllJudgeMetaData)),
        I(e, KEY(MaxScore), 5, 999),
        I(e, KEY(GraphLow), 0, 998),
        I(e, KEY(GraphHigh), 1, 999),
        R(e, KEY(DefaultMemberFee), 0, 999999.99),

        B(a, KEY(AlwaysOnTopHK)),
        B(a, KEY(AlwaysOnTop)),
        B(a, KEY(ViewSecondary)),
        B(a, KEY(TitlesWhenViewing)),
        B(a, KEY(TitleWhenDoubleClickView)),
        B(a, KEY(TitleOnBlankScreenToggle)),
        B(a, KEY(TitleWhenFlagChanged)),
        B(a, KEY(AwardIncludeScore)),
        B(a, KEY(AwardIncludeAward)),
        B(a, KEY(AwardIncludeMemberName)),
        B(a, KEY(SlideTitle)),
        B(a, KEY(FadeTitleIn)),
        B(a, KEY(FadeTitleOut)),
        I(a, KEY(TitleFadeRateIn), 0, 99),
        I(a, KEY(TitleFadeRateOut), 0, 99),
        B(a, KEY(HideTitleOnFade)),
        B(a, KEY(AutoHideTitle)),
        I(a, KEY(TitleDisplayTime), 1, 9999),
        T(a, KEY(TitleFontName)),
        I(a, KEY(TitleFontStyle), 0, 15),
        I(a, KEY(TitleFontSize), kMinFontSize, kMaxFontSize),
        C(a, KEY(TitleFontCol)),
        C(a, KEY(TitlePanelCol)),
        T(a, KEY(ScoreFontName)),
        I(a, KEY(ScoreFontStyle), 0, 15),
        I(a, KEY(ScoreFontSize), kMinFontSize, kMaxFontSize),
        C(a, KEY(ScoreFontCol)),
        C(a, KEY(ScorePanelCol)),
        B(a, KEY(ResizeLargeImages)),
        B(a, KEY(ResizeSmallImages)),
        B(a, KEY(HideTaskbar)),
        B(a, KEY(ShowThumbsWhileDraw)),
        C(a, KEY(ThumbInactiveCol)),
        C(a, KEY(ThumbActiveCol)),
        I(a, KEY(ThumbsPerRow), 1, 10),
        I(a, KEY(WinnerThumbsPerRow), 1, 10),
        B(a, KEY(ThumbsPerRowRemember)),
        B(a, KEY(RequestStandInJudgeName)),
        B(a, KEY(AddJudgesScores)),
        B(a, KEY(RoundUpwards)),
        B(a, KEY(DropLowestScore)),
        B(a, KEY(MayEnterHalfMarks)),
        B(a, KEY(MayOverrideScore)),
        I(a, KEY(OverrideDown), 1, 100),
        I(a, KEY(OverrideUp), 1, 100),
        B(a, KEY(DisplayGroupBanner)),
        B(a, KEY(ShowCategoryDescriptionOnBanner)),
        T(a, KEY(PauseBreakText)),
        B(a, KEY(LoopSlideShow)),
        I(a, KEY(SlideShowFadeTime), 0, 30),
        I(a, KEY(SlideShowStaticTime), 0, 99999),
        B(a, KEY(DisplaySlideshowTitle)),
        B(a, KEY(DisplaySlideshowAward)),
        I(a, KEY(TurnDay), 0, 2),
        I(a, KEY(TurnDaySpecific), 1, 28),
        B(a, KEY(DoubleBuffer)),
        B(a, KEY(PanelsFullRepaint)),
        I(a, KEY(YearlyStartMonth), 1, 12),
        B(a, KEY(ReactMainFormKeyStrokes)),
        B(a, KEY(AutoCheckForUpdates)),
        T(a, KEY(UpdateOnlineURL)),
        T(a, KEY(UpdateVersionListURL)),
        T(a, KEY(ProductPageURL)),
        T(a, KEY(ClubName)),
        T(a, KEY(ClubLogoFilename)),
        B(a, KEY(CheckEntriesAtStartup)),
        T(a, KEY(DBMembersPath)),
        T(a, KEY(DBEntriesPath)),
        T(a, KEY(DBSubjectsPath)),
        T(a, KEY(DBCategoriesPath)),
        T(a, KEY(DBCamerasPath)),
        T(a, KEY(DBSalonsPath)),
        T(a, KEY(DBSalonMembersPath)),
        B(a, KEY(WebExportUseOrigFilename)),
        I(a, KEY(WebExportMaxWidth), 60, 7680),
        I(a, KEY(WebExportMaxHeight), 40, 4320),
        B(a, KEY(WebExportRemoveEXIF)),
        B(a, KEY(WebExportReduceOnly)),
        T(a, KEY(WatermarkFilename)),
        B(a, KEY(WatermarkTransparent)),
        I(a, KEY(WatermarkAlphaBlend), 0, 255),
        I(a, KEY(WaterMarkSize), 1, 100),
        B(a, KEY(WebExportIncludeTitle)),
        B(a, KEY(WebExportIncludePhotographer)),
        I(a, KEY(WebExportLineCount), 1, 2),
        T(a, KEY(WebExportSeparatortext)),
        I(a, KEY(WebExportTextPos), 0, 2),
        I(a, KEY(WebExportTextOffset), 0, 199),
        T(a, KEY(WebExportFontName)),
        I(a, KEY(WebExportFontStyle), 0, 15),
        I(a, KEY(WebExportFontSize), kMinFontSize, kMaxWebFontSize),
        C(a, KEY(WebExportFontCol)),
        C(a, KEY(WebExportBackgroundCol)),

        T(r, KEY(LastEntryDir)),
        T(r, KEY(LastAddImagesDir)),
        T(r, KEY(LastMemUpdateDir)),
        T(r, KEY(LastVerifyScoresDir)),
        T(r, KEY(LastMemExportDir)),
        T(r, KEY(LastMemListExportDir)),
        T(r, KEY(LastImpExpScoreDir)),
        T(r, KEY(LastWebExportDir)),
        T(r, KEY(LastFilteredEntryExportDir)),
        T(r, KEY(LastImpExpSalonDir)),
        T(r, KEY(LastFilteredExportDir)),
        T(r, KEY(LastCopyEntriesToDir)),
        T(r, KEY(LastEntriesPDFExpDir)),
        T(r, KEY(LastStatsDir)),
        T(r, KEY(LastScoreDir)),
        T(r, KEY(ProgramFolder)),
        I(r, KEY(MainFormLastXPos), -kMaxWindowPos, kMaxWindowPos),
        I(r, KEY(MainFormLastYPos), -kMaxWindowPos, kMaxWindowPos),
        I(r, KEY(ScoreFormLastXPos), -kMaxWindowPos, kMaxWindowPos),
        I(r, KEY(ScoreFormLastYPos), -kMaxWindowPos, kMaxWindowPos),

        B(G::Reports, KEY(ReportExcludeCatsNoScore)),
        B(G::Reports, KEY(ReportExcludeCatsAnon)),
        B(G::Reports, KEY(ReportFormatPDF)),
        B(G::Reports, KEY(ReportActionOpen)),

        B(G::AdditionalImages, "TitlesWhenViewing", &S::AdditionalImagesTitlesWhenViewing),
        B(G::AdditionalImages, "TitleWhenDoubleClickView", &S::AdditionalImagesTitleWhenDoubleClickView),
        B(G::AdditionalImages, "TitleOnBlankScreenToggle", &S::AdditionalImagesTitleOnBlankScreenToggle),
        B(G::AdditionalImages, "TitleWhenFlagChanged", &S::AdditionalImagesTitleWhenFlagChanged),

        T(G::Interclub, KEY(InterclubEntryFormatString)),
        T(G::Interclub, KEY(CategoryIndicator)),
        T(G::Interclub, KEY(ArvelleEntryFormatString)),
        T(G::Interclub, KEY(LastICBrowseEntryDir)),
        T(G::Interclub, KEY(LastICExportDir)),
        B(G::Interclub, KEY(ConvertLowerCaseBrowse)),
        B(G::Interclub, KEY(ConvertLowerCaseReFormat)),
        I(G::Interclub, KEY(ClubCount)),
    };
}
#undef KEY
} // namespace

// Built once and never changed afterwards, so the pointers FindSettingDef returns stay valid for
// the whole run.
const QList<SettingDef>& SettingDefs() {
    static const QList<SettingDef> defs = MakeDefs();
    return defs;
}

// A linear search, case-insensitive on both section and key. The section tells apart the same key
// declared twice, e.g. TitlesWhenViewing in General and in AdditionalImages. Returns nullptr when
// nothing matches.
const SettingDef* FindSettingDef(const QString& section, const QString& key) {
    for (const SettingDef& d : SettingDefs()) {
        if (d.section.compare(section, Qt::CaseInsensitive) == 0 &&
            d.key.compare(key, Qt::CaseInsensitive) == 0)
            return &d;
    }
    return nullptr;
}

QString FormatSettingReal(double value) {
    QString text = QString::number(value, 'g', 15);
    const QString point = QLocale::system().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

// Accepts a point or a comma, but at most one of them in all: "12,5" reads as 12.5, while
// "1,234.5" is refused. Infinite and NaN results are refused too. On failure `value` is left
// untouched.
bool ParseSettingReal(const QString& text, double& value) {
    QString t = text.trimmed();
    if (t.count(QLatin1Char('.')) + t.count(QLatin1Char(',')) > 1)
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// Bools give "1" or "0", ints a decimal number, doubles FormatSettingReal, and text is returned as
// it is.
QString SettingValueText(const Settings& s, const SettingDef& def) {
    return std::visit(
        [&](auto field) -> QString {
            const auto& v = s.*field;
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>)
                return v ? QStringLiteral("1") : QStringLiteral("0");
            else if constexpr (std::is_same_v<V, int>)
                return QString::number(v);
            else if constexpr (std::is_same_v<V, double>)
                return FormatSettingReal(v);
            else
                return v;
        },
        def.field);
}

// Decided by the name alone: a Text key that starts with "DB" and ends with "Path", such as
// DBMembersPath.
bool IsTablePathSetting(const SettingDef& def) {
    return def.type == SettingType::Text && def.key.startsWith(QLatin1String("DB")) &&
           def.key.endsWith(QLatin1String("Path"));
}

// Each clamp note is added only when `notes` is given.
void ReadSetting(const IniStore& ini, const SettingDef& def, const Settings& defaults, Settings& into,
                 const QString& workFolder, QStringList* notes) {
    const auto note = [&](const QString& read, const QString& kept) {
        if (notes)
            *notes << QStringLiteral("%1=%2 in the settings file is read as %3.").arg(def.key, read, kept);
    };
    std::visit(
        [&](auto field) {
            auto& v = into.*field;
            const auto& d = defaults.*field;
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                v = ini.ReadBool(def.section, def.key, d);
            } else if constexpr (std::is_same_v<V, int>) {
                v = ini.ReadInteger(def.section, def.key, d);
                // ThumbsPerRow=25 reads as 10 and notes "ThumbsPerRow=25 in the settings file is
                // read as 10."
                if (def.HasRange() && (v < int(def.min) || v > int(def.max))) {
                    const int read = v;
                    v = std::clamp(v, int(def.min), int(def.max));
                    note(QString::number(read), QString::number(v));
                }
            } else if constexpr (std::is_same_v<V, double>) {
                // A missing or unparsable value takes the default; the result is then clamped,
                // e.g. a DefaultMemberFee of -5 becomes 0, and noted.
                double read = d;
                if (!ParseSettingReal(ini.ReadString(def.section, def.key, QString()), read))
                    read = d;
                v = def.HasRange() ? std::clamp(read, def.min, def.max) : read;
                if (v != read)
                    note(FormatSettingReal(read), FormatSettingReal(v));
            } else {
                // A missing key takes the default. A table path is resolved against the work
                // folder only when a work folder is given.
                v = ini.ReadString(def.section, def.key, d);
                if (!workFolder.isEmpty() && IsTablePathSetting(def))
                    v = ResolveTablePath(workFolder, v);
            }
        },
        def.field);
}

// Reals are written as text through SettingValueText, in the system's decimal form. Table paths go
// through TablePathSettingText only when a work folder is given; the calls made without one write
// the path as it is.
void WriteSetting(IniStore& ini, const SettingDef& def, const Settings& from, const QString& workFolder) {
    std::visit(
        [&](auto field) {
            const auto& v = from.*field;
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>)
                ini.WriteBool(def.section, def.key, v);
            else if constexpr (std::is_same_v<V, int>)
                ini.WriteInteger(def.section, def.key, v);
            else if constexpr (std::is_same_v<V, QString>)
                ini.WriteString(def.section, def.key,
                                !workFolder.isEmpty() && IsTablePathSetting(def)
                                    ? TablePathSettingText(workFolder, v)
                                    : v);
            else
                ini.WriteString(def.section, def.key, SettingValueText(from, def));
        },
        def.field);
}

// Copies the single field the def names, of any type, with no trimming or range check.
void CopySetting(const SettingDef& def, const Settings& from, Settings& into) {
    std::visit([&](auto field) { into.*field = from.*field; }, def.field);
}

/*
 * Holds the logic behind Settings: it unwraps the web-export separator, keeps sliding and fading
 * titles apart, builds defaults rooted in the work folder, describes fonts for the settings pages,
 * and converts colours between the settings file's integers and QColor. Each function works only
 * on the object or values it is given.
 */
#include "core/Settings.h"

#include "core/TablePaths.h"

#include <QGuiApplication>
#include <QPalette>

QString Settings::WebExportSeparator() const {
    const int first = WebExportSeparatortext.indexOf(QLatin1Char('|'));
    const int last = WebExportSeparatortext.lastIndexOf(QLatin1Char('|'));
    // With no "|" first is -1, and with one "|" last equals first; in both cases the text comes
    // back whole.
    if (first < 0 || last == first)
        return WebExportSeparatortext;
    // Example: "|  -  |" has first 0 and last 6, so mid(1, 5) gives "  -  ".
    return WebExportSeparatortext.mid(first + 1, last - first - 1);
}

void Settings::ApplyTitleMovementRule() {
    if (!SlideTitle)
        return;
    // Sliding survives only when both fades are off.
    if (FadeTitleIn || FadeTitleOut) {
        SlideTitle = false;
    } else {
        FadeTitleIn = false;
        FadeTitleOut = false;
    }
}

// Ticking slide on clears both fades; ticking it off leaves them as they are.
void Settings::TickSlideTitle(bool on) {
    SlideTitle = on;
    if (on) {
        FadeTitleIn = false;
        FadeTitleOut = false;
    }
}

// Only the on state touches sliding; ticking a fade off never turns sliding back on.
void Settings::TickFadeTitleIn(bool on) {
    FadeTitleIn = on;
    if (on)
        SlideTitle = false;
}

void Settings::TickFadeTitleOut(bool on) {
    FadeTitleOut = on;
    if (on)
        SlideTitle = false;
}

Settings DefaultSettings(const QString& workFolder) {
    Settings s;
    // ProgramFolder is not in this list, so it stays empty.
    for (QString* folder : {&s.LastEntryDir, &s.LastAddImagesDir, &s.LastMemUpdateDir, &s.LastVerifyScoresDir,
                            &s.LastMemExportDir, &s.LastMemListExportDir, &s.LastImpExpScoreDir,
                            &s.LastWebExportDir, &s.LastFilteredEntryExportDir, &s.LastImpExpSalonDir,
                            &s.LastFilteredExportDir, &s.LastCopyEntriesToDir, &s.LastEntriesPDFExpDir,
                            &s.LastStatsDir, &s.LastScoreDir, &s.LastICBrowseEntryDir, &s.LastICExportDir})
        *folder = workFolder;
    // The file name is appended by plain concatenation, so only a separator at the end of
    // workFolder puts the tables inside that folder.
    s.DBMembersPath = workFolder + TableFileName(TableId::Members);
    s.DBEntriesPath = workFolder + TableFileName(TableId::Entries);
    s.DBSubjectsPath = workFolder + TableFileName(TableId::Subjects);
    s.DBCategoriesPath = workFolder + TableFileName(TableId::Categories);
    s.DBCamerasPath = workFolder + TableFileName(TableId::Cameras);
    s.DBSalonsPath = workFolder + TableFileName(TableId::Salons);
    s.DBSalonMembersPath = workFolder + TableFileName(TableId::SalonMembers);
    return s;
}

// Example: style 3 gives "Bold, Italic" and 0 gives "Regular"; bits above 8 are ignored.
QString FontStyleDescription(int style) {
    QStringList names;
    if (style & FontStyle::Bold)
        names << QStringLiteral("Bold");
    if (style & FontStyle::Italic)
        names << QStringLiteral("Italic");
    if (style & FontStyle::Underline)
        names << QStringLiteral("Underline");
    if (style & FontStyle::Strikeout)
        names << QStringLiteral("Strikeout");
    return names.isEmpty() ? QStringLiteral("Regular") : names.join(QStringLiteral(", "));
}

QStringList FontPageLines(const Settings& s, SettingsFont font) {
    QString prefix;
    QString name;
    int style = 0;
    int size = 0;
    switch (font) {
    case SettingsFont::Title:
        prefix = QStringLiteral("Title ");
        name = s.TitleFontName;
        style = s.TitleFontStyle;
        size = s.TitleFontSize;
        break;
    case SettingsFont::Score:
        prefix = QStringLiteral("Score ");
        name = s.ScoreFontName;
        style = s.ScoreFontStyle;
        size = s.ScoreFontSize;
        break;
    case SettingsFont::WebExport:
        name = s.WebExportFontName;
        style = s.WebExportFontStyle;
        size = s.WebExportFontSize;
        break;
    }
    return {prefix + QStringLiteral("Font Name: ") + name,
            prefix + QStringLiteral("Font Style: ") + FontStyleDescription(style),
            prefix + QStringLiteral("Font Size: ") + QString::number(size)};
}

QColor ColourFromSetting(int value) {
    // The system marker reads the current palette; without a QGuiApplication it falls back to
    // black.
    if (value == Settings::kWindowTextColour)
        return qGuiApp ? QGuiApplication::palette().color(QPalette::WindowText) : QColor(Qt::black);
    // Bytes run low to high as red, green, blue, and the top byte is dropped; for example,
    // 12632256 = 0xC0C0C0 gives (192, 192, 192).
    const auto v = static_cast<quint32>(value);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// The result lies between 0 and 0xFFFFFF, so it never equals kWindowTextColour, and alpha is lost.
int SettingFromColour(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

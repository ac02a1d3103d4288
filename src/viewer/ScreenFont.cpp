#include "viewer/ScreenFont.h"

#include "core/Settings.h"

#include <QFile>
#include <QFontDatabase>

#include <cstdlib>

namespace {
// Debian ships its metric-compatible Tahoma with Wine's fonts, outside fontconfig's folders; Carlito
// (for Calibri) and Liberation (for Arial) are found by fontconfig itself.
void RegisterStandInFonts() {
    static const bool done = [] {
        for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
            if (QFile::exists(QString::fromLatin1(file)))
                QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        return true;
    }();
    (void)done;
}
} // namespace

int PointsToPixels(int points) {
    const int sign = points < 0 ? -1 : 1;
    return sign * ((std::abs(points) * 96 + 36) / 72);
}

QFont ScreenFont(const QString& family, int points, int style) {
    RegisterStandInFonts();
    QFont f(family);
    f.setPixelSize(qMax(1, PointsToPixels(points)));
    f.setBold(style & FontStyle::Bold);
    f.setItalic(style & FontStyle::Italic);
    f.setUnderline(style & FontStyle::Underline);
    f.setStrikeOut(style & FontStyle::Strikeout);
    // Widths are summed as the layouts expect, without hinting that would change with the surface.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

/*
 * Checks the naming rules of the web export. WebPackageName derives an entry's name from its file
 * or its title and puts winners first. WebArchiveName turns that name into a plain, lower-case
 * file name for the archive. UniqueWebArchiveNames numbers repeats, and WebCaptionTitle rewrites a
 * standalone "n" in caption titles.
 */
#include "webexport/WebExportNames.h"

#include "webexport/QtPrint.h"

#include <gtest/gtest.h>

namespace {

TEST(WebExportNames, PackageNameFromFileOrTitleWinnersFirst) {
    struct Case {
        const char* fileName;
        const char* title;
        const char* monthPos;
        bool useOrig;
        const char* expected;
    };
    // With the original name, a place of 1 to 3 (spaces trimmed) replaces the text before the
    // first '-' with a two-digit place, and a name without '-' gets the place in front. Place 4
    // leaves the name as it is. With titles, a trailing "_n" is dropped, the title is trimmed,
    // ".jpg" is added and "NN-" goes in front of winners.
    const Case cases[] = {
        {"o1-smith john-Sunset.jpg", "Sunset", "", true, "o1-smith john-Sunset.jpg"},
        {"o1-smith john-Sunset.jpg", "Sunset", " 1 ", true, "01-smith john-Sunset.jpg"},
        {"o12-smith john-Sunset.jpg", "Sunset", "3", true, "03-smith john-Sunset.jpg"},
        {"nodash.jpg", "Sunset", "2", true, "02nodash.jpg"},
        {"o1-smith john-Sunset.jpg", "Sunset", "4", true, "o1-smith john-Sunset.jpg"},
        {"o1-smith john-Sunset.jpg", "Sunset_2", "", false, "Sunset.jpg"},
        {"o1-smith john-Sunset.jpg", "  Harbour Lights _3", "2", false, "02-Harbour Lights.jpg"},
        {"o1-smith john-Sunset.jpg", "AC/DC Live", "", false, "AC/DC Live.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebPackageName(c.fileName, c.title, c.monthPos, c.useOrig), QString(c.expected))
            << c.fileName << " / " << c.title << " / " << c.monthPos;
}

TEST(WebExportNames, ArchiveNamesAreLowerCasePlainFileNames) {
    // Slashes, backslashes and colons become '_', everything is lowered and leading dots go:
    // "../../etc/passwd" becomes ".._.._etc_passwd" and then "_.._etc_passwd". A name left empty,
    // as ".." is, becomes "_".
    const std::pair<const char*, const char*> cases[] = {
        {"01-Smith John-Sunset.JPG", "01-smith john-sunset.jpg"},
        {"AC/DC Live", "ac_dc live"},
        {"..\\..\\Windows\\evil.jpg", "_.._windows_evil.jpg"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"C:\\photos\\x.jpg", "c__photos_x.jpg"},
        {".hidden", "hidden"},
        {"..", "_"},
        {"", "_"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(WebArchiveName(name), QString(expected)) << name;
}

TEST(WebExportNames, RepeatedArchiveNamesGetANumber) {
    // The number goes before the extension and skips a name already in the list. The second
    // "x.jpg" becomes "x_3.jpg" because "x_2.jpg" appears later, and the third "reflections"
    // becomes "reflections_3".
    EXPECT_EQ(
        UniqueWebArchiveNames({"reflections", "reflections", "x.jpg", "x.jpg", "x_2.jpg", "reflections"}),
        QStringList({"reflections", "reflections_2", "x.jpg", "x_3.jpg", "x_2.jpg", "reflections_3"}));
}

TEST(WebExportNames, CaptionTitleWritesTheShortAnd) {
    // Only a standalone "N" or "n" becomes "'n"; words such as "North" and "Nation" that start
    // with N are kept.
    EXPECT_EQ(WebCaptionTitle("Rock N Roll"), QString("Rock 'n Roll"));
    EXPECT_EQ(WebCaptionTitle("Fish n Chips n Peas"), QString("Fish 'n Chips 'n Peas"));
    EXPECT_EQ(WebCaptionTitle("North Nation"), QString("North Nation"));
}

} // namespace

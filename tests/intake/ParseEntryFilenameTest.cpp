/*
 * Tests ParseEntryFilename, which splits an entry file name into category indicator, entry number,
 * member entry name and title. It follows a format string of tokens joined by the field separator,
 * under a case rule and a spaces rule, with the known category indicators. A row that expects
 * failure leaves the four fields empty, so a failed parse must also return them empty.
 * CountOccurrences is checked on its own for non-overlapping, case-blind counting.
 */
#include "intake/ParseEntryFilename.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// ind, number, entryName and title stay default-empty in rows that expect failure.
struct ParseCase {
    const char* what;
    QString fileName;
    QString format;
    QString sep;
    EntryNameCase allowedCase;
    bool allowSpaces;
    QStringList indicators;
    bool ok;
    QString ind, number, entryName, title;
};

// Short aliases keep each table row on few lines.
const QString Def = DefaultEntryFormatString;
const QStringList OM{QStringLiteral("o"), QStringLiteral("m")};
const auto Lower = EntryNameCase::LowerOnly;
const auto Upper = EntryNameCase::UpperOnly;
const auto Mixed = EntryNameCase::Mixed;

const ParseCase parseCases[] = {
    {"default format", "o1-smith john-sunset over the bay.jpg", Def, "-", Lower, false, OM, true, "o", "1",
     "smith john", "sunset over the bay"},
    {"indicator in any case", "O12-Smith John-Sunset.jpg", Def, "-", Mixed, false, OM, true, "O", "12",
     "Smith John", "Sunset"},
    {"one separator where two are needed", "o1-smith john.jpg", Def, "-", Lower, false, OM, false},
    {"three separators where two are needed", "o1-smith-john-sunset.jpg", Def, "-", Lower, false, OM, false},
    {"no extension", "o1-smith john-sunset", Def, "-", Lower, false, OM, false},
    {"empty name", "   ", Def, "-", Lower, false, OM, false},
    {"only an extension", ".jpg", Def, "-", Lower, false, OM, false},
    {"empty format", "o1-smith john-sunset.jpg", "", "-", Lower, false, OM, false},
    {"upper case refused when lower only", "O1-smith john-sunset.jpg", Def, "-", Lower, false, OM, false},
    {"lower case refused when upper only", "O1-SMITH john-SUNSET.JPG", Def, "-", Upper, false, OM, false},
    {"upper only", "O1-SMITH JOHN-SUNSET.JPG", Def, "-", Upper, false, OM, true, "O", "1", "SMITH JOHN",
     "SUNSET"},
    {"lower-case format string", "o1-smith john-sunset.jpg",
     "%category_and_entry_number%-%member_entry_name%-%photo_title%", "-", Lower, false, OM, true, "o", "1",
     "smith john", "sunset"},
    {"tokens in another order", "sunset_smith john_m3.jpg",
     "%PHOTO_TITLE%_%MEMBER_ENTRY_NAME%_%CATEGORY_AND_ENTRY_NUMBER%", "_", Lower, false, OM, true, "m", "3",
     "smith john", "sunset"},
    {"title absent from the format", "o1-smith john.jpg", "%CATEGORY_AND_ENTRY_NUMBER%-%MEMBER_ENTRY_NAME%",
     "-", Lower, false, OM, true, "o", "1", "smith john", ""},
    {"leading separator in the format", "-o1-smith john-sunset.jpg",
     "-%CATEGORY_AND_ENTRY_NUMBER%-%MEMBER_ENTRY_NAME%-%PHOTO_TITLE%", "-", Lower, false, OM, true, "o", "1",
     "smith john", "sunset"},
    {"literal prefix never parses", "x-o1-smith john-sunset.jpg",
     "X-%CATEGORY_AND_ENTRY_NUMBER%-%MEMBER_ENTRY_NAME%-%PHOTO_TITLE%", "-", Mixed, false, OM, false},
    {"literal prefix never parses, even without it", "o1-smith john-sunset.jpg",
     "PRE%CATEGORY_AND_ENTRY_NUMBER%-%MEMBER_ENTRY_NAME%-%PHOTO_TITLE%", "-", Mixed, false, OM, false},
    {"separator in the format other than the field separator", "o1_smith john_sunset.jpg", Def, "_", Lower,
     false, OM, false},
    {"text after the last token is ignored", "o1-smith john-sunset.jpg", Def + "-", "-", Lower, false, OM,
     true, "o", "1", "smith john", "sunset"},
    {"spaces around fields refused", "o1 -smith john-sunset.jpg", Def, "-", Lower, false, OM, false},
    {"spaces around fields trimmed when allowed", "o1 - smith john - sunset .jpg", Def, "-", Lower, true, OM,
     true, "o", "1", "smith john", "sunset"},
    {"empty category field", "-smith john-sunset.jpg", Def, "-", Lower, false, OM, false},
    {"unknown indicator: text before the first digit", "x 12-smith john-sunset.jpg", Def, "-", Lower, false,
     OM, true, "x", "12", "smith john", "sunset"},
    {"unknown indicator and no digit", "xy-smith john-sunset.jpg", Def, "-", Lower, false, OM, false},
    {"no categories at all",
     "o1-smith john-sunset.jpg",
     Def,
     "-",
     Lower,
     false,
     {},
     true,
     "o",
     "1",
     "smith john",
     "sunset"},
    // The longest indicator wins whatever the category order.
    {"cm before c",
     "cm1-lee mary-fog.jpg",
     Def,
     "-",
     Lower,
     false,
     {"c", "cm"},
     true,
     "cm",
     "1",
     "lee mary",
     "fog"},
    {"c still c",
     "c2-lee mary-fog.jpg",
     Def,
     "-",
     Lower,
     false,
     {"c", "cm"},
     true,
     "c",
     "2",
     "lee mary",
     "fog"},
    {"cm listed first",
     "cm1-lee mary-fog.jpg",
     Def,
     "-",
     Lower,
     false,
     {"cm", "c"},
     true,
     "cm",
     "1",
     "lee mary",
     "fog"},
    {"empty indicator never matches",
     "o1-smith john-sunset.jpg",
     Def,
     "-",
     Lower,
     false,
     {"", "o"},
     true,
     "o",
     "1",
     "smith john",
     "sunset"},
    {"dots inside the title survive", "o1-smith john-st.ives harbour.jpg", Def, "-", Lower, false, OM, true,
     "o", "1", "smith john", "st.ives harbour"},
    {"extension text inside the title", "o1-smith john-my.jpg story.jpg", Def, "-", Lower, false, OM, true,
     "o", "1", "smith john", "my.jpg story"},
    {"doubled extension", "o1-smith john-sunset.jpg.jpg", Def, "-", Lower, false, OM, true, "o", "1",
     "smith john", "sunset"},
    {"separator of two characters", "o1--smith john--sunset.jpg",
     "%CATEGORY_AND_ENTRY_NUMBER%--%MEMBER_ENTRY_NAME%--%PHOTO_TITLE%", "--", Lower, false, OM, true, "o",
     "1", "smith john", "sunset"},
    {"empty field separator", "o1-smith john-sunset.jpg", Def, "", Lower, false, OM, false},
};

// Names each parameterised case by its description in test output.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.what;
}

class ParseEntryFilenameCases : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseEntryFilenameCases, SplitsAsExpected) {
    const ParseCase& c = GetParam();
    const ParsedEntryFilename p =
        ParseEntryFilename(c.fileName, c.format, c.sep, c.allowedCase, c.allowSpaces, c.indicators);
    // ASSERT ends the row on a wrong ok, so the field checks below do not pile up failures.
    ASSERT_EQ(p.ok, c.ok) << c.what;
    EXPECT_EQ(p.categoryInd, c.ind) << c.what;
    EXPECT_EQ(p.entryNumber, c.number) << c.what;
    EXPECT_EQ(p.entryName, c.entryName) << c.what;
    EXPECT_EQ(p.title, c.title) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, ParseEntryFilenameCases, testing::ValuesIn(parseCases));

// "a----b" holds "--" twice because matches do not overlap. "x" also matches "X", so case is
// ignored. An empty pattern counts 0 rather than matching everywhere.
TEST(ParseEntryFilename, CountsSeparatorsWithoutOverlapIgnoringCase) {
    EXPECT_EQ(CountOccurrences(QStringLiteral("a----b"), QStringLiteral("--")), 2);
    EXPECT_EQ(CountOccurrences(QStringLiteral("aXbxc"), QStringLiteral("x")), 2);
    EXPECT_EQ(CountOccurrences(QStringLiteral("abc"), QString()), 0);
}

} // namespace

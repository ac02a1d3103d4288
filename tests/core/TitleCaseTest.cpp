/*
 * Checks `TitleCase` against a table of inputs and expected outputs covering punctuation,
 * apostrophes, hyphens, the word "vs" and letters of several alphabets. It also checks that
 * `StripUnderScoreCnt` cuts text at its first underscore and trims spaces.
 */
#include "core/TitleCase.h"
#include "core/StripUnderScoreCnt.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    QString in;
    QString out;
};

// Makes gtest name each failing case by its input text.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.in.toStdString();
}

class TitleCaseCases : public testing::TestWithParam<TextCase> {};

TEST_P(TitleCaseCases, Converts) {
    EXPECT_EQ(TitleCase(GetParam().in), GetParam().out);
}

// Words are split at spaces and at `,.[\{(`, which gives "a,b.c" → "A,B.C". After a hyphen or
// apostrophe the next letter stays lower case, so "mcDONALD-SMITH" → "Mcdonald-smith". "vs" stays
// lower case wherever it stands between words. The last-but-one case uses a letter outside the
// basic plane, written as a surrogate pair.
INSTANTIATE_TEST_SUITE_P(
    Table, TitleCaseCases,
    testing::Values(TextCase{"SUNSET OVER THE BAY (NO. 2)", "Sunset Over The Bay (No. 2)"},
                    TextCase{"sunset over the bay", "Sunset Over The Bay"}, TextCase{"", ""},
                    TextCase{"a,b.c[d\\e{f(g", "A,B.C[D\\E{F(G"},
                    TextCase{"mcDONALD-SMITH", "Mcdonald-smith"}, TextCase{"rock 'N roll", "Rock 'n Roll"},
                    TextCase{"'NIGHT", "'night"}, TextCase{"cats vs dogs", "Cats vs Dogs"},
                    TextCase{"a VS b VS c", "A vs B vs C"}, TextCase{"a vs vs b", "A vs vs B"},
                    // Letters of any alphabet keep their kind and take the case.
                    TextCase{QStringLiteral("ÉLAN über STRAẞE"), QStringLiteral("Élan Über Straße")},
                    TextCase{QStringLiteral("ΚΑΛΗΜΕΡΑ κόσμε"), QStringLiteral("Καλημερα Κόσμε")},
                    TextCase{QStringLiteral("москва ночью"), QStringLiteral("Москва Ночью")},
                    TextCase{QStringLiteral("\U00010428\U00010429 x"),
                             QStringLiteral("\U00010400\U00010429 X")},
                    TextCase{QStringLiteral("東京 night"), QStringLiteral("東京 Night")}));

// Everything from the first underscore on is dropped, then surrounding spaces are trimmed. So
// "a_b_c" → "a" and " Sunset _12" → "Sunset".
TEST(StripUnderScoreCnt, HidesTheRepeatNumber) {
    EXPECT_EQ(StripUnderScoreCnt(QStringLiteral("Sunset_2")), QStringLiteral("Sunset"));
    EXPECT_EQ(StripUnderScoreCnt(QStringLiteral(" Sunset _12")), QStringLiteral("Sunset"));
    EXPECT_EQ(StripUnderScoreCnt(QStringLiteral(" Sunset ")), QStringLiteral("Sunset"));
    EXPECT_EQ(StripUnderScoreCnt(QStringLiteral("a_b_c")), QStringLiteral("a"));
}

} // namespace

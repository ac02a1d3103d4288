/*
 * Checks the filename-format preview and the field-separator editor that feeds it.
 * PreviewSampleName builds a sample entry file name from a format page. PreviewEntryFormat splits
 * that sample back into category indicator, entry number, entry name and title for the preview
 * labels. EditFieldSeparator turns what was typed in the separator box into a new format string
 * and a separator in force, and one test passes its output straight into the preview.
 */
#include "intake/EntryFormatPreview.h"
#include "support/QtPrinters.h"
#include "intake/FieldSeparatorEdit.h"

#include <gtest/gtest.h>

namespace {

// Builds a format page with lower-case names, a dash separator and the default format string
// unless a test overrides them, so each test states only what it varies.
EntryFilenameFormat Page(EntryNameCase allowedCase = EntryNameCase::LowerOnly, const QString& sep = "-",
                         const QString& format = DefaultEntryFormatString) {
    EntryFilenameFormat f;
    f.allowedCase = allowedCase;
    f.fieldSep = sep;
    f.formatString = format;
    return f;
}

// Two categories, each with an indicator and a limit of 2, so the preview split has known
// indicators to match.
const QList<CategoryInfo> Cats{{"Open", "o", 2}, {"Monochrome", "m", 2}};

// The boolean and indicator arguments choose the sample's first field: false with no indicator
// starts the sample with "S", while true with "m" starts it with "m". The case rule then applies
// to the whole name, extension included.
TEST(EntryFormatPreview, SampleFollowsCategoryAndCase) {
    EXPECT_EQ(PreviewSampleName(Page(EntryNameCase::Mixed), false, {}),
              QStringLiteral("S1-Smith John-My Best Photo.jpg"));
    EXPECT_EQ(PreviewSampleName(Page(EntryNameCase::LowerOnly), false, {}),
              QStringLiteral("s1-smith john-my best photo.jpg"));
    EXPECT_EQ(PreviewSampleName(Page(EntryNameCase::UpperOnly, "_"), true, "m"),
              QStringLiteral("M1_SMITH JOHN_MY BEST PHOTO.JPG"));
}

// Round trip: the sample built with indicator "m" must split back into "m", "1", the entry name
// and the title, lower-cased as the page requires.
TEST(EntryFormatPreview, LabelsShowTheSplit) {
    const EntryFilenameFormat page = Page();
    const EntryFormatPreview p = PreviewEntryFormat(PreviewSampleName(page, true, "m"), page, Cats);
    EXPECT_EQ(p.categoryInd, QStringLiteral("m"));
    EXPECT_EQ(p.entryNumber, QStringLiteral("1"));
    EXPECT_EQ(p.entryName, QStringLiteral("smith john"));
    EXPECT_EQ(p.title, QStringLiteral("my best photo"));
}

// A literal prefix in the format makes the sample unsplittable, and all four labels must come back
// empty rather than partly filled.
TEST(EntryFormatPreview, LabelsAreEmptyWhenTheSampleDoesNotSplit) {
    const EntryFilenameFormat page = Page(EntryNameCase::LowerOnly, "-", "X-" + DefaultEntryFormatString);
    const EntryFormatPreview p = PreviewEntryFormat(PreviewSampleName(page, true, "o"), page, Cats);
    EXPECT_TRUE(p.categoryInd.isEmpty() && p.entryNumber.isEmpty() && p.entryName.isEmpty() &&
                p.title.isEmpty());
}

// With an empty category list each label gets a fixed text, and the entry-number text is cut
// shorter than the others.
TEST(EntryFormatPreview, NoCategoriesTexts) {
    const EntryFormatPreview p = PreviewEntryFormat(PreviewSampleName(Page(), false, {}), Page(), {});
    EXPECT_EQ(p.categoryInd, QStringLiteral("No Categories ..."));
    EXPECT_EQ(p.entryNumber, QStringLiteral("No Cate..."));
    EXPECT_EQ(p.entryName, QStringLiteral("No Categories captured"));
    EXPECT_EQ(p.title, QStringLiteral("No Categories captured"));
}

// Spaces around the typed separator are trimmed, and every dash between tokens in the format
// string is replaced by the new separator.
TEST(FieldSeparatorEdit, RewritesTheFormatString) {
    const FieldSeparatorEdit e = EditFieldSeparator(QStringLiteral(" _ "), DefaultEntryFormatString, "-");
    EXPECT_TRUE(e.changed);
    EXPECT_EQ(e.boxText, QStringLiteral("_"));
    EXPECT_EQ(e.separatorInForce, QStringLiteral("_"));
    EXPECT_EQ(e.formatString,
              QStringLiteral("%CATEGORY_AND_ENTRY_NUMBER%_%MEMBER_ENTRY_NAME%_%PHOTO_TITLE%"));
    // The preview then splits with the new separator.
    const EntryFilenameFormat page = Page(EntryNameCase::LowerOnly, e.separatorInForce, e.formatString);
    EXPECT_EQ(PreviewEntryFormat(PreviewSampleName(page, true, "o"), page, Cats).entryName,
              QStringLiteral("smith john"));
}

// Each refused input leaves the format string and the separator in force untouched and empties the
// box: letters, digits, quotes, dots, path and wildcard characters, and a two-character entry
// holding a letter.
TEST(FieldSeparatorEdit, RefusedSeparatorsEmptyTheBox) {
    for (const QString refused :
         {"a", "Z", "7", "'", "\"", ".", "*", "/", ":", "<", ">", "?", "\\", "|", "x-"}) {
        const FieldSeparatorEdit e = EditFieldSeparator(refused, DefaultEntryFormatString, "-");
        EXPECT_FALSE(e.changed) << refused.toStdString();
        EXPECT_TRUE(e.boxText.isEmpty()) << refused.toStdString();
        EXPECT_EQ(e.formatString, DefaultEntryFormatString);
        EXPECT_EQ(e.separatorInForce, QStringLiteral("-"));
    }
}

// Clearing the box is not a change, so the dash stays in force. The next typed separator then
// replaces that dash in the format string.
TEST(FieldSeparatorEdit, DeletingThenTypingKeepsTheFormat) {
    const FieldSeparatorEdit cleared = EditFieldSeparator(QString(), DefaultEntryFormatString, "-");
    EXPECT_FALSE(cleared.changed);
    EXPECT_EQ(cleared.formatString, DefaultEntryFormatString);
    const FieldSeparatorEdit typed = EditFieldSeparator("+", cleared.formatString, cleared.separatorInForce);
    EXPECT_EQ(typed.formatString,
              QStringLiteral("%CATEGORY_AND_ENTRY_NUMBER%+%MEMBER_ENTRY_NAME%+%PHOTO_TITLE%"));
}

} // namespace

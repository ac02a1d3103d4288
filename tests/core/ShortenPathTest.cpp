/*
 * Checks that ShortenPath fits a path into a width measured by a caller-given function. It keeps
 * as many leading characters as fit, then "...", then the separator and the last component, and it
 * never cuts that last component.
 */
#include "core/ShortenPath.h"

#include <gtest/gtest.h>

namespace {
// One unit per character keeps the expected texts readable.
int Chars(const QString& text) {
    return int(text.size());
}
} // namespace

TEST(ShortenPath, KeepsLeadingCharactersDotsAndLastComponent) {
    struct Case {
        const char* path;
        int width;
        const char* shown;
    };
    // For example, the first path is 32 characters long. At width 31 the head keeps the 13
    // characters "/home/sec/Arv", then 3 dots, then the 15-character "/db_members.cds". Below 18
    // only the dots and the name remain.
    const Case cases[] = {
        {"/home/sec/Arvelle/db_members.cds", 40, "/home/sec/Arvelle/db_members.cds"}, // fits whole
        {"/home/sec/Arvelle/db_members.cds", 32, "/home/sec/Arvelle/db_members.cds"}, // exactly fits
        {"/home/sec/Arvelle/db_members.cds", 31, "/home/sec/Arv.../db_members.cds"},
        {"/home/sec/Arvelle/db_members.cds", 20, "/h.../db_members.cds"},
        {"/home/sec/Arvelle/db_members.cds", 19, "/.../db_members.cds"},
        {"/home/sec/Arvelle/db_members.cds", 17, ".../db_members.cds"},
        {"/home/sec/Arvelle/db_members.cds", 5, ".../db_members.cds"}, // never less than the name
        {"C:\\Users\\Public\\Arvelle\\db_entries.cds", 24, "C:\\Use...\\db_entries.cds"},
        {"db_entries_with_a_long_name.cds", 10, "db_entries_with_a_long_name.cds"}, // nothing to cut
        {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenPath(QString::fromUtf8(c.path), c.width, Chars), QString::fromUtf8(c.shown))
            << c.path << " " << c.width;
}

TEST(ShortenPath, ResultNeverWiderThanTheBoxWhenTheNameFits) {
    const QString path = QStringLiteral("/srv/club data/monthly competitions/2026/tables/db_categories.cds");
    // 21 is the length of ".../db_categories.cds", the narrowest width that the dots and the name
    // fit in.
    for (int width = 21; width < path.size(); ++width) {
        const QString shown = ShortenPath(path, width, Chars);
        EXPECT_LE(shown.size(), width);
        EXPECT_TRUE(shown.endsWith(QStringLiteral(".../db_categories.cds")));
        // Whatever comes before the dots must be an unchanged prefix of the path.
        EXPECT_TRUE(path.startsWith(shown.left(shown.indexOf(QStringLiteral("...")))));
    }
}

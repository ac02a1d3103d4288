/*
 * Tests the cell marks and hover hints of the member list and the entry-name helpers. Each mark is
 * computed from a field name, its value, the member's last name and a fixed day, and its hint is
 * then read from that mark. Unmarked cells fall back to the list's general double-click hint.
 * Marks are suppressed for the placeholder member.
 */
#include "admin/MemberListMarks.h"
#include "admin/MemberEntryNames.h"

#include <gtest/gtest.h>

TEST(MemberListMarks, DoubtfulCellsAndTheirHints) {
    // A fixed day keeps the birthday cases independent of the clock.
    const QDate today(2026, 3, 15);
    struct Case {
        const char* field;
        Value value;
        bool marked;
        QString hint;
    } cases[] = {
        {"EMail", Value("anna.example.com"), true, "Invalid Email address."},
        {"EMail", Value("anna@example.com"), false, "List of Members - Double-click to View/Edit"},
        {"PhoneCell", Value("8212345678"), true, "Invalid number - does not start with 0."},
        {"PhoneAlt", Value("821234567"), true, "Invalid number - must contain 10 digits."},
        {"PhoneCell", Value("0821234567"), false, "List of Members - Double-click to View/Edit"},
        {"Rating", Value("0"), true, "Invalid Rating - only 1,2,3,4,5 & M allowed."},
        {"Rating", Value("M"), false, "List of Members - Double-click to View/Edit"},
        {"EMail", Value(), false, "List of Members - Double-click to View/Edit"},
        {"LastName", Value("x"), false, "List of Members - Double-click to View/Edit"},
    };
    for (const Case& c : cases) {
        const MemberCellMark m = MarkMemberCell(c.field, c.value, "Smith", today);
        EXPECT_EQ(m.marked, c.marked) << c.field << " " << c.value.AsString().toStdString();
        // An unmarked cell, an empty value or an unchecked field such as LastName all get the
        // general list hint.
        EXPECT_EQ(MemberCellHint(m), c.hint) << c.field;
    }
    // The placeholder member is never marked.
    EXPECT_FALSE(MarkMemberCell("EMail", Value("bad"), "0 - Dummy", today).marked);
}

TEST(MemberListMarks, BirthdayTodayIsMarkedAndShownWithItsMonth) {
    const MemberCellMark m =
        MarkMemberCell("BirthDay", Value(QDate(2012, 3, 15)), "Smith", QDate(2026, 3, 15));
    EXPECT_TRUE(m.marked);
    // A birthday is marked only on the same day and month: 15 March 2012 against 15 March 2026 is
    // marked and shown as "15 " plus the locale's name for month 3, while 16 March is not.
    EXPECT_EQ(m.text, "15 " + QLocale().monthName(3));
    EXPECT_FALSE(MarkMemberCell("BirthDay", Value(QDate(2012, 3, 16)), "Smith", QDate(2026, 3, 15)).marked);
}

TEST(MemberEntryNames, BuiltByFormatAndShownByAllowedCase) {
    // Format 0 trims and lowercases the names, last name first; format 1 puts the first name
    // first; format 2 returns the fourth argument unchanged. Shown case 1 uppercases the name, and
    // case 2 leaves it as stored.
    EXPECT_EQ(EntryNameFormat(0, " Van Wyk ", " Jan ", "x"), "van wyk jan");
    EXPECT_EQ(EntryNameFormat(1, " Van Wyk ", " Jan ", "x"), "jan van wyk");
    EXPECT_EQ(EntryNameFormat(2, " Van Wyk ", " Jan ", "Free"), "Free");
    EXPECT_EQ(EntryNameShown("van wyk jan", 1), "VAN WYK JAN");
    EXPECT_EQ(EntryNameShown("van wyk jan", 2), "van wyk jan");
}

/*
 * Checks EntryNamesMatch, which compares a stored entry name with one written in a file name.
 * Pairs that must match differ in apostrophes, accents and special letters, letter case, extra
 * spaces, and spaces around a dot. Pairs that must not match include longer names that contain the
 * shorter one, words run together, and an empty name.
 */
#include "core/EntryNameMatch.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(EntryNameMatch, FoldsWhatFileNamesCannotHold) {
    const std::pair<QString, QString> same[] = {
        {"O'Brien Pat", "obrien pat"},
        {QStringLiteral("O’Brien Pat"), "OBRIEN PAT"},
        {QStringLiteral("Müller Jörg"), "muller jorg"},
        {QStringLiteral("Françoise  Lefèvre"), "francoise lefevre"},
        {QStringLiteral("Strauß Øyvind"), "strauss oyvind"},
        {QStringLiteral("Łukasz Wałęsa"), "lukasz walesa"},
        {"  smith   john ", "smith john"},
        {"j. smith", "j.smith"},
        {"j . smith", "J.Smith"},
    };
    // The failure message shows both names of the pair that failed.
    for (const auto& [stored, written] : same)
        EXPECT_TRUE(EntryNamesMatch(stored, written))
            << stored.toStdString() << " / " << written.toStdString();

    const std::pair<QString, QString> different[] = {
        {"ann lee", "joann lee"},
        {"jo smith", "jo smithers"},
        {"smith john", "smithjohn"},
        {"", "a"},
    };
    for (const auto& [a, b] : different)
        EXPECT_FALSE(EntryNamesMatch(a, b)) << a.toStdString() << " / " << b.toStdString();
}

} // namespace

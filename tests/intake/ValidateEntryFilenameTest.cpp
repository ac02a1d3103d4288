/*
 * Tests ValidateEntryFilename, which checks one cleaned entry file name against the categories,
 * the members and the month's existing files, and returns a reason to refuse it or an empty
 * string. Across calls it fills a running list of indicator^entry-name keys, which enforces the
 * per-category and per-member limits. The CheckedFolder fixture follows the adding sequence:
 * NormaliseEntryFilename first runs over every .jpg in name order, then the resulting names are
 * validated, so renamed files are checked under their new names.
 */
#include "intake/ValidateEntryFilename.h"
#include "support/QtPrinters.h"
#include "intake/NormaliseEntryFilename.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Mixed case is allowed, so upper-case names can pass. "cm" shares its first letter with "c" and
// has a limit of 1, to test longest-indicator matching. The member names include an apostrophe,
// accents, a dot, and pairs where one name is contained in another. The one existing month file
// differs in case from the duplicate tested, so the duplicate check ignores case.
EntryCheckInputs Inputs() {
    EntryCheckInputs in;
    in.format.allowedCase = EntryNameCase::Mixed;
    in.categories = {{QStringLiteral("Open"), QStringLiteral("o"), 2},
                     {QStringLiteral("Monochrome"), QStringLiteral("m"), 2},
                     {QStringLiteral("Colour"), QStringLiteral("c"), 2},
                     {QStringLiteral("Colour Mono"), QStringLiteral("cm"), 1}};
    in.memberEntryNames = {QStringLiteral("smith john"),  QStringLiteral("jo smith"),
                           QStringLiteral("jo smithers"), QStringLiteral("ann lee"),
                           QStringLiteral("joann lee"),   QStringLiteral("O'Brien Pat"),
                           QStringLiteral("Müller Jörg"), QStringLiteral("j. smith")};
    in.monthFileNames = {QStringLiteral("O1-Smith John-Old Entry.jpg")};
    return in;
}

struct CheckCase {
    const char* what;
    QString fileName;
    QString reason;
};

// The rows show that a disallowed character is named when nothing else fails, but a split failure,
// an unknown category or an over-limit number replaces that message. A non-numeric entry number
// counts as 0, and a number too large to hold still fails the limit. Member names match ignoring
// case, after apostrophes drop, accents become plain letters and a space after a dot is removed.
const CheckCase singleCases[] = {
    {"acceptable", "o1-smith john-sunset over the bay.jpg", ""},
    {"first character not allowed", "o1-smith john-rock 'n roll & more.jpg", "Invalid character: '"},
    {"accented letter", QStringLiteral("o1-smith john-über alles.jpg"),
     QStringLiteral("Invalid character: ü")},
    {"letter outside the basic plane", QStringLiteral("o1-smith john-\U0001D49C.jpg"),
     QStringLiteral("Invalid character: \U0001D49C")},
    {"parse failure replaces the character", "o1-smith john's.jpg", "Unable to split filename into parts."},
    {"one separator where two are needed", "o1-smith john.jpg", "Unable to split filename into parts."},
    {"unknown category replaces", "x1-smith john-sun'set.jpg", "Category invalid"},
    {"entry number over the limit replaces", "o3-smith john-sun'set.jpg",
     "Max Entries allowed for Category = 2"},
    {"number too big to hold", "o99999999999999999999999-smith john-sunset.jpg",
     "Max Entries allowed for Category = 2"},
    {"entry number not a number counts as 0", "o1x-smith john-sunset.jpg", ""},
    {"character message stays after good category", "o1-smith john-sun'set.jpg", "Invalid character: '"},
    {"unknown member", "o1-nobody-sunset.jpg", "Entrant (Member) unknown"},
    {"member found ignoring case", "O1-SMITH JOHN-SUNSET.JPG", ""},
    {"entry already there", "o1-smith john-old entry.jpg", "This entry already exists."},
    {"longest indicator takes the cm limit", "cm2-smith john-fog.jpg",
     "Max Entries allowed for Category = 1"},
    {"c is still c", "c2-smith john-fog.jpg", ""},
    // Members whose names hold characters no file name may hold.
    {"apostrophe folded away", "o1-obrien pat-sunset.jpg", ""},
    {"accents folded away", "o1-muller jorg-sunset.jpg", ""},
    {"dot and space folded", "o1-j.smith-sunset.jpg", ""},
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.what;
}

class ValidateSingle : public testing::TestWithParam<CheckCase> {};

TEST_P(ValidateSingle, GivesTheReason) {
    const CheckCase& c = GetParam();
    QStringList running;
    // Each row gets a fresh running list, so it is checked as the first file of the month.
    EXPECT_EQ(ValidateEntryFilename(c.fileName, running, Inputs()), c.reason) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, ValidateSingle, testing::ValuesIn(singleCases));

// Keys keep the case written in the file, yet "o^smith john" and "O^Smith John" both count toward
// Open, so a further o entry hits that category's limit of 2. After o, O and m entries the member
// total of 3 refuses the c entry. Refused entries do not join the list, leaving 3 keys.
TEST(ValidateEntryFilename, OnlyAcceptedEntriesJoinTheRunningList) {
    QStringList running;
    const EntryCheckInputs in = Inputs();
    EXPECT_EQ(ValidateEntryFilename(QStringLiteral("o1-smith john-a.jpg"), running, in), QString());
    EXPECT_EQ(ValidateEntryFilename(QStringLiteral("o1-nobody-a.jpg"), running, in),
              QStringLiteral("Entrant (Member) unknown"));
    EXPECT_EQ(ValidateEntryFilename(QStringLiteral("O2-Smith John-b.jpg"), running, in), QString());
    EXPECT_EQ(running, (QStringList{QStringLiteral("o^smith john"), QStringLiteral("O^Smith John")}));
    EXPECT_EQ(ValidateEntryFilename(QStringLiteral("o2-smith john-c.jpg"), running, in),
              QStringLiteral("Member already has 2 entries in Category: Open"));
    EXPECT_EQ(ValidateEntryFilename(QStringLiteral("m1-smith john-d.jpg"), running, in), QString());
    EXPECT_EQ(ValidateEntryFilename(QStringLiteral("c1-smith john-e.jpg"), running, in),
              QStringLiteral("Member already has 3 entries!"));
    EXPECT_EQ(running.size(), 3);
}

// A duplicate of an existing month file is refused but still joins the running list, so it counts
// toward later limits.
TEST(ValidateEntryFilename, DuplicateOfTheMonthStillCounts) {
    QStringList running;
    EXPECT_EQ(ValidateEntryFilename(QStringLiteral("o1-smith john-old entry.jpg"), running, Inputs()),
              QStringLiteral("This entry already exists."));
    EXPECT_EQ(running, QStringList{QStringLiteral("o^smith john")});
}

// A month's folder run through the clean-up and the checks in name order, as adding entries does.
class CheckedFolder : public testing::Test {
protected:
    // ASSERT inside a void helper returns from the helper only, not from the test.
    void Make(const QString& name) {
        QFile f(dir.path() + QStringLiteral("/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpeg");
    }
    // File name after the clean-up -> reason; the clean-up's own reasons are kept as they are.
    QMap<QString, QString> Run(const EntryCheckInputs& in) {
        QMap<QString, QString> reasons;
        const QString folder = dir.path() + QStringLiteral("/");
        // The clean-up may rename files, so the folder is listed again for the second pass. Names
        // that already have a clean-up reason keep it and skip validation.
        for (const QString& name :
             QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
            const NormaliseResult n = NormaliseEntryFilename(folder, name, in.format);
            if (n.IsProblem())
                reasons[name] = n.errorLines.join(QLatin1Char('\n'));
        }
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
            if (!reasons.contains(name))
                reasons[name] = ValidateEntryFilename(name, running, in);
        return reasons;
    }

    QTemporaryDir dir;
    QStringList running;
};

// "cm1" used to be read as category "c" with entry number "m1", escaping the cm limit.
TEST_F(CheckedFolder, LongestIndicatorCountsAgainstItsOwnCategory) {
    // One member has two cm1 files: the first is accepted, the second exceeds the cm limit of 1,
    // and only one cm key is stored.
    Make(QStringLiteral("cm1-lee mary-fog.jpg"));
    Make(QStringLiteral("cm1-lee mary-mist.jpg"));
    EntryCheckInputs in = Inputs();
    in.memberEntryNames.append(QStringLiteral("lee mary"));
    const auto reasons = Run(in);
    EXPECT_EQ(reasons.value(QStringLiteral("cm1-lee mary-fog.jpg")), QString());
    EXPECT_EQ(reasons.value(QStringLiteral("cm1-lee mary-mist.jpg")),
              QStringLiteral("Member already has 1 entries in Category: Colour Mono"));
    EXPECT_EQ(running, QStringList{QStringLiteral("cm^lee mary")});
}

// Entry names were counted by containment: "joann lee" used up "ann lee"'s entries, "jo smithers"
// "jo smith"'s.
TEST_F(CheckedFolder, OtherMembersWithLongerNamesDoNotCount) {
    // Name order puts the longer names' three entries first.
    for (const char* name :
         {"c1-joann lee-a.jpg", "m1-joann lee-b.jpg", "o1-joann lee-c.jpg", "o2-ann lee-d.jpg",
          "c1-jo smithers-e.jpg", "m1-jo smithers-f.jpg", "o1-jo smithers-g.jpg", "o2-jo smith-h.jpg"})
        Make(QString::fromUtf8(name));
    // All eight names must be accepted. Entries are matched by whole member name, so the three
    // entries of each longer name leave the contained shorter name with no entries of its own.
    const auto reasons = Run(Inputs());
    EXPECT_EQ(reasons.size(), 8);
    for (auto it = reasons.begin(); it != reasons.end(); ++it)
        EXPECT_EQ(it.value(), QString()) << it.key().toStdString();
}

// An indicator no category has must not reach the per-category limits.
TEST_F(CheckedFolder, UnknownIndicatorStaysCategoryInvalid) {
    // The member limit is 2 and both o entries are accepted. The z entries must still report
    // Category invalid rather than a limit, and the running list stays at 2 keys.
    Make(QStringLiteral("o1-smith john-a.jpg"));
    Make(QStringLiteral("o2-smith john-b.jpg"));
    Make(QStringLiteral("z1-smith john-c.jpg"));
    Make(QStringLiteral("z9-nobody-d.jpg"));
    EntryCheckInputs in = Inputs();
    in.format.maxMemberEntries = 2;
    const auto reasons = Run(in);
    EXPECT_EQ(reasons.value(QStringLiteral("z1-smith john-c.jpg")), QStringLiteral("Category invalid"));
    EXPECT_EQ(reasons.value(QStringLiteral("z9-nobody-d.jpg")), QStringLiteral("Category invalid"));
    EXPECT_EQ(running.size(), 2);
}

// With no categories, every indicator is unknown, so the entry is refused as Category invalid.
TEST_F(CheckedFolder, NoCategoriesAtAll) {
    Make(QStringLiteral("o1-smith john-a.jpg"));
    EntryCheckInputs in = Inputs();
    in.categories.clear();
    EXPECT_EQ(Run(in).value(QStringLiteral("o1-smith john-a.jpg")), QStringLiteral("Category invalid"));
}

// Members called O'Brien or Müller were refused every month: their names cannot be written in a file name.
TEST_F(CheckedFolder, MembersWithApostrophesAndAccentsAreKnown) {
    // The clean-up renames the file with an apostrophe and the one with a space after a dot before
    // checking, so the result keys show the new names. The final check confirms that the folding
    // leaves the input member list unchanged.
    Make(QStringLiteral("o1-obrien pat-harbour.jpg"));
    Make(QStringLiteral("o1-muller jorg-harbour.jpg"));
    Make(QStringLiteral("o2-o'brien pat-boats.jpg"));
    Make(QStringLiteral("m1-j. smith-old town.jpg"));
    EntryCheckInputs in = Inputs();
    in.format.allowedCase = EntryNameCase::LowerOnly;
    const auto reasons = Run(in);
    EXPECT_EQ(reasons.keys(), (QStringList{QStringLiteral("m1-j.smith-old town.jpg"),
                                           QStringLiteral("o1-muller jorg-harbour.jpg"),
                                           QStringLiteral("o1-obrien pat-harbour.jpg"),
                                           QStringLiteral("o2-obrien pat-boats.jpg")}));
    for (auto it = reasons.begin(); it != reasons.end(); ++it)
        EXPECT_EQ(it.value(), QString()) << it.key().toStdString();
    // Both of O'Brien's entries count as his.
    EXPECT_EQ(ValidateEntryFilename(QStringLiteral("o3-obrien pat-x.jpg"), running, in),
              QStringLiteral("Max Entries allowed for Category = 2"));
    EXPECT_EQ(ValidateEntryFilename(QStringLiteral("o1-obrien pat-x.jpg"), running, in),
              QStringLiteral("Member already has 2 entries in Category: Open"));
    EXPECT_EQ(in.memberEntryNames.at(5), QStringLiteral("O'Brien Pat"));
}

// Returns the first character not allowed with the given separator, as a string, or an empty
// string when all characters pass. Letters, digits, spaces, dots and the separator itself pass. A
// dash is refused when the separator is an underscore, and non-ASCII letters and the en dash are
// refused.
TEST(FirstCharNotAllowed, NamesTheFirstOnly) {
    EXPECT_EQ(FirstCharNotAllowed(QStringLiteral("o1-a b.c-d.jpg"), QStringLiteral("-")), QString());
    EXPECT_EQ(FirstCharNotAllowed(QStringLiteral("o1_a-b.jpg"), QStringLiteral("_")), QStringLiteral("-"));
    EXPECT_EQ(FirstCharNotAllowed(QStringLiteral("Ωmega-é.jpg"), QStringLiteral("-")), QStringLiteral("Ω"));
    EXPECT_EQ(FirstCharNotAllowed(QStringLiteral("a–b.jpg"), QStringLiteral("-")), QStringLiteral("–"));
}

} // namespace

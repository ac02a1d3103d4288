/*
 * Builds a club from nothing through repeated CLI runs in a temporary folder and checks salons,
 * salon results, the member files and the filtered entries export. Each run works on the tables
 * saved in that folder, so later runs see what earlier ones stored. The salons listing prints each
 * salon as id, name, closing date and a total, followed by one indented line per result with
 * member id, name, acceptances and merits. Questions such as the import overwrite or a delete take
 * their default No without --yes, and the run then exits 1.
 */
#include "cli/CliRunner.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

CliRun Cli(const QTemporaryDir& dir, const QStringList& args) {
    return RunCliIn(dir.path(), args);
}

// The whole output as text, for failure messages.
std::string Out(const CliRun& r) {
    return r.out.toStdString();
}

TEST(SalonsCli, SalonsResultsTotalsAndTheirFile) {
    QTemporaryDir dir;
    ASSERT_EQ(Cli(dir, {"init"}).exitCode, 0);
    ASSERT_EQ(Cli(dir, {"member-add", "--last", "Smith", "--first", "John"}).exitCode, 0);
    ASSERT_EQ(Cli(dir, {"member-add", "--last", "O'Brien", "--first", "Tom"}).exitCode, 0);
    // Each new salon prints its id on the last line; the first one is SalonID 1.
    CliRun r = Cli(dir, {"salon-add", "Paris Salon", "--closing", "2026-02-28"});
    ASSERT_EQ(r.exitCode, 0) << Out(r);
    EXPECT_EQ(r.lines.last(), "SalonID 1");
    ASSERT_EQ(Cli(dir, {"salon-add", "Berlin Open", "--closing", "2025-10-01"}).exitCode, 0);
    // Names are compared without regard to case, so BERLIN OPEN clashes with Berlin Open and exits
    // 1.
    r = Cli(dir, {"salon-add", "BERLIN OPEN", "--closing", "2025-10-01"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(
        r.lines.contains("The entered Salon Name already exists - please enter a different Salon Name."));
    // April has 30 days, so 2025-04-31 is wrong usage (exit 2), as is a name of 101 characters.
    EXPECT_EQ(Cli(dir, {"salon-add", "X", "--closing", "2025-04-31"}).exitCode, 2);
    EXPECT_EQ(Cli(dir, {"salon-add", QString(101, 'x'), "--closing", "2025-04-30"}).exitCode, 2);

    // The arguments are salon id, then member id; the same pair a second time is refused with exit
    // 1.
    ASSERT_EQ(Cli(dir, {"salon-result-add", "1", "1", "--acceptances", "3", "--merits", "1"}).exitCode, 0);
    ASSERT_EQ(Cli(dir, {"salon-result-add", "2", "2", "--acceptances", "1", "--merits", "0"}).exitCode, 0);
    EXPECT_EQ(Cli(dir, {"salon-result-add", "1", "1", "--acceptances", "1", "--merits", "0"}).exitCode, 1);
    ASSERT_EQ(Cli(dir, {"salon-edit", "1", "--name", "Salon de Paris"}).exitCode, 0);
    r = Cli(dir, {"salons"});
    EXPECT_EQ(r.lines, (QStringList{"1\tSalon de Paris\t2026-02-28\t1", "\t1\tSmith, John\t3\t1",
                                    "2\tBerlin Open\t2025-10-01\t1", "\t2\tO'Brien, Tom\t1\t0"}))
        << Out(r);

    const QString file = dir.filePath("Salon Data.csv");
    ASSERT_EQ(Cli(dir, {"export-salons", file}).exitCode, 0);
    // Without --yes the overwrite question's default No stops the import.
    EXPECT_EQ(Cli(dir, {"import-salons", file}).exitCode, 1);
    // The import gives the salons new ids: afterwards the Paris salon is 3 and Berlin Open is 4.
    r = Cli(dir, {"--yes", "import-salons", file});
    ASSERT_EQ(r.exitCode, 0) << Out(r);
    EXPECT_EQ(r.lines.last(), "The Salon data was imported successfully.");

    // Deleting the result asks; the total is recalculated from the rows.
    EXPECT_EQ(Cli(dir, {"salon-result-delete", "4", "2"}).exitCode, 1);
    ASSERT_EQ(Cli(dir, {"--yes", "salon-result-delete", "4", "2"}).exitCode, 0);
    ASSERT_EQ(Cli(dir, {"salon-recalc"}).exitCode, 0);
    r = Cli(dir, {"salons"});
    EXPECT_EQ(r.lines, (QStringList{"3\tSalon de Paris\t2026-02-28\t1", "\t1\tSmith, John\t3\t1",
                                    "4\tBerlin Open\t2025-10-01\t0"}))
        << Out(r);
    // Deleting a salon also removes its result line from the listing.
    ASSERT_EQ(Cli(dir, {"--yes", "salon-delete", "3"}).exitCode, 0);
    EXPECT_EQ(Cli(dir, {"salons"}).lines, QStringList{"4\tBerlin Open\t2025-10-01\t0"});
}

TEST(SalonsCli, MemberFilesAndTheFilteredEntriesName) {
    QTemporaryDir dir;
    ASSERT_EQ(Cli(dir, {"init"}).exitCode, 0);
    ASSERT_EQ(Cli(dir, {"member-add", "--last", "Smith", "--first", "John", "--rating", "M"}).exitCode, 0);
    const QString data = dir.filePath("Member Data.csv");
    ASSERT_EQ(Cli(dir, {"export-members", data}).exitCode, 0);
    // Importing the file just exported finds no differences, so nothing is imported, yet the exit
    // is 0.
    CliRun r = Cli(dir, {"import-members", data});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines.last(),
              "No differences in the Member detail were found and therefor nothing was imported");
    const QString list = dir.filePath("MemberList.txt");
    ASSERT_EQ(Cli(dir, {"export-member-list", list}).exitCode, 0);
    // Running the export twice still leaves one header and one member line, so the second run
    // replaces the file instead of appending; lines end in CRLF.
    ASSERT_EQ(Cli(dir, {"export-member-list", list}).exitCode, 0);
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Ver:0.0.0.2\r\nJohn~Smith|smith john\r\n"));

    // With "-" as the target, the last output line is the generated name, built from the month
    // filter and the member-detail switch.
    r = Cli(dir, {"export-filtered", "-", "--month", "2018-03", "--with-members"});
    ASSERT_EQ(r.exitCode, 0) << Out(r);
    EXPECT_TRUE(r.lines.last().startsWith("Filtered Entries Export - CompDate = '"));
    EXPECT_TRUE(r.lines.last().endsWith("' (Member detail included).csv"));
    // Member 9 does not exist (exit 1); a non-numeric member id is wrong usage (exit 2).
    EXPECT_EQ(Cli(dir, {"export-filtered", "-", "--member", "9"}).exitCode, 1);
    EXPECT_EQ(Cli(dir, {"export-filtered", "-", "--member", "x"}).exitCode, 2);
}

// The round trip as the secretary runs it: a member without a first name, one with a quote in the name,
// a salon named with quotes. Export, import and export again give the same bytes and the same list.
TEST(SalonsCli, QuotesAndMissingFirstNamesSurviveTheSalonFile) {
    QTemporaryDir dir;
    ASSERT_EQ(Cli(dir, {"init"}).exitCode, 0);
    // The member window asks for a first name; a member file may leave it out.
    {
        QFile members(dir.filePath("members.csv"));
        ASSERT_TRUE(members.open(QIODevice::WriteOnly));
        // A member file with an empty first name and ="" cells for the blank phone and date
        // columns.
        members.write(
            "Member DB ID,Last Name,First Name,Entry Name,Email Address,Mobile Phone,Alternative Phone,"
            "Rating,Membership Paid,Committee,Website Username,Salon Acceptances,Birthday,Last Entry\r\n"
            "0,Solo,,solo,,=\"\",=\"\",2 Star,Yes,No,,0,=\"\",=\"\"\r\n");
    }
    ASSERT_EQ(Cli(dir, {"import-members", dir.filePath("members.csv")}).exitCode, 0);
    ASSERT_EQ(
        Cli(dir, {"member-add", "--last", "Botha", "--first", "Koos \"KK\"", "--entry-name", "botha koos"})
            .exitCode,
        0);
    ASSERT_EQ(Cli(dir, {"salon-add", "The \"Golden Lens\" Salon", "--closing", "2026-02-15"}).exitCode, 0);
    ASSERT_EQ(Cli(dir, {"salon-result-add", "1", "1", "--acceptances", "2", "--merits", "0"}).exitCode, 0);
    ASSERT_EQ(Cli(dir, {"salon-result-add", "1", "2", "--acceptances", "1", "--merits", "1"}).exitCode, 0);
    const QStringList before = Cli(dir, {"salons"}).lines;
    ASSERT_EQ(before.size(), 3);

    const QString first = dir.filePath("s.csv");
    ASSERT_EQ(Cli(dir, {"export-salons", first}).exitCode, 0);
    const CliRun r = Cli(dir, {"--yes", "import-salons", first});
    ASSERT_EQ(r.exitCode, 0) << Out(r);
    EXPECT_EQ(r.lines.last(), "The Salon data was imported successfully.");
    QStringList after = Cli(dir, {"salons"}).lines;
    // The import renumbers the salon from 1 to 2, so only that prefix is adjusted before the lists
    // are compared.
    after[0].replace(QRegularExpression("^2\t"), "1\t"); // the salon has a new number
    EXPECT_EQ(after, before);
    const QString second = dir.filePath("s2.csv");
    ASSERT_EQ(Cli(dir, {"export-salons", second}).exitCode, 0);
    QFile a(first), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Exporting the re-imported data gives the same bytes, so the quoted names and the empty first
    // name survive both directions.
    EXPECT_EQ(a.readAll(), b.readAll());
}

} // namespace

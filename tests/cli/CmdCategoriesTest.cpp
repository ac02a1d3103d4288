/*
 * Runs arvelle-cli on a temporary folder to test its category and subject commands: adding,
 * listing, and the refusals, which print the same messages as the dialogs. Each test runs `init`
 * first so the folder holds a club. Exit code 1 marks a refused value and 2 a malformed command
 * line.
 */
#include "cli/CliRunner.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Runs the command line with the temporary folder as its work folder.
CliRun Cli(const QTemporaryDir& dir, const QStringList& args) {
    return RunCliIn(dir.path(), args);
}
} // namespace

TEST(CliCategories, AddListAndRefuseWithTheDialogsMessages) {
    QTemporaryDir dir;
    ASSERT_EQ(Cli(dir, {"--yes", "init"}).exitCode, 0);
    // A freshly initialised club lists no categories.
    EXPECT_EQ(Cli(dir, {"categories"}).lines, QStringList());

    // The description spans two lines, to show how a line break is stored.
    const QStringList open{"--yes",    "category-add", "Open",  "--desc",      "Anything\ngoes",
                           "--folder", "OpenDir",      "--ind", "O",           "--hotkey",
                           "o",        "--max",        "3",     "--anonymous", "yes"};
    EXPECT_EQ(Cli(dir, open).exitCode, 0);
    EXPECT_EQ(Cli(dir, {"--yes", "category-add", "Altered", "--desc", "Changed", "--folder", "AltDir",
                        "--ind", "a", "--hotkey", "C", "--max", "2", "--web", "No"})
                  .exitCode,
              0);
    // The listing is sorted by name. Indicators appear in lower case and hotkeys in upper case,
    // and the description's line break appears as "<BR>".
    EXPECT_EQ(Cli(dir, {"categories"}).lines,
              QStringList({"Altered\ta\tAltDir\tC\t2\tNo\tNo\tYes\tNo\tNo\tChanged",
                           "Open\to\tOpenDir\tO\t3\tNo\tNo\tYes\tYes\tYes\tAnything<BR>goes"}));

    // The same name again, a reserved hotkey, a folder longer than its field.
    CliRun r = Cli(dir, open);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.lines,
              QStringList(
                  {"The entered Category Name is already in use - please enter a different Category Name."}));
    // P is refused as a hotkey, and the reply lists the letters that are still free.
    r = Cli(dir, {"--yes", "category-add", "Set", "--desc", "Set", "--folder", "SetDir", "--ind", "s",
                  "--hotkey", "P", "--max", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.lines.value(0), "Please select a Hotkey for this category.");
    EXPECT_EQ(r.lines.value(1), "Hotkeys available: E G H J K L M N Q S T U V X Y Z");
    // A 16-character folder name is refused, one over the 15-character limit.
    r = Cli(dir, {"--yes", "category-add", "Set", "--desc", "Set", "--folder", "NatureWildlife01", "--ind",
                  "s", "--hotkey", "S", "--max", "1"});
    EXPECT_EQ(r.lines, QStringList({"The Folder Name may not be longer than 15 characters."}));
    EXPECT_EQ(Cli(dir, {"categories"}).lines.size(), 2);

    // Missing options or a value outside yes/no is a usage error, exit 2, rather than a refusal.
    EXPECT_EQ(Cli(dir, {"category-add", "Set", "--desc", "x"}).exitCode, 2);
    EXPECT_EQ(Cli(dir, {"category-add", "Set", "--desc", "x", "--folder", "f", "--ind", "s", "--hotkey", "S",
                        "--max", "1", "--web", "maybe"})
                  .exitCode,
              2);
}

TEST(CliSubjects, SetAddsOrChangesTheMonthsSubject) {
    QTemporaryDir dir;
    ASSERT_EQ(Cli(dir, {"--yes", "init"}).exitCode, 0);
    // The subject is trimmed. "2026-4" is taken as April, so Gates replaces Doors, and the list
    // shows the newest month first.
    EXPECT_EQ(Cli(dir, {"--yes", "subject-set", "2026-04", " Doors "}).exitCode, 0);
    EXPECT_EQ(Cli(dir, {"--yes", "subject-set", "2026-06", "Windows"}).exitCode, 0);
    EXPECT_EQ(Cli(dir, {"--yes", "subject-set", "2026-4", "Gates"}).exitCode, 0);
    EXPECT_EQ(Cli(dir, {"subjects"}).lines, QStringList({"2026-06\tWindows", "2026-04\tGates"}));

    // Month 13 parses as a date form but cannot be encoded, so it is refused with exit 1.
    CliRun r = Cli(dir, {"--yes", "subject-set", "2026-13", "Nothing"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.lines, QStringList({"Unable to encode the date - please verify the date and try again."}));
    r = Cli(dir, {"--yes", "subject-set", "2026-07", "  "});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.lines, QStringList({"Please capture a subject for the selected date."}));
    // A month that is not in number form is a usage error and leaves the two subjects untouched.
    EXPECT_EQ(Cli(dir, {"subject-set", "April", "x"}).exitCode, 2);
    EXPECT_EQ(Cli(dir, {"subjects"}).lines.size(), 2);
}

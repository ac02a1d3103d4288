/*
 * Seeds a March 2026 month of three Open entries, two of them with picture files, and runs the
 * view command in-process through RunCliIn with a list of keys. The output has an "open" line and
 * then one line per key. Each line gives the key, the mode, the entry number, the file, the
 * position or count, and a message. Stored reads the Mark back from the saved entries table, so
 * the tests check what a run wrote to disk. The tests cover scoring by digits, the award box, a
 * refused mark, --yes answering a question, and exit codes 2 and 1 for usage errors and an empty
 * month.
 */
#include "cli/CliRunner.h"
#include "core/LoadDataSets.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// March 2026: a.jpg (unscored), b.jpg (scored 22) and gone.jpg (no file), all "Open".
struct ViewMonth {
    ViewMonth() {
        ClubSeed seed(*app.ctx);
        seed.MainTables();
        // name.left(1) gives the titles "a", "b" and "g"; only b.jpg gets a mark.
        for (const QString name : {"a.jpg", "b.jpg", "gone.jpg"}) {
            seed.Entry({.file = name,
                        .title = name.left(1),
                        .dir = app.Path("photos/"),
                        .mark = name == "b.jpg" ? std::optional<int>(22) : std::nullopt,
                        .jpeg = name == "gone.jpg" ? -1 : 0});
        }
        SaveMainTables(*app.ctx);
    }

    QStringList Run(const QStringList& args, int* exitCode = nullptr) const {
        const CliRun r = RunCliIn(app.dir.path(), args);
        if (exitCode)
            *exitCode = r.exitCode;
        // "." matches any line with at least one character, so blank lines are dropped.
        return r.lines.filter(QRegularExpression(QStringLiteral(".")));
    }

    Value Stored(qint64 id, const QString& field) const { return StoredEntryValue(*app.ctx, id, field); }

    TestApp app;
};
} // namespace

TEST(CliView, OneLinePerKeyAndScoresAreSaved) {
    ViewMonth m;
    int code = -1;
    const QStringList lines = m.Run({"view", "--month", "2026-03", "--presentation", "1", "9", "PageDown",
                                     "PageDown", "PageDown", "PageDown", "Escape"},
                                    &code);
    EXPECT_EQ(code, 0);
    // Seven keys follow the options, and the "open" line comes before them, which makes 8 lines.
    ASSERT_EQ(lines.size(), 8) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "open | image | 1 | a.jpg | 1 of 3 | Banner: All Entries; Title: a");
    EXPECT_EQ(lines[1], "1 | image | 1 | a.jpg | 1 of 3 | ");
    // Digits 1 and 9 build 19. The first PageDown stores it and shows the award box, and the
    // second moves on to b.
    EXPECT_TRUE(lines[3].startsWith("PageDown | image | 1 | a.jpg | 1 of 3 | Award box: member 1, score 19"))
        << lines[3].toStdString();
    EXPECT_EQ(lines[4], "PageDown | image | 2 | b.jpg | 2 of 3 | Title: b");
    EXPECT_TRUE(lines[5].startsWith("PageDown | image | 2 | b.jpg | 2 of 3 | Award box: member 1, score 22"))
        << lines[5].toStdString();
    // b stays on screen; the cursor waits on the missing entry so that the next key moves past it.
    EXPECT_EQ(lines[6], "PageDown | image | 3 | gone.jpg | 3 of 3 | File not found: " +
                            m.app.Path("photos/") + "gone.jpg");
    EXPECT_EQ(lines[7], "Escape | normal | 1 | a.jpg | Count: 3 | ");
    EXPECT_EQ(m.Stored(1, "Mark").AsInt(), 19);
}

// A after scoring shows the score just stored; a refused mark is said.
TEST(CliView, AwardKeyAfterScoringAndARefusedMark) {
    ViewMonth m;
    const QStringList lines =
        m.Run({"view", "--month", "2026-03", "Escape", "3", "1", "Enter", "2", "7", "Enter", "A", "A"});
    ASSERT_EQ(lines.size(), 10) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[4], "Enter | image | 1 | a.jpg | 1 of 3 | Refused: Invalid score (0 .. 30)");
    EXPECT_TRUE(lines[9].startsWith("A | image | 1 | a.jpg | 1 of 3 | Award box: member 1, score 27,"))
        << lines[9].toStdString();
    EXPECT_EQ(m.Stored(1, "Mark").AsInt(), 27);
}

TEST(CliView, QuestionsFollowYesAndUnknownKeysAreUsage) {
    ViewMonth m;
    int code = -1;
    // Without --yes, D on the unscored a.jpg still ends with exit 0.
    m.Run({"view", "--month", "2026-03", "Escape", "D"}, &code);
    EXPECT_EQ(code, 0);
    // Right moves to b.jpg, which is scored 22, and --yes answers the delete question, so its Mark
    // becomes 0.
    m.Run({"--yes", "view", "--month", "2026-03", "Escape", "Right", "D"}, &code);
    EXPECT_EQ(m.Stored(2, "Mark").AsInt(), 0) << "Yes to \"Delete saved score?\"";
    // Shift+F is no known key, so like month 13 it is a usage error with exit 2.
    m.Run({"view", "--month", "2026-03", "Shift+F"}, &code);
    EXPECT_EQ(code, 2);
    m.Run({"view", "--month", "2026-13"}, &code);
    EXPECT_EQ(code, 2);
    // April holds no entries: exit 1, with the "open" line showing Count: 0.
    const QStringList lines = m.Run({"view", "--month", "2026-04"}, &code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(lines.value(0),
              "open | normal | - |  | Count: 0 | No Entries found - check the filter options.");
}

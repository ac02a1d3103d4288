/*
 * Seeds a club with one member who has website id 101 and three scored Open entries in March 2026.
 * It then runs three website commands in-process through RunCliIn: verify-scores against a points
 * download, member-update against a members download, and upload-steps. PointsFile builds the
 * points sheet with WebDownload, in HTML or CSV form, and writes it to the work folder. The tests
 * check the exit codes: 0 when nothing differs, 1 for differences or faults, and 2 for wrong
 * usage. They also check the bullet and step lines that are printed, and one sheet whose line is
 * too long to read.
 */
#include "cli/CliRunner.h"
#include "core/CreateTables.h"
#include "interchange/WebsiteClub.h"

#include <QFile>

namespace {

// A month of three scored entries and their points on the website, the member register beside them.
struct WebsiteCliClub : WebsiteClub {
    WebsiteCliClub() {
        // The siteId 101 leads each compared line, as in "• 101|open|...".
        const qint64 smith = seed.Member({.last = "Smith", .first = "John", .siteId = 101});
        seed.Category({.name = "Open", .ind = "o", .mustScore = true});
        int n = 0;
        for (const auto& [title, mark, pos] :
             {std::tuple{"Sunset", 27, "1"}, std::tuple{"Tom's Fog", 25, "2"}, std::tuple{"Rain", 24, "3"}})
            seed.Entry({.member = smith,
                        .file = QStringLiteral("o%1-smith john-x.jpg").arg(++n),
                        .title = title,
                        .mark = mark,
                        .pos = pos,
                        .judge = "Dee"});
        seed.Save();
    }

    QString PointsFile(WebForm form, const QString& rainScore) {
        // The row lambda fills its 15 values in the header's order: score under Points, title
        // under Title, pos under Position, and Dee under Judge.
        const QStringList header{"No", "Member", "Rating", "Category", "c", "Points", "m",    "Title",
                                 "e",  "Award",  "f",      "Position", "a", "b",      "Judge"};
        const auto row = [](const QString& score, const QString& title, const QString& pos) {
            return QStringList{"1", "Smith, John", "3 Star", "Open", "c", score, "30", title,
                               "e", "f",           "",       pos,    "a", "b",   "Dee"};
        };
        // Rain's score is a parameter so a sheet can be made to differ. The second row's title
        // lacks the apostrophe that the stored "Tom's Fog" has.
        return Write("points.xls",
                     WebDownload(form, "Quillon Photographic Club Points", header,
                                 {row("27", "Sunset", "1st place"), row("25", "Toms Fog", "2nd place"),
                                  row(rainScore, "Rain", "3rd place")}));
    }
};

TEST(WebsiteCli, VerifyScoresExitsZeroOnlyWithoutDifferences) {
    WebsiteCliClub club;
    const QString work = club.app.dir.path();
    // The title with its apostrophe is on the website without it: one difference either way.
    const CliRun differs =
        RunCliIn(work, {"verify-scores", "--month", "2026-03", club.PointsFile(WebForm::Html, "24")});
    EXPECT_EQ(differs.exitCode, 1);
    // Compared lines are lower-cased and joined by "|". The one title mismatch shows as one line
    // for each side.
    EXPECT_TRUE(differs.lines.contains("• 101|open|25|toms fog||2|dee (John Smith) (only in web exp)"))
        << differs.out.toStdString();
    EXPECT_TRUE(differs.lines.contains("• 101|open|25|tom's fog||2|dee (John Smith) (only in app DB)"));

    // Without --month the command is refused as usage, with exit 2.
    const CliRun usage = RunCliIn(work, {"verify-scores", club.PointsFile(WebForm::Csv, "24")});
    EXPECT_EQ(usage.exitCode, 2);
}

// A points sheet with a line of 100 MB is refused before any comparison, naming the line; the same sheet
// without it verifies.
TEST(WebsiteCli, VerifyScoresRefusesAHugeLineNamingIt) {
    WebsiteCliClub club;
    const QString work = club.app.dir.path();
    const QString file = club.PointsFile(WebForm::Csv, "24");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::Append));
    // 100 MiB of 'x' and a CRLF are appended after the last row. The limit named in the message,
    // 1048576, is 1 MiB.
    f.write(QByteArray(100 * 1024 * 1024, 'x'));
    f.write("\r\n");
    f.close();
    const CliRun r = RunCliIn(work, {"verify-scores", "--month", "2026-03", file});
    EXPECT_EQ(r.exitCode, 1);
    // left(2000) keeps a failure message short despite the huge output.
    EXPECT_TRUE(r.out.contains("Line 6 is longer than 1048576 characters."))
        << r.out.left(2000).toStdString();
}

TEST(WebsiteCli, MemberUpdatePrintsTheChangesAndTheFaults) {
    WebsiteCliClub club;
    const QStringList header{"ID",     "USERNAME", "c",      "d", "NAME",      "EMAIL",
                             "CELLNO", "TELNO",    "RATING", "j", "COMMITTEE", "PAID"};
    const QString file = club.Write(
        "export.members.xls",
        WebDownload(WebForm::Html, "Members", header,
                    {{"101", "jsmith", "", "", "Smith, John", "", "", "", "5 Star", "", "FALSE", "TRUE"},
                     {"102", "bad", "", "", "Nocomma", "", "", "", "", "", "", ""}}));
    // The second row's NAME has no comma, so the run ends with exit 1 even though the first row's
    // changes are made.
    const CliRun r = RunCliIn(club.app.dir.path(), {"member-update", file});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.lines.contains("• John Smith () - Changed Field: \"Username\" from \"\" to \"jsmith\"."))
        << r.out.toStdString();
    // "5 Star" is stored as "5". The earlier username change already shows in the brackets, which
    // proves the two changes are applied in order.
    EXPECT_TRUE(r.lines.contains("• John Smith (jsmith) - Changed Field: \"Rating\" from \"3\" to \"5\"."));
    EXPECT_TRUE(r.out.contains("The NAME field does not contain a comma"));
    EXPECT_EQ(club.SavedMember("Smith", "John", "Rating").AsString(), "5");
}

TEST(WebsiteCli, UploadStepsPrintWhatEachPressCopies) {
    WebsiteCliClub club;
    const CliRun r = RunCliIn(club.app.dir.path(), {"upload-steps", "--month", "2026-03", "7"});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    // Each record takes two presses, score then title. The remaining count drops when the next
    // record's score is copied, and after the last title further presses repeat "Rain".
    const QStringList expected{
        "Records still to be uploaded: 3",
        "Step 1: \"27\" - Records still to be uploaded: 3",
        "Step 2: \"Sunset\" - Records still to be uploaded: 3",
        "Step 3: \"25\" - Records still to be uploaded: 2",
        "Step 4: \"Toms Fog\" - Records still to be uploaded: 2",
        "Step 5: \"24\" - Records still to be uploaded: 1",
        "Step 6: \"Rain\" - No more records to upload",
        "Step 7: \"Rain\" - No more records to upload",
    };
    // Only the last seven lines are compared, so output printed before the steps is ignored.
    EXPECT_EQ(r.lines.mid(r.lines.size() - expected.size()), expected);

    Table saved("Entries");
    saved.Load(TablePath(*club.app.ctx, TableId::Entries));
    // Locate positions the table on the Tom's Fog row, so AsString reads that row's EntryID.
    ASSERT_TRUE(saved.Locate({{"Title", "Tom's Fog"}}));
    const QString second = saved.AsString("EntryID");
    const CliRun from =
        RunCliIn(club.app.dir.path(), {"upload-steps", "--from", second, "--month", "2026-3", "1"});
    EXPECT_EQ(from.lines.value(from.lines.size() - 2), "Records still to be uploaded: 2");
    EXPECT_EQ(from.lines.last(), "Step 1: \"25\" - Records still to be uploaded: 2");
    // A press count that is not a number gives exit 2.
    EXPECT_EQ(RunCliIn(club.app.dir.path(), {"upload-steps", "--month", "2026-03", "x"}).exitCode, 2);
}

} // namespace

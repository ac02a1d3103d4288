/*
 * Tests the award-text and draw commands of the CLI against a folder that OverlayFolder sets up
 * with one member and two categories, one of them anonymous. award-text builds its line from the
 * member, score, award and category, and the ini settings in force can leave parts out. draw
 * writes a PNG of the asked size, and the tests check which sizes, missing captions and output
 * folders are refused. Each run is its own process in the folder, so the fixture saves its tables
 * before any run.
 */
#include "cli/CliRunner.h"
#include "db/CreateTables.h"
#include "db/LoadDataSets.h"
#include "support/TempWorkFolder.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {
// Member 1 Ann Lee; categories "Open" and the anonymous "Secret".
struct OverlayFolder {
    // The four tables are created before any rows are added. "Secret" has Anonymous set to Yes,
    // and this is what drops the name from award text.
    OverlayFolder() {
        AppContext& ctx = *app.ctx;
        EXPECT_TRUE(CreateMembersDS(ctx) && CreateEntriesDS(ctx) && CreateSubjectDS(ctx) &&
                    CreateCategoriesDS(ctx));
        Table& mem = ctx.db.members;
        mem.Append();
        mem.SetValue("LastName", "Lee");
        mem.SetValue("FirstName", "Ann");
        mem.SetValue("EntryName", "Ann Lee");
        mem.SetValue("Rating", "1");
        mem.SetValue("MembershipPD", "Yes");
        mem.SetValue("Committee", "No");
        mem.Post();
        for (const char* name : {"Open", "Secret"}) {
            Table& c = ctx.db.categories;
            c.Append();
            c.SetValue("CatName", name);
            c.SetValue("Desc", "Anything");
            c.SetValue("Hotkey", QString::fromLatin1(name).left(1));
            c.SetValue("Folder", name);
            c.SetValue("EntryInd", QString::fromLatin1(name).left(1));
            c.SetValue("MemCompMax", 2);
            c.SetValue("CompReq", "No");
            c.SetValue("SubjLink", "No");
            c.SetValue("MustScore", "Yes");
            c.SetValue("IncWebExp", "Yes");
            c.SetValue("Anonymous", QString::fromLatin1(name) == "Secret" ? "Yes" : "No");
            c.Post();
        }
        SaveMainTables(ctx);
    }
    // Both prepends together yield "--workdir <folder>" ahead of the given arguments.
    CliRun Run(QStringList args) const {
        args.prepend(app.dir.path());
        args.prepend(QStringLiteral("--workdir"));
        return RunCli(args);
    }
    TestApp app;
};

TEST(CliOverlays, AwardTextWithTheSettingsInForce) {
    OverlayFolder f;
    const QStringList gold{"award-text", "--member", "1", "--score", "25", "--award", "Gold", "--category"};
    CliRun r = f.Run(gold + QStringList{"Open"});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.lines, QStringList{"25 Gold awarded to Ann Lee"});
    // In the anonymous category the member's name is left out.
    EXPECT_EQ(f.Run(gold + QStringList{"Secret"}).lines, QStringList{"25 Gold awarded"});

    QFile ini(f.app.Path("Arvelle.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Turning off the score and the award in Arvelle.ini leaves only the photographer line.
    ini.write("[General]\nAwardIncludeScore=0\nAwardIncludeAward=0\n");
    ini.close();
    EXPECT_EQ(f.Run(gold + QStringList{"Open"}).lines, QStringList{"Photographer: Ann Lee"});
    // With no member, no score and no award there is nothing to show, and the run still exits with
    // 0.
    r = f.Run({"award-text", "--member", "0", "--score", "-1", "--award", "", "--category", "Open"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.lines.isEmpty() || r.lines == QStringList{""}) << "nothing to show prints an empty line";

    // A member that is not a number is refused as a bad argument.
    EXPECT_EQ(f.Run({"award-text", "--member", "x", "--score", "25"}).exitCode, 2);
}

TEST(CliOverlays, DrawsPagesAtTheAskedSize) {
    OverlayFolder f;
    const QString pattern = f.app.Path("pattern.png");
    CliRun r = f.Run({"draw", "test-pattern", "--size", "1024x768", "--out", pattern});
    ASSERT_EQ(r.exitCode, 0) << r.lines.join('\n').toStdString();
    EXPECT_EQ(QImage(pattern).size(), QSize(1024, 768));

    const QString banner = f.app.Path("banner.png");
    r = f.Run({"draw", "banner", "--size", "800x600", "--caption", "Category: Open", "--desc",
               "Anything goes", "--theme", "Subject: Doors", "--border", "--out", banner});
    ASSERT_EQ(r.exitCode, 0);
    const QImage b(banner);
    EXPECT_EQ(b.size(), QSize(800, 600));
    EXPECT_EQ(b.pixel(0, 0), qRgb(255, 255, 255));

    // A size must be WIDTHxHEIGHT with both parts present and in range; a missing part, a zero, an
    // oversized width or letters all exit with 2.
    for (const char* bad : {"1024", "0x768", "1024x", "99999x10", "axb"})
        EXPECT_EQ(f.Run({"draw", "test-pattern", "--size", bad, "--out", pattern}).exitCode, 2) << bad;
    EXPECT_EQ(f.Run({"draw", "banner", "--size", "800x600", "--out", banner}).exitCode, 2) << "no caption";
    // A folder that does not exist: refused, nothing written.
    EXPECT_EQ(
        f.Run({"draw", "test-pattern", "--size", "640x480", "--out", f.app.Path("none/p.png")}).exitCode, 1);
}
} // namespace

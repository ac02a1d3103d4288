/*
 * Runs the properties and additional-images commands against the work folder that MetadataFolder
 * builds. That fixture creates the tables, writes one JPEG carrying camera and GPS metadata,
 * records it as a scored March 2026 entry and saves the tables so the CLI run can find the entry.
 * The properties test shows that the score and the entry's stored title appear only when --entry
 * names the entry. The additional-images test feeds scripted keys to the viewer and checks that
 * the saved entries file is left byte for byte as it was.
 */
#include "cli/CliRunner.h"
#include "db/CreateTables.h"
#include "db/LoadDataSets.h"
#include "db/TablePaths.h"
#include "metadata/ExifFixtures.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace exif_test;

namespace {
// A work folder with one scored entry in March 2026 whose picture carries a camera's EXIF and GPS data.
struct MetadataFolder {
    MetadataFolder() {
        AppContext& ctx = *app.ctx;
        // The && chain stops at the first data set that cannot be created, and the EXPECT reports
        // it; all four must exist before the entry row is appended.
        EXPECT_TRUE(CreateMembersDS(ctx) && CreateEntriesDS(ctx) && CreateSubjectDS(ctx) &&
                    CreateCategoriesDS(ctx));
        QDir().mkpath(app.Path("photos"));
        QDir().mkpath(app.Path("talk"));
        WriteCameraPhoto(app.Path("photos/kruger.jpg"));
        Table& e = ctx.db.entries;
        // Append starts a row, SetValue fills it and Post commits it; the properties test below
        // looks this row up as entry 1.
        e.Append();
        e.SetValue("MemberID", 1);
        e.SetValue("CompDate", QDate(2026, 3, 1));
        e.SetValue("FileName", "kruger.jpg");
        e.SetValue("DirLocation", app.Path("photos/"));
        e.SetValue("Title", "Kruger_2");
        e.SetValue("Category", "Open");
        e.SetValue("Mark", 24);
        e.Post();
        // Saved so that the CLI, which is given only the work folder, finds the entry and its
        // mark.
        SaveMainTables(ctx);
    }
    CliRun Run(const QStringList& args) const {
        return RunCli(QStringList{"--workdir", app.dir.path()} + args);
    }
    TestApp app;
};

TEST(PhotoMetadataCli, PropertiesPrintsTheGroupsAndRows) {
    MetadataFolder folder;
    const CliRun plain = folder.Run({"properties", folder.app.Path("photos/kruger.jpg")});
    EXPECT_EQ(plain.exitCode, 0);
    // Without --entry the title comes from the file name, lower-case and without its extension.
    EXPECT_TRUE(plain.lines.contains("   Photo Title: kruger")) << plain.lines.join('\n').toStdString();
    EXPECT_FALSE(plain.lines.contains("   Score: 24")) << "a file without its entry is anonymous";
    EXPECT_TRUE(plain.lines.contains("   Dimensions: 120 x 80"));
    EXPECT_TRUE(plain.lines.contains("GPS Sub-IFD"));
    EXPECT_TRUE(plain.lines.contains("   GPS Latitude: 24°, 59 minutes and 35.12 seconds south"));

    const CliRun entry = folder.Run({"properties", folder.app.Path("photos/kruger.jpg"), "--entry", "1"});
    EXPECT_EQ(entry.exitCode, 0);
    EXPECT_TRUE(entry.lines.contains("   Score: 24"));
    // With the entry named, the title is taken from the entry: the stored "Kruger_2" is shown as
    // "Kruger".
    EXPECT_TRUE(entry.lines.contains("   Photo Title: Kruger"));

    // A missing file gives exit 1; no path at all or a non-numeric --entry is wrong usage (exit
    // 2).
    EXPECT_EQ(folder.Run({"properties", folder.app.Path("photos/none.jpg")}).exitCode, 1);
    EXPECT_EQ(folder.Run({"properties"}).exitCode, 2);
    EXPECT_EQ(folder.Run({"properties", folder.app.Path("photos/kruger.jpg"), "--entry", "x"}).exitCode, 2);
}

TEST(PhotoMetadataCli, AdditionalImagesAreListedViewedUnscoredAndNeverSaved) {
    MetadataFolder folder;
    // Awkward names on purpose: an upper-case .JPEG extension and a doubled .jpg.jpg; the listing
    // and the final checks show them as Sunset.jpg and Beach.jpg.
    WritePlainJpeg(folder.app.Path("talk/Sunset.JPEG"));
    WritePlainJpeg(folder.app.Path("talk/Beach.jpg.jpg"));
    const QString entriesPath = TablePath(*folder.app.ctx, TableId::Entries);
    // The whole entries file is read now and compared byte for byte after the run.
    const QByteArray before = ReadAll(entriesPath);

    const CliRun run = folder.Run({"additional-images", folder.app.Path("talk"), "--month", "2026-03",
                                   "--keys", "7", "Enter", "F", "PageDown", "D"});
    ASSERT_EQ(run.exitCode, 0) << run.lines.join('\n').toStdString();
    ASSERT_GE(run.lines.size(), 8);
    // The listing is sorted by name, so Beach comes before Sunset.
    EXPECT_TRUE(run.lines[0].startsWith("Beach.jpg | beach | ")) << run.lines[0].toStdString();
    EXPECT_TRUE(run.lines[1].startsWith("Sunset.jpg | sunset | "));
    EXPECT_EQ(run.lines[2], "Count: 2");
    EXPECT_TRUE(run.lines[3].startsWith("open | image | 1 | Beach.jpg | 1 of 2"))
        << run.lines[3].toStdString();
    EXPECT_TRUE(run.lines[7].startsWith("PageDown | image | 2 | Sunset.jpg | 2 of 2"));
    for (const QString& l : run.lines)
        EXPECT_FALSE(l.contains("Error")) << l.toStdString();
    EXPECT_EQ(ReadAll(entriesPath), before)
        << "scores, flags and the set itself never reach the entries file";
    EXPECT_TRUE(QFile::exists(folder.app.Path("talk/Sunset.jpg")));
    EXPECT_TRUE(QFile::exists(folder.app.Path("talk/Beach.jpg")));
}
} // namespace

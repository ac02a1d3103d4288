#include "cli/CliRunner.h"
#include "intake/AddEntriesFixture.h"
#include "viewer/DisplayCache.h"
#include "viewer/ThumbCache.h"
#include "viewer/ViewerPictureSource.h"

using namespace intake_test;

namespace {

CliRun RunCli(const Club& club, const QStringList& args) {
    return RunCliIn(club.app.dir.path(), args);
}

// The club's tables written where the command line will load them.
void SaveClub(Club& club) {
    for (TableId id : kAllTables)
        club.app.ctx->db.Get(id).Save(TablePath(*club.app.ctx, id));
}

int SavedEntries(const Club& club) {
    Table entries("Entries");
    entries.Load(TablePath(*club.app.ctx, TableId::Entries));
    return entries.TotalCount();
}

TEST(AddEntriesCommand, AddsAFolderAndPrintsWhatItAsked) {
    Club club;
    club.AddFile("o1-smith john-harbour.jpg", 1);
    club.AddFile("m1-lee ann-fog.jpg", 2, nullptr, nullptr);
    SaveClub(club);
    const CliRun r = RunCli(club, {"--yes", "add-entries", "--month", "2026-03", club.folder});
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("the correct date to be used for the entries?")) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("Added: 2\n")) << r.out.toStdString();
    EXPECT_EQ(SavedEntries(club), 2);

    const CliRun search = RunCli(club, {"--yes", "search-cameras"});
    EXPECT_EQ(search.exitCode, 0) << search.out.toStdString();
    EXPECT_TRUE(search.out.endsWith("Entries: 2, cameras: 2\n")) << search.out.toStdString();
}

// A month added from the command line is as ready for competition night as one added on the desktop: the
// command leaves each entry's thumbnail and its picture for the viewer's display in the work folder.
TEST(AddEntriesCommand, FillsTheThumbnailAndDisplayCachesBeforeItExits) {
    Club club;
    club.AddFile("o1-smith john-harbour.jpg", 1);
    club.AddFile("m1-lee ann-fog.jpg", 2);
    SaveClub(club);
    const QString work = club.app.Path("");
    const CliRun r = RunCli(club, {"--yes", "add-entries", "--month", "2026-03", club.folder});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();

    Table entries("Entries");
    entries.Load(TablePath(*club.app.ctx, TableId::Entries));
    ASSERT_EQ(entries.TotalCount(), 2);
    const ThumbCache thumbs(ThumbCacheFolder(work));
    const DisplayCache pictures(DisplayCacheFolder(work));
    // The viewer has never run here: pictures are made for 1920 x 1080 under the resize settings.
    const PictureGeometry g{
        {1920, 1080}, club.app.ctx->settings.ResizeLargeImages, club.app.ctx->settings.ResizeSmallImages};
    for (int row = 0; row < entries.RecordCount(); ++row) {
        const QString file =
            entries.GetValue(row, "DirLocation").AsString() + entries.GetValue(row, "FileName").AsString();
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(thumbs.FindEighth(file).isNull());
        const QImage cached = pictures.Find(file, g);
        ASSERT_FALSE(cached.isNull());
        EXPECT_EQ(cached, PrepareViewerPicture(file, g));
    }
    // Nothing added: nothing to fill, nothing printed about it.
    const CliRun again = RunCli(club, {"--yes", "add-entries", "--month", "2026-03", club.folder});
    EXPECT_FALSE(again.out.contains("Caching")) << again.out.toStdString();
}

TEST(AddEntriesCommand, RefusedFolderAndCopyErrorsExitWithOne) {
    Club club;
    club.AddFile("o1-smith john-harbour.jpg", 1);
    club.AddFile("o1-nobody-stray.jpg", 2);
    SaveClub(club);
    const CliRun refused = RunCli(club, {"--yes", "add-entries", "--month", "2026-03", club.folder});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.contains("1 Entry is invalid - please refer to the detail below:\n"))
        << refused.out.toStdString();
    EXPECT_TRUE(refused.out.contains("• o1-nobody-stray - Entrant (Member) unknown\n"));
    EXPECT_EQ(SavedEntries(club), 0);

    // With the stray file gone, a list file that cannot be written is a copy error: added, but exit 1.
    ASSERT_TRUE(QFile::rename(club.folder + "Errors/o1-nobody-stray.jpg", club.app.Path("stray.jpg")));
    QDir().mkpath(club.folder + "XLS/Open.csv");
    const CliRun copyError = RunCli(club, {"--yes", "add-entries", "--month", "2026-03", club.folder});
    EXPECT_EQ(copyError.exitCode, 1);
    EXPECT_TRUE(copyError.out.contains("1 Copy Errors occured")) << copyError.out.toStdString();
    EXPECT_EQ(SavedEntries(club), 1);
}

TEST(AddEntriesCommand, WrongUsage) {
    Club club;
    EXPECT_EQ(RunCli(club, {"add-entries", "--month", "2026-13", club.folder}).exitCode, 2);
    EXPECT_EQ(RunCli(club, {"add-entries", club.folder}).exitCode, 2);
    EXPECT_EQ(RunCli(club, {"search-cameras", "x"}).exitCode, 2);
}

} // namespace

/*
 * Checks how raw make and model tags are normalised, how per-member camera rows are counted into
 * the cameras table, how long tags are cut, and how the camera search rebuilds that table. The
 * fixture's TestApp gives a bare context. Club builds a folder of tagged images, and Club.Run
 * imports them as entries first, so the search has entries to scan. Club's scripted UI records
 * every message box and status line, and the tests compare those records with the texts the code
 * should show.
 */
#include "AddEntriesFixture.h"

#include "intake/CameraCatalogue.h"
#include "intake/CameraSearch.h"

using namespace intake_test;

namespace {

// Each row pairs raw tags with the expected result. A make word repeated at the start of the model
// is stripped, a "CORPORATION" suffix is dropped, and a trailing "digital" goes. Whitespace is
// trimmed and a lowercase make is capitalised. A blank make is filled from the model's first word
// when that word is recognised; otherwise the make stays blank. An "IMAGING CORP." make is kept
// exactly as given.
TEST(CameraCatalogue, NormalisesMakeAndModel) {
    struct Case {
        QString make, model, wantMake, wantModel;
    };
    const QList<Case> cases = {
        {"NIKON CORPORATION", "NIKON D750", "NIKON", "D750"},
        {"Canon", "Canon EOS 5D Mark IV", "Canon", "EOS 5D Mark IV"},
        {"PENTAX Corporation", "PENTAX K-5 digital", "PENTAX", "K-5"},
        {"", "Canon EOS 80D", "Canon", "EOS 80D"},
        {"  ", "  Canon EOS 80D ", "Canon", "EOS 80D"},
        {"", "X100V", "", "X100V"},
        {"sony", "ILCE-7M3", "Sony", "ILCE-7M3"},
        {"OLYMPUS IMAGING CORP.", "E-M1MarkII", "OLYMPUS IMAGING CORP.", "E-M1MarkII"},
        {"Canon", "", "Canon", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const CameraName got = NormaliseCamera(c.make, c.model);
        // The loop has no SCOPED_TRACE, so the raw pair is streamed into each failure message to
        // show which row failed.
        EXPECT_EQ(got.make, c.wantMake) << c.make.toStdString() << " / " << c.model.toStdString();
        EXPECT_EQ(got.model, c.wantModel) << c.make.toStdString() << " / " << c.model.toStdString();
    }
}

TEST(CameraCatalogue, RecordsOneRowPerMemberAndCamera) {
    TestApp app;
    ASSERT_TRUE(CreateCameraDS(*app.ctx));
    Table& cameras = app.ctx->db.cameras;
    // Four calls give two rows. The two member-1 calls match without regard to case and raise one
    // row to 2; the member-2 call adds a row with 1; the call with an empty model adds nothing.
    RecordCamera(cameras, 1, {"Canon", "EOS 80D"});
    RecordCamera(cameras, 1, {"canon", "eos 80d"}); // the same camera, as another file spells it
    RecordCamera(cameras, 2, {"Canon", "EOS 80D"});
    RecordCamera(cameras, 2, {"Canon", ""}); // incomplete: not counted
    ASSERT_EQ(cameras.TotalCount(), 2);
    // Ordering by MemberID puts member 1 in row 0 and member 2 in row 1, so the counts can be
    // checked by position.
    cameras.SetOrder("MemberID", SortDirection::Ascending);
    EXPECT_EQ(cameras.GetValue(0, "UsedCnt").AsInt(), 2);
    EXPECT_EQ(cameras.GetValue(1, "UsedCnt").AsInt(), 1);
}

TEST(CameraCatalogue, LongTagsAreCutToTheFields) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.jpg");
    WriteJpeg(path);
    // The make here is longer than 30 characters, and the model is 39 characters.
    WriteCamera(path, "Very Long Manufacturer Name Incorporated Worldwide",
                "Model Name That Goes On And On For Ever");
    const CameraName camera = ReadEntryCamera(path);
    EXPECT_EQ(camera.make.size(), 30);
    // The model is checked with <= because normalisation may shorten it further once it has been
    // cut.
    EXPECT_LE(camera.model.size(), 30);
}

// Search for Cameras: rebuilds the catalogue from the entries' images, with "Unknown" for images without
// camera tags, and lists missing files and members.
TEST(CameraSearch, RebuildsFromTheImagesAndListsWhatIsMissing) {
    Club club;
    club.AddFile("o1-smith john-a.jpg", 1, "NIKON CORPORATION", "NIKON D750");
    club.AddFile("o2-smith john-b.jpg", 2, "NIKON CORPORATION", "NIKON D750");
    // Null tags stand for an image with no camera information, which the search records as
    // "Unknown".
    club.AddFile("o1-lee ann-c.jpg", 3, nullptr, nullptr);
    club.AddFile("o2-lee ann-d.jpg", 4, "Canon", "Canon EOS 80D");
    ASSERT_EQ(club.Run().outcome, AddEntriesOutcome::Added);
    AppContext& ctx = *club.app.ctx;
    ASSERT_EQ(ctx.db.cameras.TotalCount(), 2);

    // One file goes missing; one member leaves the club; the catalogue had a stale row.
    const QString open = club.folder + "Categories/Open/";
    ASSERT_TRUE(QFile::remove(open + "o2-lee ann-d.jpg"));
    // Member 9 has no entries, so this row can only survive if the search merely adds to the old
    // table instead of rebuilding it.
    RecordCamera(ctx.db.cameras, 9, {"Leica", "M6"});
    Table& entries = ctx.db.entries;
    ASSERT_TRUE(entries.Locate({{"FileName", "o2-smith john-b.jpg"}}));
    entries.Edit();
    // Member 77 is not in the member table, so the search reports this entry instead of counting
    // its camera.
    entries.SetValue("MemberID", 77);
    entries.Post();

    club.ui.shown.clear();
    const CameraSearchResult r = SearchForCameras(ctx);
    EXPECT_TRUE(r.ran);
    EXPECT_EQ(club.ui.shown.first().caption, "Start Camera Database build");
    EXPECT_EQ(
        club.ui.shown.first().text,
        "A scan in the EXIF information in every Competition Entry in the database will be done to collect "
        "camera information. It might take a while to complete the operation.  Do you want to continue?");
    const ScriptedUi::Shown& box = club.ui.shown.last();
    EXPECT_EQ(box.caption, "\"Browse & Add Monthly Entries\" errors");
    // The count of 2 is the one missing file plus the one unknown member. Each gets its own bullet
    // line below.
    EXPECT_EQ(box.text, "2 Entries and/or members were not found - please refer to the detail below:");
    EXPECT_EQ(
        box.lines,
        QStringList(
            {"• File: \"" + open + "o2-lee ann-d.jpg\" exists in the database, but not in its location.",
             "• MemberID: \"77\" not found in member DB for file: \"" + open + "o2-smith john-b.jpg\"."}));

    Table& cameras = ctx.db.cameras;
    cameras.SetOrder("MemberID", SortDirection::Ascending);
    ASSERT_EQ(cameras.RecordCount(), 2);
    // Only one entry with a known camera remains readable and owned by a known member, so its
    // count is 1. The member-9 row is gone.
    EXPECT_EQ(cameras.GetValue(0, "Make").AsString(), "NIKON");
    EXPECT_EQ(cameras.GetValue(0, "UsedCnt").AsInt(), 1);
    EXPECT_EQ(cameras.GetValue(1, "Make").AsString(), "Unknown");
    EXPECT_EQ(cameras.GetValue(1, "Model").AsString(), "Unknown");
    // The "Unknown" value is also written back into the entry's CamMake field, keyed here by file
    // name.
    EXPECT_EQ(club.MonthEntries("CamMake").value("o1-lee ann-c.jpg"), "Unknown");

    Table saved("Cameras");
    // Reloading from the table's file shows that the rebuilt catalogue was saved to disk, not just
    // held in memory.
    saved.Load(TablePath(ctx, TableId::Cameras));
    EXPECT_EQ(saved.TotalCount(), 2);

    // No keeps the catalogue as it is.
    club.ui.Answer(MsgButton::No);
    // When the user declines, ran is false and the two rebuilt rows stay untouched.
    EXPECT_FALSE(SearchForCameras(ctx).ran);
    EXPECT_EQ(ctx.db.cameras.TotalCount(), 2);
}

TEST(CameraSearch, AutomaticRebuildShowsItsProgressOnTheSplash) {
    Club club;
    for (int i = 1; i <= 3; ++i)
        club.AddFile(QStringLiteral("o%1-smith john-p%1.jpg").arg(i), i);
    for (int i = 1; i <= 3; ++i)
        club.AddFile(QStringLiteral("m%1-lee ann-q%1.jpg").arg(i), 10 + i);
    ASSERT_EQ(club.Run().outcome, AddEntriesOutcome::Added);
    club.ui.shown.clear();
    club.ui.statuses.clear();
    // The start-up path does not ask for confirmation and reports its progress as a single status
    // line.
    RebuildCameraCatalogue(*club.app.ctx);
    EXPECT_TRUE(club.ui.shown.isEmpty()) << "nothing is asked at start-up";
    EXPECT_EQ(
        club.ui.statuses,
        QStringList({"New fields were added to the database.  Re-Importing Camera detail - 100% complete."}));
    // The six untagged images are named for two members, so the rebuild yields two "Unknown" rows.
    EXPECT_EQ(club.app.ctx->db.cameras.TotalCount(), 2);
}

} // namespace

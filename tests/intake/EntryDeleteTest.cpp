/*
 * Exercises deleting a single entry and deleting a whole month's entries through the
 * MaintenanceClub fixture. Add stores an entry with its member, file, month and raw camera tags.
 * Camera seeds normalised catalogue rows with a use count, and SaveAll writes every table to disk.
 * Current makes an entry the selected one, and Answer queues the reply to the next confirmation
 * box. Assertions read the saved tables through OnDisk, so they check what reached the files
 * rather than what is held in memory. Along with the entries, the tests follow the camera counts,
 * the camera picker and each member's LastEntry.
 */
#include "EntryMaintenanceFixture.h"

#include "core/ListPickLists.h"
#include "intake/EntryDelete.h"

namespace {

// Reads the saved cameras table for one member and model and returns that row's UsedCnt. It
// returns 0 when no row matches, so a removed row and a count of zero look the same to the caller.
int CameraCount(MaintenanceClub& c, qint64 member, const QString& model) {
    auto t = c.OnDisk(TableId::Cameras);
    t->SetFilter(Predicate::Eq("MemberID", member) && Predicate::Eq("Model", model));
    return t->IsEmpty() ? 0 : int(t->GetValue("UsedCnt").AsInt());
}

// Collects the visible texts of the camera picker, which show the normalised make and model joined
// by a space.
QStringList PickerCameras(MaintenanceClub& c) {
    QStringList texts;
    for (const CameraPick& p : CameraPickItems(c.ctx))
        texts << p.text;
    return texts;
}

// The camera row of a deleted entry is counted down, or goes with its last entry (and then leaves the
// camera picker unless another member has that camera).
TEST(EntryDelete, CountsTheCameraDownOrRemovesIt) {
    MaintenanceClub c;
    const qint64 a = c.Add(c.smith, "o1-smith john-A.jpg", QDate(2026, 3, 1), "Canon", "Canon EOS 80D");
    const qint64 b = c.Add(c.smith, "o2-smith john-B.jpg", QDate(2026, 3, 1), "Canon", "Canon EOS 80D");
    const qint64 d = c.Add(c.lee, "o1-lee ann-D.jpg", QDate(2026, 3, 1), "NIKON CORPORATION", "NIKON D750");
    // The first member starts with a count of 2 and the second with a count of 1. Deleting one
    // entry of each should therefore leave 1 and remove the second row.
    c.Camera(c.smith, "Canon", "EOS 80D", 2);
    c.Camera(c.lee, "NIKON", "D750", 1);
    c.SaveAll();
    ASSERT_TRUE(PickerCameras(c).contains("NIKON D750"));

    // Each deletion needs its own queued Yes, because every DeleteEntry call asks for
    // confirmation.
    for (qint64 id : {a, d}) {
        ASSERT_TRUE(c.Current(id));
        c.app.ui.Answer(MsgButton::Yes);
        ASSERT_TRUE(DeleteEntry(c.ctx));
    }
    EXPECT_EQ(c.app.ui.shown.first().text, "Are you sure you want to delete the selected entry?");
    EXPECT_EQ(c.app.ui.shown.first().caption, "Confirm Delete");
    EXPECT_EQ(c.app.ui.shown.first().defaultButton, MsgButton::No);
    EXPECT_EQ(CameraCount(c, c.smith, "EOS 80D"), 1);
    EXPECT_EQ(CameraCount(c, c.lee, "D750"), 0);
    // The second member's row went with its last entry. No other member has that camera, so it
    // also leaves the picker, while the first member's camera stays listed.
    EXPECT_FALSE(PickerCameras(c).contains("NIKON D750"));
    EXPECT_TRUE(PickerCameras(c).contains("Canon EOS 80D"));
    EXPECT_EQ(c.OnDisk(TableId::Entries)->TotalCount(), 1);
    // The entry that was not selected is still stored.
    EXPECT_FALSE(StoredEntryValue(c.ctx, b, "EntryID").IsNull());
    // The image files stay.
    for (const QString& f : {"o1-smith john-A.jpg", "o2-smith john-B.jpg", "o1-lee ann-D.jpg"})
        EXPECT_TRUE(QFileInfo::exists(c.folder + f)) << f.toStdString();
}

// LastEntry follows the member's remaining entries; a member whose last entry went keeps theirs.
TEST(EntryDelete, LastEntryFollowsTheRemainingEntries) {
    MaintenanceClub c;
    c.Add(c.smith, "o1-smith john-Feb.jpg", QDate(2026, 2, 1));
    const qint64 march = c.Add(c.smith, "o1-smith john-Mar.jpg");
    const qint64 only = c.Add(c.lee, "o1-lee ann-Mar.jpg");
    c.SaveAll();
    // Both confirmations are queued up front, one for each of the two DeleteEntry calls below.
    c.app.ui.Answer(MsgButton::Yes);
    c.app.ui.Answer(MsgButton::Yes);
    ASSERT_TRUE(c.Current(march));
    ASSERT_TRUE(DeleteEntry(c.ctx));
    ASSERT_TRUE(c.Current(only));
    ASSERT_TRUE(DeleteEntry(c.ctx));
    // The first member falls back to the date of their remaining earlier entry. The second member
    // had no other entry, so their date is kept rather than cleared.
    EXPECT_EQ(c.StoredMember(c.smith, "LastEntry").AsDate(), QDate(2026, 2, 1));
    EXPECT_EQ(c.StoredMember(c.lee, "LastEntry").AsDate(), QDate(2026, 3, 1));
}

// A deletion the entries file refuses changes no file: the entry, the camera count and LastEntry stay as
// the files had them, and the user is told.
TEST(EntryDelete, ARefusedSaveLeavesEveryFileAsItWas) {
    MaintenanceClub c;
    c.Add(c.smith, "o1-smith john-Feb.jpg", QDate(2026, 2, 1), "Canon", "Canon EOS 80D");
    const qint64 march = c.Add(c.smith, "o1-smith john-Mar.jpg", QDate(2026, 3, 1), "Canon", "Canon EOS 80D");
    c.Camera(c.smith, "Canon", "EOS 80D", 2);
    c.SaveAll();
    // Making the entries table read-only makes its save fail with the given reason.
    c.ctx.db.entries.SetReadOnly(true, "the disk is full");
    // The loop variable does not stand for a month. Pass 0 tries DeleteEntry and pass 1 tries
    // DeleteMonthEntries against the same read-only table.
    for (int month = 0; month < 2; ++month) {
        ASSERT_TRUE(c.Current(march));
        c.app.ui.Answer(MsgButton::Yes);
        EXPECT_FALSE(month == 0 ? DeleteEntry(c.ctx) : DeleteMonthEntries(c.ctx));
        EXPECT_TRUE(c.app.ui.LastMessage().startsWith("Error: ")) << c.app.ui.LastMessage().toStdString();
        EXPECT_EQ(c.OnDisk(TableId::Entries)->TotalCount(), 2);
        // The camera count and LastEntry must match the saved entries. A reduced count here would
        // mean the cameras file was written even though the entries file refused.
        EXPECT_EQ(CameraCount(c, c.smith, "EOS 80D"), 2);
        EXPECT_EQ(c.StoredMember(c.smith, "LastEntry").AsDate(), QDate(2026, 3, 1));
    }
}

TEST(EntryDelete, DeclinedOrEmptyDeletesNothing) {
    MaintenanceClub c;
    const qint64 id = c.Add(c.smith, "o1-smith john-A.jpg");
    c.SaveAll();
    ASSERT_TRUE(c.Current(id));
    EXPECT_FALSE(DeleteEntry(c.ctx)); // No is preselected
    EXPECT_EQ(c.OnDisk(TableId::Entries)->TotalCount(), 1);

    // The selected month has no entries, so both calls return false with a message and without
    // asking anything.
    c.Select(QDate(2026, 4, 1));
    EXPECT_FALSE(DeleteEntry(c.ctx));
    EXPECT_FALSE(DeleteMonthEntries(c.ctx));
    // mid(1) skips the first message, which is the confirmation from the declined delete above.
    EXPECT_EQ(c.app.ui.Messages().mid(1),
              QStringList({"No entries to Delete - please select a month with entries.",
                           "No entries to Delete - please select a month with entries."}));
    EXPECT_EQ(c.OnDisk(TableId::Entries)->TotalCount(), 1);
}

// "Delete Entries" removes the selected month's rows only, whatever the list's other filters were; the
// files and folders stay, cameras and LastEntry follow.
TEST(EntryDelete, MonthDeletionKeepsOtherMonthsAndEveryFile) {
    MaintenanceClub c;
    const qint64 feb = c.Add(c.smith, "o1-smith john-Feb.jpg", QDate(2026, 2, 1), "Canon", "Canon EOS 80D");
    c.Add(c.smith, "o1-smith john-Mar.jpg", QDate(2026, 3, 1), "Canon", "Canon EOS 80D");
    c.Add(c.lee, "o1-lee ann-Mar.jpg", QDate(2026, 3, 1), "Canon", "Canon EOS 80D");
    const qint64 apr = c.Add(c.lee, "o1-lee ann-Apr.jpg", QDate(2026, 4, 1));
    c.Camera(c.smith, "Canon", "EOS 80D", 2);
    c.Camera(c.lee, "Canon", "EOS 80D", 1);
    c.SaveAll();
    // A member filter on the list does not narrow what goes.
    c.ctx.state.entryFilter.member = "Smith, John";
    c.Select(QDate(2026, 3, 1));

    // A No still shows the question, which names the month, but nothing is removed from the four
    // saved entries.
    c.app.ui.Answer(MsgButton::No);
    EXPECT_FALSE(DeleteMonthEntries(c.ctx));
    // The index is zero-based, so index 2 is the third month's name, matching the selected month.
    const QString month = LongMonthNames().at(2) + " 2026";
    EXPECT_EQ(c.app.ui.LastMessage(), "Are you sure you want to delete All Entries for \"" + month + "\"?");
    EXPECT_EQ(c.OnDisk(TableId::Entries)->TotalCount(), 4);

    c.app.ui.Answer(MsgButton::Yes);
    ASSERT_TRUE(DeleteMonthEntries(c.ctx));
    EXPECT_EQ(c.app.ui.LastMessage(), "Deleted entries for \"" + month + "\".");
    auto entries = c.OnDisk(TableId::Entries);
    // Both entries of the selected month go, one from each member, and the filtered-out member's
    // entry goes with them. The earlier-month and later-month entries remain.
    EXPECT_EQ(entries->TotalCount(), 2);
    EXPECT_FALSE(StoredEntryValue(c.ctx, feb, "EntryID").IsNull());
    EXPECT_FALSE(StoredEntryValue(c.ctx, apr, "EntryID").IsNull());
    EXPECT_EQ(CameraCount(c, c.smith, "EOS 80D"), 1);
    EXPECT_EQ(CameraCount(c, c.lee, "EOS 80D"), 0);
    // The first member falls back to the earlier month. The second member keeps the later month,
    // which is still held by their remaining entry.
    EXPECT_EQ(c.StoredMember(c.smith, "LastEntry").AsDate(), QDate(2026, 2, 1));
    EXPECT_EQ(c.StoredMember(c.lee, "LastEntry").AsDate(), QDate(2026, 4, 1));
    for (const QString& f : {"o1-smith john-Feb.jpg", "o1-smith john-Mar.jpg", "o1-lee ann-Mar.jpg"})
        EXPECT_TRUE(QFileInfo::exists(c.folder + f)) << f.toStdString();
    // The in-memory list still shows the selected month, which is now empty.
    EXPECT_EQ(c.ctx.db.entries.RecordCount(), 0);
}

} // namespace

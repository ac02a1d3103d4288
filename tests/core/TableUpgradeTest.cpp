/*
 * Tests that upgrading an old club's tables renumbers the members, keeps each entry and salon
 * result on its member, and leaves the files either fully upgraded or exactly as they were.
 * `WriteOldClub` lays out the old files, and `LoadMain` or `StartUp` runs the upgrade the way the
 * programs do. `UpgradeHooks::step` is called with a step number at each stage. The tests use it
 * to throw `Injected`, to record state, or to snapshot the folder with `CopyFolder` to stand for a
 * power cut. `ExpectFullyUpgraded` then checks the files on disk.
 */
#include "core/TableUpgrade.h"
#include "core/LoadDataSets.h"
#include "db/FieldNames.h"
#include "db/TableDefs.h"
#include "support/OldClubFiles.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// The tables whose files `Files` compares byte for byte. Subjects is loaded by `LoadMain` but is
// not part of this comparison.
constexpr TableId kUpgraded[] = {TableId::Members, TableId::Entries, TableId::Categories,
                                 TableId::SalonMembers, TableId::Cameras};

// An unreadable or missing file gives an empty array, so a missing file compares equal to an empty
// one.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QMap<TableId, QByteArray> Files(const AppContext& ctx) {
    QMap<TableId, QByteArray> files;
    for (TableId id : kUpgraded)
        files.insert(id, Bytes(TablePath(ctx, id)));
    return files;
}

// `FixTablePaths` must run first so that `TablePath` resolves. The four tables are loaded into
// `ctx.db` so that `UpgradeTablesIfNeeded` works on tables already in memory, as it does after
// start-up.
void LoadMain(AppContext& ctx) {
    FixTablePaths(ctx);
    for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories})
        ctx.db.Get(id).Load(TablePath(ctx, id));
}

// Start-up as the programs run it, without the entry file check.
bool StartUp(AppContext& ctx) {
    LoadDataSetsOptions options;
    options.checkEntriesAtStartup = false;
    bool reimport = false;
    // `LoadDataSets` calls this only when it wants the cameras imported again, so the returned
    // flag shows whether that happened.
    options.reimportCameras = [&reimport] { reimport = true; };
    EXPECT_EQ(LoadDataSets(ctx, options), LoadDataSetsResult::Ready);
    SaveMainTables(ctx);
    return reimport;
}

// Members must come out numbered 1..n in the old order, each keeping its old name. With shape ids
// {3, 7, 50}, number 1 is "M3", number 2 is "M7" and number 3 is "M50". Each has an empty fee and
// both fee dates at the first of January 2015.
void ExpectFullyUpgraded(const AppContext& ctx, const OldClubShape& shape = {}) {
    Table members("Members");
    members.Load(TablePath(ctx, TableId::Members));
    ASSERT_GE(members.FindField("MFAmount"), 0);
    EXPECT_FALSE(members.FieldByName("MFAmount").required);
    members.SetOrder("MemberID", SortDirection::Ascending);
    int n = 0;
    for (members.First(); !members.Eof(); members.Next()) {
        ++n;
        EXPECT_EQ(members.AsInt("MemberID"), n);
        EXPECT_EQ(members.AsString("LastName"), QStringLiteral("M%1").arg(shape.memberIds[n - 1]));
        EXPECT_EQ(members.AsMoney("MFAmount"), Money());
        EXPECT_EQ(members.AsDate("MFDatePaid"), QDate(2015, 1, 1));
        EXPECT_EQ(members.AsDate("MFDateExp"), QDate(2015, 1, 1));
    }
    EXPECT_EQ(n, shape.memberIds.size());
    EXPECT_EQ(EntryOwners(ctx), ExpectedEntryOwners(shape));
    EXPECT_EQ(SalonOwners(ctx), ExpectedSalonOwners(shape));

    Table entries("Entries");
    entries.Load(TablePath(ctx, TableId::Entries));
    for (const QString& f : {"CamMake", "CamModel", "J1", "M1", "J7", "M7"})
        EXPECT_GE(entries.FindField(f), 0) << f.toStdString();
    Table categories("Categories");
    categories.Load(TablePath(ctx, TableId::Categories));
    categories.First();
    // Only the first category row is checked. MustScore and IncWebExp become "Yes" only when the
    // categories were in the old layout.
    EXPECT_EQ(categories.AsString("MustScore"), shape.oldCategories ? "Yes" : "No");
    EXPECT_EQ(categories.AsString("IncWebExp"), shape.oldCategories ? "Yes" : "No");
    EXPECT_EQ(categories.AsString("Anonymous"), "No");
    // The upgrade's backup must be gone once the upgrade has finished.
    EXPECT_FALSE(QFileInfo::exists(ctx.workFolder + "TempDBBackup"));
}

// Copies every file of a work folder, as a power cut at this moment would leave it.
void CopyFolder(const QString& from, const QString& to) {
    // `path.mid(from.size())` keeps the part below the source folder. The target is removed first
    // because `QFile::copy` does not overwrite an existing file.
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::remove(target);
        QFile::copy(path, target);
    }
}

// Its message "injected" ends the error text that the failure test expects to see shown and
// logged.
struct Injected : std::runtime_error {
    Injected() : std::runtime_error("injected") {}
};
} // namespace

TEST(TableUpgrade, RenumbersMembersWithGapsKeepingEveryEntryAndSalonResultOnItsMember) {
    TestApp app;
    WriteOldClub(*app.ctx);
    // Before: members 3, 7, 12; the rows of deleted members 1 and 5 hang on numbers nobody has.
    EXPECT_EQ(EntryOwners(*app.ctx).value("gone1_1.jpg"), "?1");
    EXPECT_TRUE(StartUp(*app.ctx)) << "the cameras are rebuilt";
    ExpectFullyUpgraded(*app.ctx);
    // Member 1 exists now, yet the deleted member 1's entry did not become theirs.
    EXPECT_EQ(EntryOwners(*app.ctx).value("gone1_1.jpg"), "0");
    EXPECT_EQ(app.ctx->db.members.TotalCount(), 3);
    EXPECT_GE(app.ctx->db.entries.FindField("M7"), 0) << "the tables in memory are the upgraded ones";
}

// Before the final numbers are given, members get temporary ones above the highest old id. Here
// the highest is 50, so members 3, 7 and 50 get 150, 151 and 152, read by the hook at step 418.
// The entry of deleted member 5 already points at 0.
TEST(TableUpgrade, TemporaryNumbersStartAHundredAboveTheHighest) {
    TestApp app;
    const OldClubShape shape{.memberIds = {3, 7, 50}, .oldEntries = false, .oldCategories = false};
    WriteOldClub(*app.ctx, shape);
    LoadMain(*app.ctx);
    QMap<QString, qint64> atPart1;
    UpgradeHooks hooks;
    hooks.step = [&](int step) {
        if (step != 418)
            return;
        Table& e = app.ctx->db.entries;
        for (e.First(); !e.Eof(); e.Next())
            atPart1.insert(e.AsString("FileName"), e.AsInt("MemberID"));
    };
    UpgradeTablesIfNeeded(*app.ctx, hooks);
    EXPECT_EQ(atPart1.value("m3_1.jpg"), 150);
    EXPECT_EQ(atPart1.value("m7_2.jpg"), 151);
    EXPECT_EQ(atPart1.value("m50_1.jpg"), 152);
    EXPECT_EQ(atPart1.value("gone5_1.jpg"), 0);
    ExpectFullyUpgraded(*app.ctx, shape);
}

TEST(TableUpgrade, FeesAlreadyHeldSurviveWhenOnlyTheRequiredFlagIsOld) {
    TestApp app;
    const OldClubShape shape{.oldMembers = false, .oldEntries = false, .oldCategories = false};
    WriteOldClub(*app.ctx, shape);
    {
        // An older file: the fee field marked required, one member's fee and dates on record.
        Table members("Members");
        // Writes a members table in the current layout but with MFAmount required. Member 7 gets a
        // fee of 0.57 and a paid date, and every other member gets an empty fee.
        FieldDefs defs = TableFields(TableId::Members);
        for (FieldDef& f : defs)
            f.required = f.required || f.name == "MFAmount";
        members.Define(defs);
        Table current("Members");
        current.Load(TablePath(*app.ctx, TableId::Members));
        for (current.First(); !current.Eof(); current.Next()) {
            members.Append();
            for (const FieldDef& f : current.Fields())
                members.SetValue(f.name, current.GetValue(f.name));
            members.SetValue("MFAmount", current.AsInt("MemberID") == 7 ? Money::FromDouble(0.57) : Money());
            if (current.AsInt("MemberID") == 7)
                members.SetValue("MFDatePaid", QDate(2024, 2, 3));
            members.Post();
        }
        QFile::remove(TablePath(*app.ctx, TableId::Members));
        members.Save(TablePath(*app.ctx, TableId::Members));
    }
    StartUp(*app.ctx);
    Table& m = app.ctx->db.members;
    EXPECT_FALSE(m.FieldByName("MFAmount").required);
    ASSERT_TRUE(m.Locate({{"LastName", "M7"}}));
    // M7 was second in the old order, so it becomes number 2 and must keep its fee and paid date.
    EXPECT_EQ(m.AsInt("MemberID"), 2);
    EXPECT_EQ(m.AsMoney("MFAmount"), Money::FromDouble(0.57));
    EXPECT_EQ(m.AsDate("MFDatePaid"), QDate(2024, 2, 3));
    EXPECT_EQ(EntryOwners(*app.ctx), ExpectedEntryOwners(shape));
}

TEST(TableUpgrade, AFailureAtAnyStepPutsBackEveryFileByteForByte) {
    // The steps tried are 401–405, 411–426 and 431–435. A fresh app is made for each, so one
    // failure cannot affect the next.
    QList<int> steps;
    for (int s = 401; s <= 405; ++s)
        steps << s;
    for (int s = 411; s <= 426; ++s)
        steps << s;
    for (int s = 431; s <= 435; ++s)
        steps << s;
    for (int failAt : steps) {
        SCOPED_TRACE(failAt);
        TestApp app;
        WriteOldClub(*app.ctx);
        const QMap<TableId, QByteArray> before = Files(*app.ctx);
        LoadMain(*app.ctx);
        UpgradeHooks hooks;
        hooks.step = [failAt](int step) {
            if (step == failAt)
                throw Injected();
        };
        // A failed upgrade never asks for the cameras to be imported again.
        EXPECT_FALSE(UpgradeTablesIfNeeded(*app.ctx, hooks).reimportCameras);
        EXPECT_EQ(Files(*app.ctx), before);
        EXPECT_FALSE(QFileInfo::exists(app.ctx->workFolder + "TempDBBackup"));
        // The operation named in the message follows the failing step. Below 411 it is the
        // categories pass. 411–418 is members pass 1, 419–421 is pass 2, 422–430 is pass 3, and
        // 431 and above is the entries pass.
        const QString op = failAt < 411   ? QString("UpdateCatsDB")
                           : failAt < 419 ? MembersPassName(1)
                           : failAt < 422 ? MembersPassName(2)
                           : failAt < 431 ? MembersPassName(3)
                                          : "UpdateEntDB";
        EXPECT_EQ(app.ui.LastMessage(),
                  QStringLiteral("Error occured - %1 - Step: %2: injected").arg(op).arg(failAt));
        EXPECT_TRUE(
            QString::fromUtf8(Bytes(app.ctx->log.TodaysFile()))
                .contains(QStringLiteral("%1 Error occured - Step: %2: injected").arg(op).arg(failAt)));
        // The tables in memory are the old ones again, and the next start upgrades them.
        EXPECT_LT(app.ctx->db.members.FindField("MFAmount"), 0);
    }
}

// At `cutAt` the whole work folder is copied into a second app. Starting up on that copy must
// finish the upgrade, whatever stage the copy was taken at.
TEST(TableUpgrade, AnUpgradeCutShortIsUndoneAndDoneWholeAtTheNextStart) {
    // Cut after the backup, inside each part of the members upgrade, and inside the backup's removal.
    for (int cutAt : {411, 414, 418, 420, 423, 425, 431, 465, 466}) {
        SCOPED_TRACE(cutAt);
        TestApp app;
        TestApp cut; // the work folder as the cut left it
        WriteOldClub(*app.ctx);
        LoadMain(*app.ctx);
        UpgradeHooks hooks;
        hooks.step = [&](int step) {
            if (step == cutAt)
                CopyFolder(app.dir.path(), cut.dir.path());
        };
        UpgradeTablesIfNeeded(*app.ctx, hooks);
        // Makes sure the hook fired and the copy holds the tables.
        ASSERT_TRUE(QFileInfo::exists(cut.ctx->workFolder + "db_members.cds"));
        StartUp(*cut.ctx);
        ExpectFullyUpgraded(*cut.ctx);
    }
}

TEST(TableUpgrade, TheCamerasAreRenumberedAtTheNextStartWhenAKillCameAfterTheBackupWentAway) {
    // Cut inside the backup's removal: every table is upgraded, the cameras were not rebuilt yet.
    for (int cutAt : {465, 466}) {
        SCOPED_TRACE(cutAt);
        TestApp app;
        TestApp cut;
        WriteOldClub(*app.ctx);
        LoadMain(*app.ctx);
        UpgradeHooks hooks;
        hooks.step = [&](int step) {
            if (step == cutAt)
                CopyFolder(app.dir.path(), cut.dir.path());
        };
        // The uncut run also asks for the cameras, because at 465 and 466 every table has already
        // been upgraded.
        EXPECT_TRUE(UpgradeTablesIfNeeded(*app.ctx, hooks).reimportCameras);
        EXPECT_TRUE(StartUp(*cut.ctx)) << "the cameras are rebuilt";
        ExpectFullyUpgraded(*cut.ctx);
        // The journal file is gone after the camera rebuild, so a second start-up does not ask for
        // it again.
        EXPECT_FALSE(QFileInfo::exists(cut.ctx->workFolder + "Table Update.journal"));
        EXPECT_FALSE(StartUp(*cut.ctx)) << "only once";
    }
}

/*
 * Checks what start-up does with files left in the work folder by writes that were killed midway.
 * The first test saves the main tables and places names that look like temporary or partial copies
 * beside finished backups and the user's own files. It then starts a second app on the same folder
 * and checks that only the leftovers are gone. The second test saves a salon and its result rows
 * with stale counts and copied names, then opens an update journal for salons and leaves it. The
 * next start must apply the pending update and remove the journal.
 */
#include "core/LoadDataSets.h"
#include "core/TableUpdateJournal.h"
#include "db/FieldNames.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// Creates a one-byte file. A failed open ends only this helper, because ASSERT in a void function
// returns from that function and not from the test.
void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Turns off checkEntriesAtStartup so the run does not scan entry files and only loads tables and
// clears leftovers.
LoadDataSetsResult Start(TestApp& app) {
    LoadDataSetsOptions options;
    options.checkEntriesAtStartup = false;
    return LoadDataSets(*app.ctx, options);
}
} // namespace

TEST(WorkFolderLeftovers, TheNextStartRemovesWhatKilledWritesLeftAndNothingElse) {
    TestApp app;
    ASSERT_EQ(Start(app), LoadDataSetsResult::Ready);
    SaveMainTables(*app.ctx);
    struct Case {
        const char* name;
        bool removed;
    };
    // Names marked true must vanish. The others differ from them only slightly (a longer suffix,
    // another stem, a finished .bak) and must survive the cleanup.
    const Case cases[] = {
        {"Arvelle.ini.a1B2c3", true}, // the settings write's temporary file
        {"Arvelle.ini.Qx7Zk9", true},
        {"db_members.cds.9fTq2M", true},                  // a table copy's temporary file
        {"db_salons.cds.20260301-101500.bak.part", true}, // the salon import's backup copy
        {"db_salons.cds.20260301-101500-2.bak.part-journal", true},
        {"db_salons.cds.20260301-101500.bak", false}, // a finished backup
        {"Arvelle.ini.backup", false},                // the user's own copies
        {"Arvelle.ini.OLDONE", false},
        {"Arvelle.ini.a1B2c3d", false},
        {"notes.txt.a1B2c3", false},
        {"db_members.cds", false},
    };
    // Only missing names are created, so the real table file saved above is left as written.
    for (const Case& c : cases)
        if (!QFileInfo::exists(app.Path(c.name)))
            Touch(app.Path(c.name));
    TestApp again;
    TestApp* next = &again;
    // The second context points at the first app's folder, so its start runs over the files just
    // placed.
    next->ctx = std::make_unique<AppContext>(app.dir.path() + "/", next->ui);
    ASSERT_EQ(Start(*next), LoadDataSetsResult::Ready);
    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(app.Path(c.name)), !c.removed) << c.name;
}

TEST(WorkFolderLeftovers, AJournalLeftBetweenSavesIsSettledOnceAtTheNextStart) {
    TestApp app;
    ASSERT_EQ(Start(app), LoadDataSetsResult::Ready);
    SaveMainTables(*app.ctx);
    AppContext& ctx = *app.ctx;
    // A salon of two results whose count, total and copied name were never saved.
    const qint64 member = ClubSeed(ctx).Member({.last = "Smith", .first = "John", .salonAcc = 0});
    ctx.db.members.Save(TablePath(ctx, TableId::Members));
    Table& salons = ctx.db.salons;
    salons.Append();
    salons.SetValue(FieldName::SalName, "Paris");
    salons.SetValue(FieldName::SalDate, QDate(2026, 2, 28));
    salons.SetValue(FieldName::MemCnt, 0);
    salons.Post();
    salons.Save(TablePath(ctx, TableId::Salons));
    const qint64 salon = salons.AsInt(FieldName::SalonID);
    Table& rows = ctx.db.salonMembers;
    for (int acc : {3, 4}) {
        rows.Append();
        rows.SetValue(FieldName::SalonID, salon);
        rows.SetValue(FieldName::SalName, "Old name");
        rows.SetValue(FieldName::SalDate, QDate(2026, 2, 28));
        rows.SetValue(FieldName::MemberID, member);
        rows.SetValue(FieldName::MemName, "Smyth, John");
        rows.SetValue(FieldName::AccCnt, acc);
        rows.SetValue(FieldName::MerCnt, 1);
        rows.Post();
    }
    rows.Save(TablePath(ctx, TableId::SalonMembers));
    ASSERT_TRUE(OpenTableUpdateJournal(ctx, {.salons = true}));

    TestApp again;
    again.ctx = std::make_unique<AppContext>(app.dir.path() + "/", again.ui);
    ASSERT_EQ(Start(again), LoadDataSetsResult::Ready);
    // Paths come from the first context. Both contexts share one folder, so they name the same
    // files.
    EXPECT_FALSE(QFileInfo::exists(TableUpdateJournalPath(ctx)));
    Table saved("Salons");
    saved.Load(TablePath(ctx, TableId::Salons));
    saved.First();
    // Two result rows were written while the salon's count was saved as 0, so the settled start
    // must store 2.
    EXPECT_EQ(saved.AsInt(FieldName::MemCnt), 2);
    Table savedMembers("Members");
    savedMembers.Load(TablePath(ctx, TableId::Members));
    ASSERT_TRUE(savedMembers.Locate({{FieldName::MemberID, member}}));
    EXPECT_EQ(savedMembers.AsInt(FieldName::SalonAcc), 9);
    Table savedRows("SalonMembers");
    savedRows.Load(TablePath(ctx, TableId::SalonMembers));
    for (savedRows.First(); !savedRows.Eof(); savedRows.Next()) {
        // Every row's copied member and salon names must now match the member and salon tables.
        EXPECT_EQ(savedRows.AsString(FieldName::MemName), "Smith, John");
        EXPECT_EQ(savedRows.AsString(FieldName::SalName), "Paris");
    }
}

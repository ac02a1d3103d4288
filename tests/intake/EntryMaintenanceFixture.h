/*
 * Test fixture for entry maintenance that builds a club with every table, default awards, one
 * category and two members. It creates the category's folder on disk and selects a month through
 * the entry date filter. Tests then add entries with Add, cameras with Camera, write everything
 * with SaveAll, and read back what the files hold through OnDisk, StoredMember and Current, so
 * in-memory state can be compared with saved state.
 */
#pragma once

#include "AddEntriesFixture.h"

#include "core/CompetitionMonth.h"
#include "core/CreateTables.h"
#include "core/ListFilters.h"
#include "core/TablePaths.h"
#include "db/TableWalk.h"
#include "scoring/AwardDefaults.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

// A club with every table, the default awards, members Smith John (rating 5) and Lee Ann (rating 3) and
// March 2026 selected; entries are added by each test, each a real JPEG in the work folder, optionally
// with a camera in its EXIF.
struct MaintenanceClub {
    // ctx binds to the context owned by app, which works because app is declared before ctx and so
    // is constructed first.
    MaintenanceClub() : ctx(*app.ctx) {
        for (TableId id : kAllTables)
            EXPECT_TRUE(CreateTableDS(ctx, id));
        ctx.awards.AwardStrings = DefaultAwardStrings();
        // Award ranges are filled for ratings 1 through 6, which covers both members' ratings.
        for (int r = 1; r <= 6; ++r)
            ctx.awards.AwardRanges[r] = DefaultAwardRange(r);
        ClubSeed seed(ctx);
        seed.Category({.name = "Open", .ind = "o"});
        smith =
            seed.Member({.last = "Smith", .first = "John", .rating = "5", .lastEntry = QDate(2026, 3, 1)});
        lee = seed.Member({.last = "Lee", .first = "Ann", .rating = "3", .lastEntry = QDate(2026, 3, 1)});
        folder = app.Path("Categories/Open/");
        QDir().mkpath(folder);
        Select(QDate(2026, 3, 1));
    }

    // The month is stored in the filter state first and then applied to the entries table.
    void Select(const QDate& month) {
        ctx.state.entryFilter.month = month;
        ApplyEntryDateFilter(ctx);
    }

    qint64 Add(qint64 member, const QString& file, const QDate& month = QDate(2026, 3, 1),
               const char* make = nullptr, const char* model = nullptr,
               std::optional<int> mark = std::nullopt) {
        qint64 id = 0;
        {
            // The walk is scoped to this block, so it ends before the EXIF write and the return.
            TableWalk walk(ctx.db.entries);
            // A mark also sets the award to Silver, and each added entry takes the next counter
            // value for its JPEG, 1 for the first.
            id = SeedEntry(ctx.db.entries, {.member = member,
                                            .file = file,
                                            .month = month,
                                            .title = "Photo " + file,
                                            .dir = folder,
                                            .mark = mark,
                                            .award = mark ? "Silver" : QString(),
                                            .jpeg = int(++added)});
        }
        // Camera EXIF data is written into the file in the category folder only when a make or a
        // model is given.
        if (make || model)
            intake_test::WriteCamera(folder + file, make, model);
        return id;
    }

    // Appends one camera row for a member, with a usage count, and posts it.
    void Camera(qint64 member, const QString& make, const QString& model, int used) {
        Table& c = ctx.db.cameras;
        c.Append();
        c.SetValue("MemberID", member);
        c.SetValue("Make", make);
        c.SetValue("Model", model);
        c.SetValue("UsedCnt", used);
        c.Post();
    }

    void SaveAll() { ClubSeed(ctx).Save(); }

    // A table as its file holds it.
    std::unique_ptr<Table> OnDisk(TableId id) {
        auto t = std::make_unique<Table>(ctx.db.Get(id).Name());
        t->Load(TablePath(ctx, id));
        return t;
    }
    // Reads one member field from the saved file and returns an empty Value when no row has that
    // ID.
    Value StoredMember(qint64 id, const QString& field) {
        auto t = OnDisk(TableId::Members);
        t->SetFilter(Predicate::Eq("MemberID", id));
        return t->IsEmpty() ? Value() : t->GetValue(field);
    }
    // Any filter on entries is cleared and the month filter is reapplied before locating, so the
    // result says whether the entry falls in the selected month.
    bool Current(qint64 entryId) {
        ctx.db.entries.ClearFilter();
        Select(ctx.state.entryFilter.month);
        return ctx.db.entries.Locate({{"EntryID", entryId}});
    }

    TestApp app;
    AppContext& ctx;
    qint64 smith = 0;
    qint64 lee = 0;
    QString folder;
    // Count of entries added so far, which feeds each entry's jpeg value.
    qint64 added = 0;
};

/*
 * Checks that destroying a main window whose table-loading start-up never completed still writes a
 * backup of its tables. The test creates and saves two tables and builds the window, which makes
 * one backup folder. It then fixes the clock and resets the window, and expects a second folder,
 * named from the fixed time, that holds both table files.
 */
#include "core/CreateTables.h"
#include "core/DatabaseBackup.h"
#include "core/TablePaths.h"
#include "support/TempWorkFolder.h"
#include "ui/main/TfrmMain.h"

#include <QDir>
#include <gtest/gtest.h>

#include <memory>

TEST(Shutdown, AWindowWhoseStartUpFailedStillBacksUpItsTables) {
    TestApp app;
    for (TableId id : {TableId::Members, TableId::Entries}) {
        ASSERT_TRUE(CreateTableDS(*app.ctx, id));
        app.ctx->db.Get(id).Save(TablePath(*app.ctx, id));
    }
    const auto folders = [&] {
        return QDir(BackupsRoot(*app.ctx)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    };
    auto main = std::make_unique<TfrmMain>(*app.ctx, nullptr);
    ASSERT_EQ(folders().size(), 1); // the start-up backup
    // The table-loading part of the start-up never completed.
    ASSERT_FALSE(app.ctx->state.startupComplete);
    // Fixing the clock makes the backup folder name predictable: 15 March 2026 at 22:00:00 gives
    // the name checked below.
    app.ctx->clock.Fix(QDateTime(QDate(2026, 3, 15), QTime(22, 0, 0)));
    main.reset();
    ASSERT_EQ(folders().size(), 2);
    EXPECT_EQ(folders().last(), QStringLiteral("2026-03-15  22-00-00"));
    EXPECT_EQ(QDir(BackupsRoot(*app.ctx) + QStringLiteral("/") + folders().last())
                  .entryList({QStringLiteral("*.cds")}, QDir::Files),
              (QStringList{QStringLiteral("db_entries.cds"), QStringLiteral("db_members.cds")}));
}

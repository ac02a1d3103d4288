/*
 * Tests overlays drawn by the full-screen viewer: a group banner that hides itself after a time
 * and hands over to the first entry, a banner raised by the pause key that waits, and a test
 * pattern over the blank screen. ScreenApp seeds two entries for the filtered month, attaches the
 * window to SmallHost, whose one display is 800x600, and sizes the window to match so every grab
 * is 800x600.
 */
#include "ui/viewer/ScreenOverlays.h"
#include "core/CreateTables.h"
#include "core/ListFilters.h"
#include "core/TablePaths.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"
#include "ui/viewer/TfrmFullScreen.h"
#include "ui/viewer/TfrmScore.h"
#include "viewer/FullScreenViewer.h"
#include "viewer/ViewerHost.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
struct SmallHost : ViewerHost {
    // A single display the same size as the window the fixture makes.
    QList<QRect> Displays() const override { return {QRect(0, 0, 800, 600)}; }
};

// The viewer window over a March of two entries with real pictures.
struct ScreenApp : TestApp {
    ScreenApp() {
        for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories})
            EXPECT_TRUE(CreateTableDS(*ctx, id));
        for (const char* name : {"a.jpg", "b.jpg"})
            SeedEntry(ctx->db.entries,
                      {.file = name, .title = "T", .dir = Path(""), .jpeg = 0, .jpegSize = {40, 30}});
        ctx->db.entries.Save(TablePath(*ctx, TableId::Entries));
        ctx->state.entryFilter.month = QDate(2026, 3, 1);
        ApplyEntryDateFilter(*ctx);
        screen = std::make_unique<TfrmFullScreen>(*ctx);
        screen->Attach(host);
        screen->resize(800, 600);
    }
    FullScreenViewer& Viewer() { return *screen->Viewer(); }
    SmallHost host;
    std::unique_ptr<TfrmFullScreen> screen;
};

TEST(ScreenOverlays, GroupBannerClosesByItselfAfterItsTimeAndTheEntryFollows) {
    ScreenApp app;
    app.ctx->settings.DisplayGroupBanner = true;
    QElapsedTimer clock;
    clock.start();
    app.Viewer().ViewEntries();
    ASSERT_TRUE(app.Viewer().State().BannerVisible);
    EXPECT_FALSE(app.screen->Overlays().BannerPage().isNull());
    EXPECT_EQ(app.Viewer().State().EntryOnScreen, 0);

    // The loop ends when poll, every 10 ms, sees the banner gone, or when guard fires after 10 s,
    // so a banner that never closes fails the checks instead of hanging the test.
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!app.Viewer().State().BannerVisible)
            loop.quit();
    });
    guard.start(10000);
    poll.start(10);
    loop.exec();
    EXPECT_FALSE(app.Viewer().State().BannerVisible);
    // The clock started before ViewEntries, so at least 1995 ms must pass before the banner hides.
    EXPECT_GE(clock.elapsed(), 1995) << "not before its time";
    EXPECT_NE(app.Viewer().State().EntryOnScreen, 0) << "the first entry follows the banner";
    EXPECT_TRUE(app.screen->Overlays().BannerPage().isNull());
}

TEST(ScreenOverlays, CategoryBannerWaitsForAKey) {
    ScreenApp app;
    app.ctx->settings.DisplayGroupBanner = true;
    app.Viewer().ViewEntries();
    app.Viewer().PauseKey();
    ASSERT_TRUE(app.Viewer().State().BannerVisible);
    EXPECT_FALSE(app.screen->Overlays().BannerTimer().isActive()) << "the pause waits until dismissed";
}

TEST(ScreenOverlays, TestPatternCoversTheWindowUntilTheBlankScreenIsLeft) {
    ScreenApp app;
    app.Viewer().BlankScreenMode();
    app.screen->ShowTestPattern(true);
    // With the blank screen on, pixel (0, 0) lies on a black guide line and (1, 1) in the white
    // fill; after RestoreNormalMode, (1, 1) is black again.
    QImage shown = app.screen->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(800, 600));
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::white)) << "white fill between the guide lines";
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::black)) << "guide line at inset 0";
    app.Viewer().RestoreNormalMode();
    shown = app.screen->grab().toImage();
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::black)) << "gone with the blank screen";
}
} // namespace

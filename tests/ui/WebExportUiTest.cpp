/*
 * Tests the watermark picture box on the settings page and the Web Export button on the main
 * window. On a failed load at page construction the watermark test expects only a log entry, while
 * a failed Browse both logs and shows a message. Before trying a new file, Browse empties the held
 * watermark. The export test saves a seeded club's tables, attaches the main window's tables as
 * start-up would, clicks the button and checks the finished message, the zip's entry count, the
 * grid count and that the selected record is unchanged.
 */
#include "core/SettingsFile.h"
#include "ui/main/EntriesPage.h"
#include "ui/main/TfrmMain.h"
#include "ui/settings/AppSettingsPage.h"
#include "ui/settings/SettingsWidgets.h"
#include "webexport/WebExportClub.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace webexport_test;

namespace {

// Reads the error log file that the tests expect to be written for the current day under the work
// folder.
QString TodayLog(const TestApp& app) {
    return QString::fromUtf8(ReadFile(app.Path("Error Logs/2026-03-15.txt")));
}

TEST(WebExportUi, WatermarkBoxLoadsAtStartAndFromBrowse) {
    TestApp app;
    // A .png name with text inside, so any attempt to load it as a picture fails.
    WriteFile(app.Path("broken.png"), "no picture");
    QImage mark(40, 20, QImage::Format_RGB888);
    mark.fill(QColor(200, 30, 30));
    ASSERT_TRUE(mark.save(app.Path("mark.png")));
    // The setting points at the broken file before the page is built, so the page's own start-up
    // load is the one that fails.
    app.ctx->settings.WatermarkFilename = app.Path("broken.png");

    AppSettingsPage page(*app.ctx);
    EXPECT_TRUE(app.ctx->state.watermark.isNull());
    EXPECT_TRUE(TodayLog(app).contains(" - LoadWatermark - Error: ")) << TodayLog(app).toStdString();
    EXPECT_TRUE(app.ui.Messages().isEmpty()) << "start-up only logs";

    // Choose queues the path that the next file dialog returns.
    app.ui.Choose(app.Path("mark.png"));
    page.btnBrowseWatermarkClick();
    EXPECT_EQ(app.ui.lastFileChoice.filter, kWatermarkFilter);
    // The browse dialog must use the watermark filter and open in the work folder.
    EXPECT_EQ(app.ui.lastFileChoice.initialFolder, app.ctx->workFolder);
    EXPECT_EQ(app.ctx->state.watermark, mark);
    EXPECT_FALSE(page.imgWatermark->pixmap().isNull());
    EXPECT_EQ(page.pthWatermark->Path(), app.Path("mark.png"));

    app.ui.Choose(app.Path("broken.png"));
    page.btnBrowseWatermarkClick();
    EXPECT_TRUE(app.ui.LastMessage().startsWith("Unable to load file - Error: "))
        << app.ui.LastMessage().toStdString();
    EXPECT_TRUE(TodayLog(app).contains(" - btnBrowseWatermarkClick - Unable to load file - Error: "));
    // The earlier good watermark is gone after a failed browse, because the box is cleared before
    // the load is tried.
    EXPECT_TRUE(app.ctx->state.watermark.isNull()) << "the box was emptied first";
    EXPECT_TRUE(page.imgWatermark->pixmap().isNull());
}

TEST(WebExportUi, ButtonMakesThePackageAndKeepsTheSelectedEntry) {
    WebExportClub club;
    club.AddWinners();
    club.AddEntry(club.ann, "Open", "o2-abbot ann-Dusk.jpg", "Dusk", {640, 480});
    AppContext& ctx = *club.app.ctx;
    for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories,
                       TableId::Cameras, TableId::Salons, TableId::SalonMembers})
        ctx.db.Get(id).Save(TablePath(ctx, id));
    ctx.state.entryFilter.month = QDate(2026, 3, 1);
    TfrmMain main(ctx, nullptr);
    main.entriesPage()->AttachTables();
    main.centralWidget()->setEnabled(true);
    // Moves off the first record so the test can tell whether the export puts the selection back.
    ctx.db.entries.MoveTo(2);
    const QString selected = ctx.db.entries.AsString("FileName");

    auto* button = main.findChild<QPushButton*>("btnWebExport");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().remove(QLatin1Char('&')), "Web Export");
    EXPECT_EQ(button->toolTip(),
              "Resize, Apply Watermark and ZIP Entries - Ready to be uploaded to website.");
    // The package path is queued as the answer to the file dialog the export opens.
    club.app.ui.Choose(club.Package());
    button->click();

    EXPECT_EQ(club.app.ui.LastMessage(), kWebExportDoneText);
    EXPECT_EQ(ReadZip(club.Package()).names.size(), 4);
    EXPECT_EQ(main.entriesPage()->findChild<QLabel*>("lblEntryCount")->text(), "Count: 4");
    EXPECT_EQ(ctx.db.entries.AsString("FileName"), selected);
}

} // namespace

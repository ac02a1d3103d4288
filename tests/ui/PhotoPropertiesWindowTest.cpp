/*
 * Checks the photo properties window over the full-screen viewer: how Fill sizes its list to the
 * rows and to the viewer's size, how P opens it and Escape, P or a double-click close it while the
 * viewer's PropertiesShowing flag follows, that a missing picture opens nothing, and how the
 * additional-images box marks the title settings. ViewerWithPhoto seeds one entry whose file
 * carries a camera EXIF block and builds the main window, viewer and panel around it. Key delivers
 * presses synchronously, so each check sees the result at once.
 */
#include "ui/viewer/TfrmProperties.h"

#include "core/CreateTables.h"
#include "core/ListFilters.h"
#include "core/TablePaths.h"
#include "metadata/ExifFixtures.h"
#include "support/TempWorkFolder.h"
#include "ui/main/AdditionalImagesBox.h"
#include "ui/main/EntriesPage.h"
#include "ui/main/TfrmMain.h"
#include "ui/main/ViewingPanel.h"
#include "ui/settings/AppSettingsPage.h"
#include "ui/viewer/TfrmFullScreen.h"
#include "viewer/FullScreenViewer.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace exif_test;

namespace {
void Key(QWidget* to, int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(to, &e);
}

// Returns a "General" heading row, then n-1 indented rows, then always a long "File Location" row:
// Rows(8) gives 9 rows, the count the height check uses, and Rows(1).last() is just that location
// row.
QList<PropertyRow> Rows(int n) {
    QList<PropertyRow> rows{{"General", "", true}};
    for (int i = 1; i < n; ++i)
        rows.append(PropertyRow{QStringLiteral("   Row %1").arg(i), QStringLiteral("value %1").arg(i)});
    rows.append(
        PropertyRow{"   File Location", "/a/rather/long/folder/of/the/club/competitions/2026/March/"});
    return rows;
}

TEST(PhotoPropertiesWindow, SizedToItsRowsWithinTheViewer) {
    TestApp app;
    TfrmProperties window(*app.ctx);
    window.Fill(Rows(8), QSize(1920, 1080));
    QTreeWidget* list = window.lsvStandard;
    // The value column must hold the whole location path plus 16 pixels of room.
    const int location = QFontMetrics(list->font()).horizontalAdvance(Rows(1).last().value) + 16;
    EXPECT_GE(list->columnWidth(0), 135);
    EXPECT_GE(list->columnWidth(1), location);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        EXPECT_LE(QFontMetrics(item->font(0)).horizontalAdvance(item->text(0)), list->columnWidth(0))
            << "no caption is cut: " << item->text(0).toStdString();
    }
    // Nine rows in a 1920x1080 viewer all fit, so there is no scrollbar and the list, inside its
    // frame, is at least the header plus nine row heights tall.
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << "every row shows";
    EXPECT_GE(list->height() - 2 * list->frameWidth(),
              list->header()->sizeHint().height() + 9 * list->sizeHintForRow(0));
    EXPECT_EQ(window.width(), list->width() + 16);

    // Two hundred and one rows in an 800x600 viewer cannot fit: the list is capped at 600 - 150 -
    // 15 = 435 pixels inside the frame and scrolls.
    window.Fill(Rows(200), QSize(800, 600));
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(list->height() - 2 * list->frameWidth(), 600 - 150 - 15) << "scrolls where the viewer ends";
}

// The main window and the viewer over one scored entry whose picture carries a camera's EXIF block.
struct ViewerWithPhoto : TestApp {
    ViewerWithPhoto() {
        for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories,
                           TableId::Cameras, TableId::Salons, TableId::SalonMembers})
            EXPECT_TRUE(CreateTableDS(*ctx, id));
        WriteCameraPhoto(Path("kruger.jpg"));
        Table& e = ctx->db.entries;
        // Append, the field values and Post make one row; Save then writes it to the entries file
        // before the windows are built.
        e.Append();
        e.SetValue("MemberID", 1);
        e.SetValue("CompDate", QDate(2026, 3, 1));
        e.SetValue("FileName", "kruger.jpg");
        e.SetValue("DirLocation", Path(""));
        e.SetValue("Title", "Kruger");
        e.SetValue("Category", "Open");
        e.Post();
        e.Save(TablePath(*ctx, TableId::Entries));
        ctx->state.entryFilter.month = QDate(2026, 3, 1);
        ctx->settings.DisplayGroupBanner = false;
        main = std::make_unique<TfrmMain>(*ctx, nullptr);
        main->entriesPage()->AttachTables();
        main->centralWidget()->setEnabled(true);
        screen = std::make_unique<TfrmFullScreen>(*ctx);
        panel = AddViewingPanel(*ctx, *main, *screen);
        ApplyEntryDateFilter(*ctx);
    }
    // Found by object name among the viewer window's children; null if there is no such child.
    TfrmProperties* Window() const { return screen->findChild<TfrmProperties*>("frmProperties"); }

    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<TfrmFullScreen> screen;
    ViewingPanel* panel = nullptr;
};

TEST(PhotoPropertiesWindow, PKeyOpensItOverTheViewerAndEscapePOrDoubleClickCloseIt) {
    ViewerWithPhoto app;
    app.panel->btnViewEntries->click();
    ASSERT_TRUE(app.screen->isVisible());
    TfrmProperties* window = app.Window();
    ASSERT_NE(window, nullptr);
    const FullScreenViewer& viewer = *app.screen->Viewer();

    // open is reused three times; its ASSERT_TRUE returns only from the lambda, so a failed open
    // is reported but the test body goes on.
    const auto open = [&] {
        Key(app.screen.get(), Qt::Key_P);
        ASSERT_TRUE(window->isVisible());
        EXPECT_TRUE(viewer.State().PropertiesShowing);
    };
    open();
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Centred on the viewer to within 2 pixels of Manhattan distance; the "GPS Sub-IFD" row comes
    // from the camera EXIF written by the fixture.
    EXPECT_LE((window->geometry().center() - app.screen->geometry().center()).manhattanLength(), 2);
    EXPECT_FALSE(window->lsvStandard->findItems("GPS Sub-IFD", Qt::MatchExactly).isEmpty());

    Key(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(viewer.State().PropertiesShowing);
    EXPECT_TRUE(app.screen->isVisible()) << "Escape closes the window, not the viewer";

    open();
    Key(window, Qt::Key_P);
    EXPECT_FALSE(window->isVisible());

    open();
    // The double-click goes to the list's viewport at (5, 5), where the list draws its rows, and
    // must both hide the window and clear the flag.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(window->lsvStandard->viewport(), &dbl);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(viewer.State().PropertiesShowing);
}

TEST(PhotoPropertiesWindow, MissingFileOpensNothing) {
    ViewerWithPhoto app;
    app.panel->btnViewEntries->click();
    // The picture is removed after the viewer opened, so the file is gone only when P asks for its
    // properties.
    QFile::remove(app.Path("kruger.jpg"));
    Key(app.screen.get(), Qt::Key_P);
    EXPECT_FALSE(app.Window()->isVisible());
    EXPECT_FALSE(app.screen->Viewer()->State().PropertiesShowing);
}

TEST(PhotoPropertiesWindow, AdditionalImagesBoxMarksTheTitleSettingsWhileShown) {
    ViewerWithPhoto app;
    auto* box = app.main->findChild<AdditionalImagesBox*>("chkAdditionalImages");
    ASSERT_NE(box, nullptr);
    QDir().mkpath(app.Path("talk"));
    WritePlainJpeg(app.Path("talk/Sunset.JPEG"));
    // The box click asks for a folder; Choose supplies the talk folder, which holds one plain
    // JPEG.
    app.ui.Choose(app.Path("talk"));
    box->click();
    ASSERT_TRUE(box->isChecked());
    AppSettingsPage* settings = app.main->appSettingsPage();
    EXPECT_TRUE(settings->chkTitlesWhenViewing->styleSheet().contains("red"));
    EXPECT_TRUE(settings->btnSaveSettings->toolTip().contains("\"Additional Images\" are viewed."));
    // The entry count reads 1 whether the extra images are shown or not, and after unticking the
    // current entry is the seeded picture again.
    EXPECT_EQ(app.main->entriesPage()->findChild<QLabel*>("lblEntryCount")->text(), "Count: 1");

    box->click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(settings->chkTitlesWhenViewing->styleSheet().isEmpty());
    EXPECT_EQ(app.main->entriesPage()->findChild<QLabel*>("lblEntryCount")->text(), "Count: 1");
    EXPECT_EQ(app.ctx->db.entries.AsString("FileName"), "kruger.jpg");

    box->click(); // cancelled: the box unticks itself
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(app.ctx->state.entryFilter.additionalImagesShown);
}
} // namespace

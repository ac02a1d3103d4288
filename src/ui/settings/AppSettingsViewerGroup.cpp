/*
 * Builds the viewer and start-up group of the application settings page as one column of seven
 * check boxes, and ties each box to one boolean field of Settings. BuildViewerGroup creates the
 * widgets and stores them in the page's members. BindViewerGroup then registers those members with
 * the page's bindings, so it must run after BuildViewerGroup has created them.
 */
#include "ui/settings/AppSettingsPage.h"
#include "ui/settings/SettingsPageParts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace SettingsPageParts;

// The "Viewer and Start-up" group: fitting pictures to the display, painting and the start-up checks.
QGroupBox* AppSettingsPage::BuildViewerGroup() {
    auto* grpViewer = new QGroupBox(QStringLiteral("Viewer and Start-up"));
    // vw is the layout that the boxes are added to below, and their order in the loop is their
    // order on screen.
    auto* vw = Group(grpViewer);
    chkResizeLargeImages =
        Check("chkResizeLargeImages", QStringLiteral("Shrink images larger than the display"));
    chkResizeSmallImages =
        Check("chkResizeSmallImages", QStringLiteral("Enlarge images smaller than the display"));
    chkHideTaskbar = Check("chkHideTaskbar", QStringLiteral("Hide the Taskbar while viewing (show a clock)"));
    chkDoubleBuffer = Check("chkDoubleBuffer", QStringLiteral("Double-buffered painting"));
    chkPanelsFullRepaint =
        Check("chkPanelsFullRepaint", QStringLiteral("Full repaint of title, score and thumbnail panels"));
    chkAutoCheckForUpdates =
        Check("chkAutoCheckForUpdates", QStringLiteral("Check for updates after start-up"));
    chkCheckEntriesAtStartup =
        Check("chkCheckEntriesAtStartup", QStringLiteral("Check that all Entries exist at start-up"));
    for (QCheckBox* box : {chkResizeLargeImages, chkResizeSmallImages, chkHideTaskbar, chkDoubleBuffer,
                           chkPanelsFullRepaint, chkAutoCheckForUpdates, chkCheckEntriesAtStartup})
        vw->addWidget(box);
    return grpViewer;
}

// Pairs each check box with its Settings field; filling the boxes and reading them back is left to
// bindings_.
void AppSettingsPage::BindViewerGroup() {
    auto& b = bindings_;
    b.Check(chkResizeLargeImages, &Settings::ResizeLargeImages);
    b.Check(chkResizeSmallImages, &Settings::ResizeSmallImages);
    b.Check(chkHideTaskbar, &Settings::HideTaskbar);
    b.Check(chkDoubleBuffer, &Settings::DoubleBuffer);
    b.Check(chkPanelsFullRepaint, &Settings::PanelsFullRepaint);
    b.Check(chkAutoCheckForUpdates, &Settings::AutoCheckForUpdates);
    b.Check(chkCheckEntriesAtStartup, &Settings::CheckEntriesAtStartup);
}

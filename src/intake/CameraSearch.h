#pragma once

#include <QStringList>

class AppContext;

struct CameraSearchResult {
    bool ran = false;     // false when the user said No
    int entries = 0;      // entries looked at
    QStringList problems; // "• File: ..." and "• MemberID: ..." lines
    bool saved = true;
};

// "Search for Cameras" (btnSearchCamerasClick): after the confirmation question, empties the cameras table
// and rebuilds it from the camera tags of every entry's image, setting each entry's CamMake and CamModel
// ("Unknown" for an image without camera tags); missing files and members are listed in the report box.
CameraSearchResult SearchForCameras(AppContext& ctx);

// The same rebuild without the question and the report, after an upgrade of the tables at start-up: the
// status line (the splash) shows how far it has come.
CameraSearchResult RebuildCameraCatalogue(AppContext& ctx);

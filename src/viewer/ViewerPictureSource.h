#pragma once

#include "viewer/PictureWindow.h"

// The viewer's pictures: prepared by the picture module for the image area with the resize settings.
QImage PrepareViewerPicture(const QString& file, const PictureGeometry& geometry);

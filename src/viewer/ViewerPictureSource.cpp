/*
 * Prepares a viewer picture through PreparePicture and returns only the resulting image.
 */
#include "viewer/ViewerPictureSource.h"

#include "pictures/PreparePicture.h"

QImage PrepareViewerPicture(const QString& file, const PictureGeometry& geometry) {
    return PreparePicture(file, geometry.area, {geometry.resizeLarge, geometry.resizeSmall}).image;
}

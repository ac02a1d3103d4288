/*
 * Sizes a picture for an image area. FittedSize keeps the aspect ratio, PictureNeedsResize applies
 * the rules, and PreparedPictureSize combines them.
 */
#include "pictures/PictureFit.h"

QSize FittedSize(QSize picture, QSize area) {
    const qint64 w = picture.width();
    const qint64 h = picture.height();
    const qint64 areaW = area.width();
    const qint64 areaH = area.height();
    if (w <= 0 || h <= 0)
        return {0, 0};
    // Aspect ratios are compared by cross-multiplying in 64 bits. For 4000 x 3000 in 800 x 800,
    // 3,200,000 < 2,400,000 is false, so the width fills and the result is 800 x 600.
    if (w * areaH < h * areaW)
        return {int(w * areaH / h), int(areaH)};
    return {int(areaW), int(h * areaW / w)};
}

bool PictureNeedsResize(QSize picture, QSize area, PictureResizeRules rules) {
    const bool larger = picture.width() > area.width() || picture.height() > area.height();
    // A picture equal to the area on one side is neither larger nor smaller, so it stays as it is.
    const bool smaller = picture.width() < area.width() && picture.height() < area.height();
    return (rules.resizeLargeImages && larger) || (rules.resizeSmallImages && smaller);
}

QSize PreparedPictureSize(QSize picture, QSize area, PictureResizeRules rules) {
    if (!PictureNeedsResize(picture, area, rules))
        return picture;
    const QSize fitted = FittedSize(picture, area);
    if (fitted.width() < 1 || fitted.height() < 1)
        return picture;
    return fitted;
}

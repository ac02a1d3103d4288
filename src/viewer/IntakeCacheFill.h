#pragma once

#include "viewer/PictureWindow.h"

#include <QStringList>

class AppContext;
class Table;
class ThumbCacheFill;

// The pictures of the entries the view shows, in view order.
QStringList EntryPicturePaths(const Table& entries);

// What pictures are cached for: the display the viewer last showed pictures on (1920 x 1080 before it
// ever has) under the resize settings.
PictureGeometry CachedDisplayGeometry(const AppContext& ctx);

// After an intake: the thumbnails of `paths`, then their pictures for the viewer's display, into the work
// folder's caches through `fill` (which must fill the work folder's thumbnail cache).
void FillIntakeCaches(ThumbCacheFill& fill, const AppContext& ctx, const QStringList& paths);

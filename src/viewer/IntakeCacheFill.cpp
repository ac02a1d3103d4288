/*
 * Gathers the entries' picture paths and the display geometry the viewer last used, so that after
 * an intake a fill object can queue the thumbnails and then the display-sized pictures into the
 * work folder's caches.
 */
#include "viewer/IntakeCacheFill.h"

#include "core/AppContext.h"
#include "db/FieldNames.h"
#include "db/Table.h"
#include "viewer/DisplayCache.h"
#include "viewer/ThumbCacheFill.h"

namespace {
// The viewer's own size before it knows the display.
const QSize kDefaultArea(1920, 1080);
} // namespace

QStringList EntryPicturePaths(const Table& entries) {
    QStringList paths;
    if (!entries.IsDefined())
        return paths;
    // Directory and file name are joined before trimming, so a row with no picture still adds an
    // empty path instead of being skipped.
    for (int row = 0; row < entries.RecordCount(); ++row)
        paths << (entries.GetValue(row, FieldName::DirLocation).AsString() +
                  entries.GetValue(row, FieldName::FileName).AsString())
                     .trimmed();
    return paths;
}

PictureGeometry CachedDisplayGeometry(const AppContext& ctx) {
    const QSize last = DisplayCache(DisplayCacheFolder(ctx.workFolder)).LastDisplayArea();
    return {last.isEmpty() ? kDefaultArea : last, ctx.settings.ResizeLargeImages,
            ctx.settings.ResizeSmallImages};
}

void FillIntakeCaches(ThumbCacheFill& fill, const AppContext& ctx, const QStringList& paths) {
    fill.Add(paths);
    fill.AddDisplay(paths, DisplayCache(DisplayCacheFolder(ctx.workFolder)), CachedDisplayGeometry(ctx));
}

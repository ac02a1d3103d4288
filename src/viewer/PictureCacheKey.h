#pragma once

#include <QString>

// The name under which the caches keep copies of the picture at `path`: a hash of its absolute path, size,
// modification time (to the nanosecond where the file system keeps it) and inode, so that a picture
// replaced, even within the same second, gets new copies. Empty when the file cannot be found.
QString PictureCacheKey(const QString& path);

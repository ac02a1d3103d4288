#pragma once

#include <QString>

class QImage;

// Writes a PNG to a temporary file beside `path` that replaces it only once it is complete and flushed, so a
// full disk or a kill leaves the old file as it was. The file is for looking at, so the fastest compression
// serves. False with `error` set on failure.
bool WritePngFile(const QImage& image, const QString& path, QString* error);

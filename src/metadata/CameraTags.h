#pragma once

#include <QString>

// The camera make (EXIF tag 271) and model (272) of an image file, trimmed; both empty when the file has
// none or cannot be read (`ok` false and `error` set in the latter case).
struct CameraTags {
    QString make;
    QString model;
    bool ok = false;
    QString error;
};
CameraTags ReadCameraTags(const QString& path);

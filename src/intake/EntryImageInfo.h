#pragma once

#include <QString>

// What intake reads from an entry's JPEG file.

// Whether the file is a JPEG whose header reads and whose coded data runs complete to its end marker: a
// truncated or mislabelled file is caught before anything of the folder is moved. On failure `error` says
// why, in the codec's words.
bool IsReadableJpeg(const QString& path, QString* error = nullptr);

// The image's width and height in pixels from the JPEG header; when either reads as 0 the file is decoded
// at full size and the decoded dimensions are used. `ok` is false when neither works.
struct ImageDimensions {
    int width = 0;
    int height = 0;
    bool ok = false;
    QString error;
};
ImageDimensions ReadEntryDimensions(const QString& path);

// A file size in whole kilobytes, rounded to the nearest with halves to even (1536 and 2560 bytes give 2).
qint64 SizeInKilobytes(qint64 bytes);

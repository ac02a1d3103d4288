#pragma once

#include <QByteArray>
#include <QString>

// The raw EXIF block of a JPEG file and a walk over its three directories that finds what a reader
// silently skips: offsets outside the block or in loops, entry counts past its end, entries with an
// unknown type or with data outside the block. The walk reads only inside the block and visits each
// directory at most once, so no block, however hostile, makes it run away.

struct JpegExifBlock {
    bool jpeg = false;  // the file starts as a JPEG does
    bool found = false; // it has an "Exif" APP1 segment before the picture data
    QByteArray tiff;    // that segment's TIFF structure (header, directories, values)
    QString error;      // the file could not be read
};
// Reads the file's segments up to the start of the picture data, never the whole file.
JpegExifBlock ReadJpegExifBlock(const QString& path);

struct ExifStructureCheck {
    int mainErrors = 0; // ExifLoadError flags of each directory
    int exifErrors = 0;
    int gpsErrors = 0;
};
ExifStructureCheck CheckExifStructure(const QByteArray& tiff);

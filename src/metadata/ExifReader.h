#pragma once

#include "metadata/ExifContents.h"

#include <QString>

// Reads a JPEG file's EXIF block: the tag values through Exiv2, the load problems of each directory
// through the structure walk. A file that is no JPEG, or a JPEG without an EXIF block, gives
// `present` false. Raises std::exception when the file cannot be read or the reader gives up on the
// block.
ExifContents ReadExifContents(const QString& path);

// The same for an EXIF block's TIFF structure as found in the file.
ExifContents DecodeExifBlock(const QByteArray& tiff);

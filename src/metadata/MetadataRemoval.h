#pragma once

#include <QString>

// Metadata removal from a JPEG file, written back in place; the image data itself is never re-encoded.
// Each returns false and sets `error` (the library's message) when the file cannot be read or written;
// the file is then left as it was.

// The photographer's details: every EXIF tag of the undefined type (maker notes, user comment, ...), the
// rights notice, image description, artist and comment tags and the Windows title, comment, author,
// keywords and subject tags; the XMP packet and the IPTC block.
bool RemoveUserDetails(const QString& path, QString* error = nullptr);

// Everything: EXIF, IPTC, XMP and the JPEG comment. The colour profile stays, as it is part of how the
// picture looks rather than who took it.
bool RemoveAllMetaData(const QString& path, QString* error = nullptr);

#pragma once

#include <QString>

// File names of the additional-images set. Only the JPEG extensions ".jpg", ".jpeg" and ".jpe" (in any
// case, repeated as in "Beach.jpg.jpg") count as extensions: the dots of "2023.05.14 Kruger 01.jpg"
// belong to the name, and ".jp2" files are no JPEGs.

bool HasJpegExtension(const QString& name);

// The name without its trailing JPEG extensions, trimmed.
QString StripJpegExtensions(const QString& name);

// The name the file should carry: the stripped name + ".jpg", keeping the case of the name. The name
// itself when it differs from that only in letter case, when nothing would be left of it, or when it
// holds an apostrophe (such names are left as they are).
QString NormalisedImageName(const QString& name);

// The title of an image: the stripped name in lower case.
QString AdditionalImageTitle(const QString& name);

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Metadata removal from a JPEG file; the image data itself is never re-encoded. The cleaned picture is
// made in a temporary file beside it that then replaces it, so at every moment the file holds either the
// old or the cleaned picture, whole. Each returns false and sets `error` when the file cannot be read,
// cleaned or written; the file is then left as it was.

// The photographer's details: every EXIF tag of the undefined type (maker notes, user comment, ...), the
// rights notice, image description, artist and comment tags and the Windows title, comment, author,
// keywords and subject tags; the XMP packet and the IPTC block.
bool RemoveUserDetails(const QString& path, QString* error = nullptr);

// Everything: EXIF, IPTC, XMP and the JPEG comment. The colour profile stays, as it is part of how the
// picture looks rather than who took it.
bool RemoveAllMetaData(const QString& path, QString* error = nullptr);

// A copy of `source` at `copy` without any metadata, written the same way (`source` is not changed).
bool CopyWithoutMetadata(const QString& source, const QString& copy, QString* error = nullptr);

// The same on a picture held in memory: the cleaned bytes, or nullopt with `error` set.
std::optional<QByteArray> WithoutUserDetails(const QByteArray& jpeg, QString* error = nullptr);
std::optional<QByteArray> WithoutAnyMetadata(const QByteArray& jpeg, QString* error = nullptr);

// A picture file read whole (refusing sizes far beyond any photograph).
bool ReadImageFile(const QString& path, QByteArray& bytes, QString* error = nullptr);

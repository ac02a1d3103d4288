#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

// What a photo's EXIF block holds, as the properties list needs it: for the main directory, the EXIF
// sub-directory and the GPS sub-directory, how many tags were read, what went wrong while loading them,
// and each tag's stored value. A tag that is absent has no entry, so "missing" is never a value.

// Load problems of one directory.
enum ExifLoadError : int {
    ExifBadIfdOffset = 1,  // the directory's offset points outside the block (or back into a loop)
    ExifBadTagCount = 2,   // the entry count runs past the end of the block
    ExifBadTagHeaders = 4, // one or more entries have an unknown type or data outside the block
};

// One tag's value as stored. Integer and byte types give one number per component (denominator 1);
// rationals their numerators and denominators; ASCII and undefined types their bytes in `text`.
struct ExifValue {
    bool rational = false;
    QList<qint64> nums;
    QList<qint64> dens;
    QByteArray text;

    int Count() const { return int(nums.size()); }
    // Component `i` as an integer (the numerator of a rational); `fallback` when there is none.
    qint64 Int(int i = 0, qint64 fallback = 0) const { return i < nums.size() ? nums.at(i) : fallback; }
    qint64 Den(int i = 0) const { return i < dens.size() ? dens.at(i) : 1; }
};

struct ExifDirectory {
    int tagCount = 0;
    int loadErrors = 0; // ExifLoadError flags
    QHash<quint16, ExifValue> tags;

    const ExifValue* Tag(quint16 tag) const {
        const auto it = tags.constFind(tag);
        return it == tags.constEnd() ? nullptr : &it.value();
    }
    bool Shown() const { return tagCount > 0 || loadErrors != 0; }
};

struct ExifContents {
    bool present = false; // the file carries an EXIF block at all
    ExifDirectory main;
    ExifDirectory exif;
    ExifDirectory gps;
};

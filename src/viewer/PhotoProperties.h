#pragma once

#include "metadata/ExifContents.h"

#include <QList>
#include <QString>

#include <optional>

class AppContext;

// The photo properties list: a General group from the tables and, when the file carries EXIF data,
// groups for its main directory, EXIF sub-directory and GPS sub-directory, every value in words and units.

// A list row: a heading (caption alone), or three spaces + label and its value. Rows with an empty value
// are never made.
struct PropertyRow {
    QString caption;
    QString value;
    bool heading = false;
    friend bool operator==(const PropertyRow&, const PropertyRow&) = default;
};

// What the General group and the Dimensions row take from an entry.
struct PropertiesEntry {
    std::optional<qint64> mark; // entries stay anonymous until scored
    QString entrant;            // FirstName + " " + LastName; empty when the member is unknown
    QString title;
    QString judge;
    QString fileName;
    QString dirLocation;
    QString width;
    QString height;
};

QList<PropertyRow> GeneralPropertyRows(const PropertiesEntry& entry);
// "No Exif metadata found", or the three groups that have tags or load errors.
QList<PropertyRow> ExifPropertyRows(const ExifContents& exif, const PropertiesEntry& entry);

struct PhotoProperties {
    bool shown = false; // false: the file is missing or could not be read (logged): no window opens
    QList<PropertyRow> rows;
    QString error; // why the metadata could not be read
};

// The list for an entry and its picture file (by default the entry's own): nothing when the file does not
// exist; a failure while reading its metadata is logged as "ShowPhotoProperties - Error: " + message and
// nothing is shown.
PhotoProperties BuildPhotoProperties(AppContext& ctx, const PropertiesEntry& entry, QString file = {});
// The entry with this id, found in the whole entries table (the user's view is kept).
std::optional<PropertiesEntry> FindPropertiesEntry(AppContext& ctx, qint64 entryId);
// The list for the entry with this id.
PhotoProperties ShowPhotoProperties(AppContext& ctx, qint64 entryId);

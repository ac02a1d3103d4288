#pragma once

#include "db/Table.h"

#include <QList>
#include <QMap>
#include <QString>

class AppContext;

// Table files of the shapes earlier versions wrote: members without the fee fields, entries without the
// camera and judge fields, categories without MustScore, IncWebExp and Anonymous.
struct OldClubShape {
    QList<qint64> memberIds{3, 7, 12}; // members "M3", "M7", "M12" with these numbers
    bool oldMembers = true;
    bool oldEntries = true;
    bool oldCategories = true;
    // Rows left by deleted members: entries and salon results of members 1 and 5, which no longer exist.
    QList<qint64> deletedMemberIds{1, 5};
};

// Writes the seven tables at their paths: per member two entries ("m3_1.jpg", "m3_2.jpg") and a salon
// result (salon "S3"), per deleted member one entry ("gone1_1.jpg") and a salon result ("S1"), a camera
// row and a subject.
void WriteOldClub(const AppContext& ctx, const OldClubShape& shape = {});

// Who owns each row now, read from the files: entry file name (or salon name) -> the member's last name,
// "0" for MemberID 0 and "?" + number for a number no member has.
QMap<QString, QString> EntryOwners(const AppContext& ctx);
QMap<QString, QString> SalonOwners(const AppContext& ctx);
// What the owners must be: each member's rows on that member, the deleted members' rows on 0.
QMap<QString, QString> ExpectedEntryOwners(const OldClubShape& shape = {});
QMap<QString, QString> ExpectedSalonOwners(const OldClubShape& shape = {});

#pragma once

#include <QString>

class AppContext;

// A member's EntryName as entry filenames carry it: in lower case, last name, a space and first name
// (format 0) or first name, a space and last name (format 1); format 2 is free text and keeps `current`.
QString EntryNameFormat(int format, const QString& lastName, const QString& firstName,
                        const QString& current);

// After "EntryNameFormat" changed to 0 or 1: rebuilds every member's EntryName and saves the members,
// keeping the members' filter, order and current row. Free text (2) changes nothing. Returns false when
// it failed; the failure is logged ("btnSaveFormatClick - Error while reformatting Entrynames: ...").
bool RebuildMemberEntryNames(AppContext& ctx);

// How the entry-name box shows a name: in upper case when "AllowedEntryNameCase" allows upper case only,
// otherwise in lower case (the stored form).
QString EntryNameShown(const QString& entryName, int allowedEntryNameCase);

#pragma once

#include <QString>

class AppContext;

// A member's EntryName as entry filenames carry it: in lower case, last name, a space and first name
// (format 0) or first name, a space and last name (format 1); format 2 is free text and keeps `current`.
QString EntryNameFormat(int format, const QString& lastName, const QString& firstName, const QString& current);

// After "EntryNameFormat" changed to 0 or 1: rebuilds every member's EntryName, keeping the members'
// filter, order and current row. Returns false when it failed (reported and logged).
bool RebuildMemberEntryNames(AppContext& ctx);

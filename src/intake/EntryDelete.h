#pragma once

#include "intake/CameraCatalogue.h"

#include <functional>

class AppContext;

// Reads the normalised camera of an entry's image file; empty: ReadEntryCamera.
using EntryCameraReader = std::function<CameraName(const QString& path)>;

// "Delete" on the current entry. After "Confirm Delete" the row is deleted and the entries file saved; only
// then is the member's camera row counted down (or removed) and the member's LastEntry set to the entries
// left (a member without entries keeps it). Image files are never touched. True when the entry was deleted.
bool DeleteEntry(AppContext& ctx, const EntryCameraReader& readCamera = {});

// "Delete Entries": every entry of the month selected on the entries page, with the same camera counts
// and LastEntry rules; "Deleted entries for \"March 2026\"." at the end. Image files and folders stay.
bool DeleteMonthEntries(AppContext& ctx, const EntryCameraReader& readCamera = {});

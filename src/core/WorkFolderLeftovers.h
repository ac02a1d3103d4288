#pragma once

#include <QStringList>

class AppContext;

// Removes what writes cut short by a kill leave beside our files: the temporary file of a whole-file write
// ("Arvelle.ini.a1B2c3", "db_members.cds.a1B2c3") and the part-copy of a table file's backup
// ("db_salons.cds.20260301-101500.bak.part" with its journal). Only names built from our own files are
// touched. Returns the paths removed.
QStringList RemoveWorkFolderLeftovers(const AppContext& ctx);

#pragma once

#include <QDate>
#include <QString>

class AppContext;

// A work folder with no table file at all is a new club's first start: the program welcomes it rather
// than warning about missing tables. A folder that lost some of its tables still gets the warning.
bool HoldsNoTableFile(const AppContext& ctx);

// Whether `folder` holds a club: any of the seven table files under its default name, or a settings file.
bool HoldsClubFiles(const QString& folder);

// The demo month's own work folder beside the club's: the work folder's name + " Demo", so rehearsing
// never touches the club's tables. Ends with "/".
QString DemoWorkFolder(const QString& workFolder);

// The month the entries page opens on: the current competition month by the turn-day settings.
QDate EntriesPageMonth(const AppContext& ctx);

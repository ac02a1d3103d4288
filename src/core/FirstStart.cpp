/*
 * Helpers for starting on a work folder: telling a new club's empty folder from one that holds a
 * club, naming the demo folder, and choosing the month the entries page opens on.
 */
#include "core/FirstStart.h"

#include "core/AppContext.h"
#include "core/CompetitionMonth.h"
#include "core/TablePaths.h"
#include "core/WorkFolder.h"

#include <QDir>
#include <QFileInfo>

bool HoldsNoTableFile(const AppContext& ctx) {
    for (TableId id : kAllTables) {
        // A table counts as present under either its configured path or its default path.
        if (QFileInfo::exists(SettingTablePath(ctx, id)) || QFileInfo::exists(DefaultTablePath(ctx, id)))
            return false;
    }
    return true;
}

bool HoldsClubFiles(const QString& folder) {
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return false;
    if (QFileInfo::exists(dir.filePath(QStringLiteral("Arvelle.ini"))))
        return true;
    for (TableId id : kAllTables) {
        if (QFileInfo::exists(dir.filePath(TableFileName(id))))
            return true;
    }
    return false;
}

QString DemoWorkFolder(const QString& workFolder) {
    // cleanPath drops the trailing "/", so " Demo" joins the folder's own name: "/data/Club/"
    // gives "/data/Club Demo/".
    QString base = QDir::cleanPath(workFolder);
    return WithTrailingSlash(base + QStringLiteral(" Demo"));
}

QDate EntriesPageMonth(const AppContext& ctx) {
    return CurrentCompetitionMonth(ctx.clock.Today(), static_cast<TurnDayMode>(ctx.settings.TurnDay),
                                   ctx.settings.TurnDaySpecific);
}

#include "core/TablePaths.h"

#include "core/AppContext.h"
#include "core/WorkFolder.h"

#include <QFileInfo>

QString DefaultTablePath(const AppContext& ctx, TableId id) {
    return ctx.workFolder + TableFileName(id);
}

namespace {
const QString& PathSetting(const Settings& s, TableId id) {
    switch (id) {
    case TableId::Members:
        return s.DBMembersPath;
    case TableId::Entries:
        return s.DBEntriesPath;
    case TableId::Subjects:
        return s.DBSubjectsPath;
    case TableId::Categories:
        return s.DBCategoriesPath;
    case TableId::Cameras:
        return s.DBCamerasPath;
    case TableId::Salons:
        return s.DBSalonsPath;
    case TableId::SalonMembers:
        return s.DBSalonMembersPath;
    }
    return s.DBMembersPath;
}
} // namespace

QString TablePath(const AppContext& ctx, TableId id) {
    if (id == TableId::SalonMembers) {
        // Salon results belong with their salons, wherever the salons file has been moved.
        const QString setting = PathSetting(ctx.settings, id);
        const QString name = setting.isEmpty() ? TableFileName(id) : QFileInfo(setting).fileName();
        return WithTrailingSlash(QFileInfo(TablePath(ctx, TableId::Salons)).path()) + name;
    }
    // An empty setting (never loaded, or blanked by hand) means the default file.
    const QString& setting = PathSetting(ctx.settings, id);
    return setting.isEmpty() ? DefaultTablePath(ctx, id) : setting;
}

#include "db/TablePaths.h"

#include "core/AppContext.h"
#include "core/WorkFolder.h"

#include <QFileInfo>

QString TableName(TableId id) {
    switch (id) {
    case TableId::Members:
        return QStringLiteral("Members");
    case TableId::Entries:
        return QStringLiteral("Entries");
    case TableId::Subjects:
        return QStringLiteral("Subjects");
    case TableId::Categories:
        return QStringLiteral("Categories");
    case TableId::Cameras:
        return QStringLiteral("Cameras");
    case TableId::Salons:
        return QStringLiteral("Salons");
    case TableId::SalonMembers:
        return QStringLiteral("SalonMembers");
    }
    return {};
}

QString TableFileName(TableId id) {
    switch (id) {
    case TableId::Members:
        return QStringLiteral("db_members.cds");
    case TableId::Entries:
        return QStringLiteral("db_entries.cds");
    case TableId::Subjects:
        return QStringLiteral("db_subjects.cds");
    case TableId::Categories:
        return QStringLiteral("db_categories.cds");
    case TableId::Cameras:
        return QStringLiteral("db_cameras.cds");
    case TableId::Salons:
        return QStringLiteral("db_salons.cds");
    case TableId::SalonMembers:
        return QStringLiteral("db_salonmems.cds");
    }
    return {};
}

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

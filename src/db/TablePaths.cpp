/*
 * Turns each table's path setting into the path of its file. Relative settings are taken against
 * the work folder, empty ones fall back to the default file, and on other systems Windows paths
 * are placed below the root so that they are found missing. SettingTablePath gives what the
 * settings say, while TablePath prefers the path the database holds in force, which FixTablePaths
 * sets for every table. Salon members always follow the folder of the salons file.
 */
#include "db/TablePaths.h"

#include "core/AppContext.h"
#include "core/WorkFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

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

// The work folder is joined without a separator, so it is expected to end with one.
QString DefaultTablePath(const AppContext& ctx, TableId id) {
    return ctx.workFolder + TableFileName(id);
}

namespace {
// Returns a reference into the settings, so the caller reads the current text. An id outside the
// enum falls back to the members' setting.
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

// On other systems a UNC path ("\\server\share") or a drive path ("C:\..." or "C:/...") is
// absolute for Windows but would be relative here. On Windows these are ordinary paths, so nothing
// is foreign.
bool IsForeignAbsolutePath(const QString& path) {
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return false;
#else
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    return path.startsWith(QLatin1String("\\\\")) || drive.match(path).hasMatch();
#endif
}

QString ResolveTablePath(const QString& workFolder, const QString& setting) {
    // Surrounding spaces are dropped. An empty or foreign setting is passed back unchanged for the
    // caller to handle.
    const QString text = setting.trimmed();
    if (text.isEmpty() || IsForeignAbsolutePath(text))
        return text;
    if (QDir::isAbsolutePath(text))
        return QDir::cleanPath(text);
    // For example, work folder "/home/u/club" with setting "data/db_members.cds" gives
    // "/home/u/club/data/db_members.cds"; cleanPath also folds ".." steps.
    return QDir::cleanPath(WithTrailingSlash(workFolder) + text);
}

QString TablePathSettingText(const QString& workFolder, const QString& path) {
    // The reverse of ResolveTablePath: a path inside the work folder is stored relative, and
    // anything else is stored as it is.
    if (path.isEmpty() || IsForeignAbsolutePath(path) || !QDir::isAbsolutePath(path))
        return path;
    const QString relative = QDir(workFolder).relativeFilePath(QDir::cleanPath(path));
    // A relative result that climbs out of the work folder, or stays absolute (another drive on
    // Windows), keeps the path absolute. For example, "/home/u/other/x.cds" seen from
    // "/home/u/club" gives "../other/x.cds", so it stays as given.
    if (relative.isEmpty() || relative.startsWith(QLatin1String("../")) || relative == QLatin1String("..") ||
        QDir::isAbsolutePath(relative))
        return path;
    return relative;
}

namespace {
// Where the program looks for a file at a path of another system: below the root, under its drive or
// server name, so that it is found missing instead of being made in the current folder.
QString UnreachableHere(const QString& foreign) {
    // Backslashes become slashes and leading slashes are stripped before the root is prefixed.
    // "C:\Club\db.cds" becomes "/C:/Club/db.cds", and "\\srv\share\x" becomes "/srv/share/x".
    QString p = foreign;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (p.startsWith(QLatin1Char('/')))
        p.remove(0, 1);
    return QDir::cleanPath(QDir::rootPath() + p);
}
} // namespace

QString SettingTablePath(const AppContext& ctx, TableId id) {
    if (id == TableId::SalonMembers) {
        // Salon results belong with their salons, wherever the salons file has been moved.
        const QString setting = PathSetting(ctx.settings, id).trimmed();
        // Only the file name is taken from the setting and its folder is ignored. Backslashes are
        // turned into slashes first so that a Windows setting splits as well. "D:\old\results.cds"
        // with salons at "/home/u/club/db_salons.cds" gives "/home/u/club/results.cds".
        QString name = TableFileName(id);
        if (!setting.isEmpty()) {
            QString normalised = setting;
            normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
            name = QFileInfo(normalised).fileName();
        }
        // The recursion ends at once, because Salons takes the other branch.
        return WithTrailingSlash(QFileInfo(SettingTablePath(ctx, TableId::Salons)).path()) + name;
    }
    // An empty setting (never loaded, or blanked by hand) means the default file.
    const QString path = ResolveTablePath(ctx.workFolder, PathSetting(ctx.settings, id));
    if (path.isEmpty())
        return DefaultTablePath(ctx, id);
    return IsForeignAbsolutePath(path) ? UnreachableHere(path) : path;
}

QString TablePath(const AppContext& ctx, TableId id) {
    // While a path is in force, a changed setting does not move the table. FixTablePaths resets
    // every table's path in force from the settings.
    const QString& inForce = ctx.db.PathInForce(id);
    return inForce.isEmpty() ? SettingTablePath(ctx, id) : inForce;
}

void FixTablePaths(AppContext& ctx) {
    for (TableId id : kAllTables)
        ctx.db.SetPathInForce(id, SettingTablePath(ctx, id));
}

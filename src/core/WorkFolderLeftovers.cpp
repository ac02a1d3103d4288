/*
 * Groups the fixed work-folder names and each table file's name by absolute folder, so a folder
 * holding both is scanned once. It then builds one anchored pattern per folder from those names
 * and lists that folder's plain and hidden files. A file counts as removed only when it is no
 * symlink, matches, is not taken for a word, and QFile::remove succeeds.
 */
#include "core/WorkFolderLeftovers.h"

#include "core/AppContext.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {
constexpr const char* kWorkFolderFiles[] = {"Arvelle.ini", "Table Update.journal",
                                            "Database Restore.journal"};

// A random suffix mixes cases and digits; "Arvelle.ini.backup" or ".OLDONE" is someone's own copy.
bool LooksLikeAWord(const QString& name) {
    // These names end in letters only ("k.part"), so the suffix test below would keep them.
    if (name.endsWith(QLatin1String(".part")) || name.endsWith(QLatin1String(".part-journal")))
        return false;
    const QString suffix = name.right(6);
    // Worked: "a1B2c3" is neither all lower nor all upper, so it gives false and the file is
    // removed; "abc123" is lower but has digits, so it is removed too.
    return suffix == suffix.toLower()
               ? !suffix.contains(QRegularExpression(QStringLiteral("\\d")))
               : suffix == suffix.toUpper() && !suffix.contains(QRegularExpression(QStringLiteral("\\d")));
}
} // namespace

QStringList RemoveWorkFolderLeftovers(const AppContext& ctx) {
    // Folder -> the names of our files in it.
    QHash<QString, QStringList> ours;
    for (const char* name : kWorkFolderFiles)
        ours[QDir(ctx.workFolder).absolutePath()] << QString::fromLatin1(name);
    for (TableId id : kAllTables) {
        const QFileInfo table(TablePath(ctx, id));
        ours[table.absolutePath()] << table.fileName();
    }
    QStringList removed;
    for (auto it = ours.constBegin(); it != ours.constEnd(); ++it) {
        QStringList patterns;
        for (const QString& name : it.value()) {
            // Escaping makes the dots and the space in "Table Update.journal" match literally.
            const QString n = QRegularExpression::escape(name);
            patterns << n + QStringLiteral("\\.[A-Za-z0-9]{6}")
                     << n + QStringLiteral("\\.\\d{8}-\\d{6}(-\\d+)?\\.bak\\.part(-journal)?");
        }
        const QRegularExpression leftover(QStringLiteral("^(") + patterns.join(QLatin1Char('|')) +
                                          QStringLiteral(")$"));
        const QDir folder(it.key());
        for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
            if (!file.isSymLink() && leftover.match(file.fileName()).hasMatch() &&
                !LooksLikeAWord(file.fileName()) && QFile::remove(file.absoluteFilePath()))
                removed << file.absoluteFilePath();
        }
    }
    return removed;
}

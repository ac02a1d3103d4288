/*
 * Builds members' entry names from their last and first names and rewrites them when the format
 * setting changes. RebuildMemberEntryNames views the members in insertion order inside a TableWalk
 * and works out every changed name first. It then edits and posts each changed row and saves the
 * members file. Table errors and standard exceptions are logged and make it return false.
 */
#include "admin/MemberEntryNames.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "db/TableWalk.h"

#include <QList>

#include <exception>
#include <utility>

namespace {
// Entry names are cut to this many characters before trimming.
const int kEntryNameSize = 70;
}

QString EntryNameFormat(int format, const QString& lastName, const QString& firstName,
                        const QString& current) {
    // " Smith " and "Ann" give "smith ann" in format 0; an empty first name gives "smith", because
    // of the outer trim.
    if (format == 0)
        return (lastName.trimmed() + QLatin1Char(' ') + firstName.trimmed()).trimmed().toLower();
    if (format == 1)
        return (firstName.trimmed() + QLatin1Char(' ') + lastName.trimmed()).trimmed().toLower();
    return current;
}

QString EntryNameShown(const QString& entryName, int allowedEntryNameCase) {
    // Only 1 gives upper case; any other value gives lower case.
    return allowedEntryNameCase == 1 ? entryName.toUpper() : entryName.toLower();
}

bool RebuildMemberEntryNames(AppContext& ctx) {
    const int format = ctx.settings.EntryNameFormat;
    Table& members = ctx.db.members;
    // Format 2, any other value, or an undefined members table counts as success with nothing
    // changed.
    if ((format != 0 && format != 1) || !members.IsDefined())
        return true;
    try {
        {
            TableWalk walk(members);
            // In the order rows were added: a changed name never moves a row under the walk.
            members.SetView(Predicate(), QString());
            // Every new name is worked out before the first is written.
            QList<std::pair<int, QString>> changes;
            for (int r = 0; r < members.RecordCount(); ++r) {
                const QString old = members.GetValue(r, FieldName::EntryName).AsString();
                const QString name =
                    EntryNameFormat(format, members.GetValue(r, FieldName::LastName).AsString(),
                                    members.GetValue(r, FieldName::FirstName).AsString(), old)
                        .left(kEntryNameSize)
                        .trimmed();
                if (name != old)
                    changes.append({r, name});
            }
            // Rows are reached by the numbers collected in the first pass, which stay valid
            // because the view is unsorted.
            for (const auto& [row, name] : changes) {
                members.MoveTo(row);
                members.Edit();
                members.SetValue(FieldName::EntryName, name);
                members.Post();
            }
        }
        // The save runs after the walk's scope has ended.
        members.Save(TablePath(ctx, TableId::Members));
        return true;
    } catch (const TableError& e) {
        ctx.LogError(QStringLiteral("btnSaveFormatClick - Error while reformatting Entrynames: ") +
                     e.Message());
    } catch (const std::exception& e) {
        ctx.LogError(QStringLiteral("btnSaveFormatClick - Error while reformatting Entrynames: ") +
                     QString::fromUtf8(e.what()));
    }
    return false;
}

/*
 * Gives each table its field definitions through CreateTableDS, with one thin wrapper per table.
 * When Define throws, the table is cleared. The user then sees a one-sentence error, and the log
 * records the wrapper's name, the table name and the exception's text.
 */
#include "core/CreateTables.h"

#include "core/AppContext.h"
#include "db/TableDefs.h"

namespace {
// The wrapper's name for each table, used only as the prefix of the log line. An id outside the
// switch gives an empty prefix.
QString OperationName(TableId id) {
    switch (id) {
    case TableId::Members:
        return QStringLiteral("CreateMembersDS");
    case TableId::Entries:
        return QStringLiteral("CreateEntriesDS");
    case TableId::Subjects:
        return QStringLiteral("CreateSubjectDS");
    case TableId::Categories:
        return QStringLiteral("CreateCategoriesDS");
    case TableId::Cameras:
        return QStringLiteral("CreateCameraDS");
    case TableId::Salons:
        return QStringLiteral("CreateSalonDS");
    case TableId::SalonMembers:
        return QStringLiteral("CreateSalonMembersDS");
    }
    return {};
}
} // namespace

bool CreateTableDS(AppContext& ctx, TableId id) {
    Table& table = ctx.db.Get(id);
    try {
        table.Define(TableFields(id));
        return true;
    } catch (const std::exception& e) {
        // A TableError supplies its own Message(). Any other std::exception falls back to what(),
        // read as UTF-8.
        const QString message = dynamic_cast<const TableError*>(&e)
                                    ? static_cast<const TableError&>(e).Message()
                                    : QString::fromUtf8(e.what());
        // The table is cleared before anything is reported, so a partly applied definition does
        // not remain.
        table.Clear();
        const QString what = QStringLiteral("Unable to create \"%1\" dataset").arg(TableName(id));
        ctx.ui.ShowError(what + QLatin1Char('.'));
        // The log line has the form "CreateMembersDS - Unable to create "Members" dataset:
        // <message>". The user sees only the sentence with its full stop.
        ctx.LogError(OperationName(id) + QStringLiteral(" - ") + what + QStringLiteral(": ") + message);
        return false;
    }
}

bool CreateMembersDS(AppContext& ctx) {
    return CreateTableDS(ctx, TableId::Members);
}
bool CreateEntriesDS(AppContext& ctx) {
    return CreateTableDS(ctx, TableId::Entries);
}
bool CreateSubjectDS(AppContext& ctx) {
    return CreateTableDS(ctx, TableId::Subjects);
}
bool CreateCategoriesDS(AppContext& ctx) {
    return CreateTableDS(ctx, TableId::Categories);
}
bool CreateCameraDS(AppContext& ctx) {
    return CreateTableDS(ctx, TableId::Cameras);
}
bool CreateSalonDS(AppContext& ctx) {
    return CreateTableDS(ctx, TableId::Salons);
}
bool CreateSalonMembersDS(AppContext& ctx) {
    return CreateTableDS(ctx, TableId::SalonMembers);
}

// salons, salon-add, salon-edit, salon-delete, salon-result-add, salon-result-delete, salon-recalc,
// export-salons, import-salons: the salons page, its dialog's member results and the salon data file.
#include "admin/SalonRecords.h"
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "interchange/SalonDataFile.h"

#include <optional>

namespace {

// Opens the tables through OpenCliTables and sorts the salons by date, then name, descending. It
// answers true only if both the salons and salonMembers tables are defined afterwards; every salon
// command calls it before touching either table.
bool OpenSalons(AppContext& ctx, const QString& command) {
    if (!OpenCliTables(ctx, command))
        return false;
    // The order is set only on a defined table; an undefined one falls through to the false result
    // below.
    if (ctx.db.salons.IsDefined())
        ctx.db.salons.SetOrder(FieldName::SalDate + QStringLiteral(";") + FieldName::SalName,
                               SortDirection::Descending);
    return ctx.db.salons.IsDefined() && ctx.db.salonMembers.IsDefined();
}

// Accepts only whole numbers above zero, so "0", "-3" and "x" all fail. Callers dereference the
// result once args.Ok() holds, so each failure has to go through Fail.
std::optional<qint64> IdArgument(CliArgs& args, const QString& text, const QString& what) {
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    if (!ok || id <= 0) {
        args.Fail(what + QStringLiteral(" must be a number."));
        return std::nullopt;
    }
    return id;
}

// "--name VALUE" as a whole number of at least 0.
std::optional<qint64> CountOption(CliArgs& args, const QString& name) {
    // A missing option is a failure, not zero, and the top is capped: "9999" passes, while "10000"
    // and "-1" fail.
    const std::optional<QString> v = args.Option(name);
    if (!v) {
        args.Fail(name + QStringLiteral(" is required."));
        return std::nullopt;
    }
    bool ok = false;
    const qint64 n = v->toLongLong(&ok);
    if (!ok || n < 0 || n > 9999) {
        args.Fail(name + QStringLiteral(" takes a whole number from 0 to 9999."));
        return std::nullopt;
    }
    return n;
}

// With required false, an absent --closing is no error and yields nullopt, which salon-edit takes
// as keeping the stored date. A value that is present but malformed fails either way.
std::optional<QDate> ClosingOption(CliArgs& args, bool required) {
    const std::optional<QString> v = args.Option(QStringLiteral("--closing"));
    if (!v) {
        if (required)
            args.Fail(QStringLiteral("--closing is required."));
        return std::nullopt;
    }
    // Only the exact yyyy-MM-dd pattern parses, and an impossible day written in that pattern
    // gives an invalid QDate and the same failure.
    const QDate d = QDate::fromString(*v, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) {
        args.Fail(QStringLiteral("--closing takes a date as YYYY-MM-DD."));
        return std::nullopt;
    }
    return d;
}

// Locate leaves the salons table on the matching record. salon-edit reads its default name and
// date from that record, and DeleteSalonClick, which takes no id, works on it.
bool SelectSalon(AppContext& ctx, qint64 id) {
    if (ctx.db.salons.Locate({{FieldName::SalonID, id}}))
        return true;
    CliPrint(QStringLiteral("No salon with SalonID ") + QString::number(id) + QLatin1Char('.'));
    return false;
}

// Lists each salon as a tab-separated line of id, name, ISO date and MemCnt. Its member results
// follow, each with an empty first column and then member id, member name, acceptances and merits.
int RunSalons(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("salons"), arguments);
    args.Positional(0);
    if (!args.Ok())
        return args.Usage();
    if (!OpenSalons(ctx, QStringLiteral("salons")))
        return CliFailed;
    Table& salons = ctx.db.salons;
    // Walks in the order OpenSalons set, so the latest date comes first.
    for (salons.First(); !salons.Eof(); salons.Next()) {
        const qint64 id = salons.AsInt(FieldName::SalonID);
        CliPrint(QStringList{QString::number(id), salons.AsString(FieldName::SalName),
                             salons.AsDate(FieldName::SalDate).toString(Qt::ISODate),
                             QString::number(salons.AsInt(FieldName::MemCnt))}
                     .join(QLatin1Char('\t')));
        for (const SalonResultRow& r : SalonResultRows(ctx, id))
            CliPrint(QStringList{QString(), QString::number(r.memberId), r.member,
                                 QString::number(r.acceptances), QString::number(r.merits)}
                         .join(QLatin1Char('\t')));
    }
    return CliOk;
}

int RunSalonAdd(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("salon-add"), arguments);
    const std::optional<QDate> closing = ClosingOption(args, true);
    const QStringList name = args.Positional(1);
    // The length is measured on the trimmed name and only when parsing succeeded, since
    // name.first() needs the one positional. AppendSalon still gets the name as typed.
    if (args.Ok() && name.first().trimmed().size() > kSalonNameMaxLength)
        args.Fail(QStringLiteral("NAME takes at most ") + QString::number(kSalonNameMaxLength) +
                  QStringLiteral(" characters."));
    if (!args.Ok())
        return args.Usage();
    if (!OpenSalons(ctx, QStringLiteral("salon-add")))
        return CliFailed;
    // AppendSalon answers 0 when it stored nothing; otherwise the new id is printed for use in
    // later commands.
    const qint64 id = AppendSalon(ctx, name.first(), *closing);
    if (id == 0)
        return CliFailed;
    CliPrint(QStringLiteral("SalonID ") + QString::number(id));
    return CliOk;
}

int RunSalonEdit(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("salon-edit"), arguments);
    const std::optional<QString> newName = args.Option(QStringLiteral("--name"));
    const std::optional<QDate> closing = ClosingOption(args, false);
    const QStringList id = args.Positional(1);
    // The 0 in the failed branch is never read, because the Ok() check below returns first.
    const std::optional<qint64> salonId = args.Ok() ? IdArgument(args, id.first(), QStringLiteral("ID")) : 0;
    if (args.Ok() && newName && newName->trimmed().size() > kSalonNameMaxLength)
        args.Fail(QStringLiteral("--name takes at most ") + QString::number(kSalonNameMaxLength) +
                  QStringLiteral(" characters."));
    if (!args.Ok())
        return args.Usage();
    if (!OpenSalons(ctx, QStringLiteral("salon-edit")) || !SelectSalon(ctx, *salonId))
        return CliFailed;
    const Table& salons = ctx.db.salons;
    // An omitted --name or --closing falls back to the located record, so "salon-edit 5 --name X"
    // keeps salon 5's date.
    return StoreSalon(ctx, *salonId, newName.value_or(salons.AsString(FieldName::SalName)),
                      closing.value_or(salons.AsDate(FieldName::SalDate)))
               ? CliOk
               : CliFailed;
}

int RunSalonDelete(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("salon-delete"), arguments);
    const QStringList id = args.Positional(1);
    const std::optional<qint64> salonId = args.Ok() ? IdArgument(args, id.first(), QStringLiteral("ID")) : 0;
    if (!args.Ok())
        return args.Usage();
    if (!OpenSalons(ctx, QStringLiteral("salon-delete")) || !SelectSalon(ctx, *salonId))
        return CliFailed;
    return DeleteSalonClick(ctx) ? CliOk : CliFailed;
}

int RunSalonResultAdd(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("salon-result-add"), arguments);
    const std::optional<qint64> acceptances = CountOption(args, QStringLiteral("--acceptances"));
    const std::optional<qint64> merits = CountOption(args, QStringLiteral("--merits"));
    const QStringList ids = args.Positional(2);
    const std::optional<qint64> salonId =
        args.Ok() ? IdArgument(args, ids.at(0), QStringLiteral("SALONID")) : 0;
    // MEMBERID is parsed only if both counts and SALONID passed before it.
    const std::optional<qint64> memberId =
        args.Ok() ? IdArgument(args, ids.at(1), QStringLiteral("MEMBERID")) : 0;
    if (!args.Ok())
        return args.Usage();
    if (!OpenSalons(ctx, QStringLiteral("salon-result-add")) || !SelectSalon(ctx, *salonId))
        return CliFailed;
    bool available = false;
    // The member must be among those AvailableSalonMembers offers for this salon; anyone else is
    // refused before AddSalonResult runs.
    for (const SalonMemberChoice& c : AvailableSalonMembers(ctx, *salonId))
        available |= c.memberId == *memberId;
    if (!available) {
        CliPrint(QStringLiteral("Member ") + QString::number(*memberId) +
                 QStringLiteral(" is not among the salon's available members."));
        return CliFailed;
    }
    // Both counts come from CountOption and are already bound to 0..9999.
    return AddSalonResult(ctx, *salonId, *memberId, *acceptances, *merits) ? CliOk : CliFailed;
}

int RunSalonResultDelete(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("salon-result-delete"), arguments);
    const QStringList ids = args.Positional(2);
    const std::optional<qint64> salonId =
        args.Ok() ? IdArgument(args, ids.at(0), QStringLiteral("SALONID")) : 0;
    const std::optional<qint64> memberId =
        args.Ok() ? IdArgument(args, ids.at(1), QStringLiteral("MEMBERID")) : 0;
    if (!args.Ok())
        return args.Usage();
    if (!OpenSalons(ctx, QStringLiteral("salon-result-delete")) || !SelectSalon(ctx, *salonId))
        return CliFailed;
    // The delete goes by the result's salonMemId, found by scanning the salon's results for the
    // member; only the first match is deleted.
    for (const SalonResultRow& r : SalonResultRows(ctx, *salonId))
        if (r.memberId == *memberId)
            return DeleteSalonMemberClick(ctx, r.salonMemId) ? CliOk : CliFailed;
    CliPrint(QStringLiteral("Member ") + QString::number(*memberId) +
             QStringLiteral(" has no result in salon ") + QString::number(*salonId) + QLatin1Char('.'));
    return CliFailed;
}

int RunSalonRecalc(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("salon-recalc"), arguments);
    args.Positional(0);
    if (!args.Ok())
        return args.Usage();
    if (!OpenSalons(ctx, QStringLiteral("salon-recalc")))
        return CliFailed;
    return RecalculateSalonEntriesClick(ctx) ? CliOk : CliFailed;
}

// Shared by export-salons and import-salons: one FILE argument, queued on the UI before the salon
// data file routine runs. Import carries its outcome inside a result, while export returns it
// directly; only Done counts as success.
int RunSalonFile(AppContext& ctx, const QString& command, const QStringList& arguments, bool import) {
    CliArgs args(command, arguments);
    const QStringList file = args.Positional(1);
    if (!args.Ok())
        return args.Usage();
    if (!OpenSalons(ctx, command))
        return CliFailed;
    QueueCliChoice(ctx.ui, file.first());
    if (import)
        return ImportSalonData(ctx).outcome == SalonFileOutcome::Done ? CliOk : CliFailed;
    return ExportSalonData(ctx) == SalonFileOutcome::Done ? CliOk : CliFailed;
}

int RunExportSalons(AppContext& ctx, const QStringList& arguments) {
    return RunSalonFile(ctx, QStringLiteral("export-salons"), arguments, false);
}

int RunImportSalons(AppContext& ctx, const QStringList& arguments) {
    return RunSalonFile(ctx, QStringLiteral("import-salons"), arguments, true);
}

// Each registrar is a namespace-scope object that pairs a command word with its usage line and
// runner, so it is built during static initialisation.
const CliRegistrar salonsReg{{QStringLiteral("salons"), QStringLiteral("salons"), &RunSalons}};
const CliRegistrar addReg{
    {QStringLiteral("salon-add"), QStringLiteral("salon-add NAME --closing YYYY-MM-DD"), &RunSalonAdd}};
const CliRegistrar editReg{{QStringLiteral("salon-edit"),
                            QStringLiteral("salon-edit ID [--name NAME] [--closing YYYY-MM-DD]"),
                            &RunSalonEdit}};
const CliRegistrar deleteReg{
    {QStringLiteral("salon-delete"), QStringLiteral("salon-delete ID"), &RunSalonDelete}};
const CliRegistrar resultAddReg{
    {QStringLiteral("salon-result-add"),
     QStringLiteral("salon-result-add SALONID MEMBERID --acceptances N --merits N"), &RunSalonResultAdd}};
const CliRegistrar resultDeleteReg{{QStringLiteral("salon-result-delete"),
                                    QStringLiteral("salon-result-delete SALONID MEMBERID"),
                                    &RunSalonResultDelete}};
const CliRegistrar recalcReg{
    {QStringLiteral("salon-recalc"), QStringLiteral("salon-recalc"), &RunSalonRecalc}};
const CliRegistrar exportReg{
    {QStringLiteral("export-salons"), QStringLiteral("export-salons FILE"), &RunExportSalons}};
const CliRegistrar importReg{
    {QStringLiteral("import-salons"), QStringLiteral("import-salons FILE"), &RunImportSalons}};
} // namespace

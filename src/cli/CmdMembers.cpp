// members: the member list; member-add, member-edit and member-delete: the "Club Members" actions with
// the dialog's checks and messages, the dialog's fields given as options.
#include "admin/MemberChecks.h"
#include "admin/MemberDelete.h"
#include "admin/MemberEntryNames.h"
#include "admin/MemberRecords.h"
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliTables.h"
#include "core/AppContext.h"
#include "db/FieldNames.h"

#include <QRegularExpression>

#include <optional>

namespace {
// member-add and member-edit share this usage text for their optional fields.
const QString kMemberOptions =
    QStringLiteral("[--first F] [--entry-name E] [--email E] [--cell N] [--alt N] [--rating 1|2|3|4|5|M] "
                   "[--paid] [--fee AMOUNT] "
                   "[--committee] [--username U] [--site-id N] [--birthday DD-MM]");

// What the options set; an unset option leaves the dialog's value as it was.
struct MemberOptions {
    // An unset optional means the option was not given, and the dialog's value is kept. The paid
    // and committee flags can only turn those fields on, never off.
    std::optional<QString> last, first, entryName, email, cell, alt, rating, username, siteId;
    std::optional<Money> fee;
    std::optional<std::pair<int, int>> birthday;
    bool paid = false;
    bool committee = false;
};

// Reads the options; on wrong usage records the problem in `args` and returns nothing.
std::optional<MemberOptions> ParseOptions(CliArgs& args) {
    MemberOptions o;
    // Each text option is listed with the field it fills and the most characters it may hold, and
    // one loop reads and length-checks them all.
    struct TextOption {
        const char* name;
        std::optional<QString>* target;
        int maxLength;
    };
    const TextOption texts[] = {
        {"--last", &o.last, 40},         {"--first", &o.first, 40},  {"--entry-name", &o.entryName, 70},
        {"--email", &o.email, 100},      {"--cell", &o.cell, 10},    {"--alt", &o.alt, 10},
        {"--username", &o.username, 40}, {"--rating", &o.rating, 1}, {"--site-id", &o.siteId, 4},
    };
    o.paid = args.Flag(QStringLiteral("--paid"));
    o.committee = args.Flag(QStringLiteral("--committee"));
    for (const TextOption& t : texts) {
        const QString name = QString::fromLatin1(t.name);
        *t.target = args.Option(name);
        // The dialog's boxes take no more than their fields hold.
        if (*t.target && (*t.target)->size() > t.maxLength)
            args.Fail(name + QStringLiteral(" takes at most ") + QString::number(t.maxLength) +
                      QStringLiteral(" characters."));
    }
    // The fee has to parse as a number from 0 to 999999.99 and also match digits with at most two
    // decimals. So "12.5" is accepted, while "12.505", "-1" and "1e3" are rejected, "1e3" failing
    // only on the pattern.
    if (const std::optional<QString> value = args.Option(QStringLiteral("--fee"))) {
        bool ok = false;
        const double fee = value->toDouble(&ok);
        if (!ok || fee < 0 || fee > 999999.99 ||
            !QRegularExpression(QStringLiteral("^\\d+(\\.\\d{1,2})?$")).match(*value).hasMatch())
            args.Fail(QStringLiteral("--fee takes an amount from 0.00 to 999999.99."));
        else
            o.fee = Money::FromDouble(fee);
    }
    // The birthday must be two digits, a dash and two digits, with the day from 1 to 31 and the
    // month from 1 to 12. For example, "05-11" is stored as the pair (5, 11).
    if (const std::optional<QString> value = args.Option(QStringLiteral("--birthday"))) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\d\\d)-(\\d\\d)$")).match(*value);
        if (!m.hasMatch() || m.captured(1).toInt() < 1 || m.captured(1).toInt() > 31 ||
            m.captured(2).toInt() < 1 || m.captured(2).toInt() > 12)
            args.Fail(QStringLiteral("--birthday takes a day and month as DD-MM."));
        else
            o.birthday = std::pair{m.captured(1).toInt(), m.captured(2).toInt()};
    }
    // The rating is checked without regard to case against 1 to 5 or M. Its length is already
    // capped at one character above.
    if (o.rating && !QStringLiteral("12345M").contains(o.rating->toUpper()))
        args.Fail(QStringLiteral("--rating takes 1, 2, 3, 4, 5 or M."));
    // --site-id may hold only digits, and its length is already capped at four above.
    if (o.siteId && !QRegularExpression(QStringLiteral("^\\d*$")).match(*o.siteId).hasMatch())
        args.Fail(QStringLiteral("--site-id takes up to four digits."));
    // Every problem is recorded in args first, so a bad call reports them together, and then
    // nothing is returned.
    if (!args.Ok())
        return std::nullopt;
    return o;
}

// The dialog as the options fill it, pressed OK once.
MemberDialogRunner OptionsDialog(AppContext& ctx, const MemberOptions& o) {
    // The runner copies the options and holds the context by reference. It starts from the
    // session's current values and overwrites only the fields whose options were given.
    return [&ctx, o](const MemberDialogSession& s) -> std::optional<MemberValues> {
        MemberValues v = s.values;
        auto set = [](QString& field, const std::optional<QString>& option) {
            if (option)
                field = *option;
        };
        set(v.lastName, o.last);
        set(v.firstName, o.first);
        set(v.email, o.email);
        set(v.phoneCell, o.cell);
        set(v.phoneAlt, o.alt);
        set(v.username, o.username);
        set(v.siteId, o.siteId);
        if (o.rating)
            v.rating = o.rating->toUpper();
        if (o.fee)
            v.fee = *o.fee;
        if (o.birthday) {
            v.birthDay = o.birthday->first;
            v.birthMonth = o.birthday->second;
        }
        if (o.paid)
            v.membershipPaid = true;
        if (o.committee)
            v.committee = true;
        // The entry name follows the names unless it is free text.
        if (s.entryNameFormat == 2)
            set(v.entryName, o.entryName);
        else
            v.entryName = EntryNameFormat(s.entryNameFormat, v.lastName, v.firstName, v.entryName);
        // When CheckMemberDialog does not accept the values, the runner returns nothing.
        if (!CheckMemberDialog(ctx, s, v).accepted)
            return std::nullopt;
        return v;
    };
}

// The command fails unless the tables open and the members table is defined.
bool LoadMembers(AppContext& ctx, const QString& command) {
    return OpenCliTables(ctx, command) && ctx.db.members.IsDefined();
}

// Prints one tab-separated line: MemberID, last name, first name, entry name, rating and
// membership paid.
void PrintMember(const Table& m, int row) {
    QStringList cells;
    using namespace FieldName;
    for (const QString& field : {MemberID, LastName, FirstName, EntryName, Rating, MembershipPD})
        cells << m.GetValue(row, field).AsString();
    CliPrint(cells.join(QLatin1Char('\t')));
}

// A non-numeric ID and an unknown ID print the same message. On success Locate leaves the members
// table on that record, which the edit or delete then acts on.
bool SelectMember(AppContext& ctx, const QString& idText) {
    bool ok = false;
    const qint64 id = idText.toLongLong(&ok);
    if (ok && ctx.db.members.Locate({{FieldName::MemberID, id}}))
        return true;
    CliPrint(QStringLiteral("No member with MemberID ") + idText + QLatin1Char('.'));
    return false;
}

int RunMembers(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("members"), arguments);
    args.Positional(0);
    if (!args.Ok())
        return args.Usage();
    if (!LoadMembers(ctx, QStringLiteral("members")))
        return CliFailed;
    for (int r = 0; r < ctx.db.members.RecordCount(); ++r)
        PrintMember(ctx.db.members, r);
    return CliOk;
}

int RunMemberAdd(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("member-add"), arguments);
    const std::optional<MemberOptions> options = ParseOptions(args);
    args.Positional(0);
    // options is empty only when parsing already failed. Otherwise a missing --last fails the
    // usage check, because add requires it.
    if (options && !options->last)
        args.Fail();
    if (!args.Ok())
        return args.Usage();
    if (!LoadMembers(ctx, QStringLiteral("member-add")))
        return CliFailed;
    if (!AddMember(ctx, OptionsDialog(ctx, *options)))
        return CliFailed;
    // The member printed is the members table's current record after AddMember.
    PrintMember(ctx.db.members, ctx.db.members.RecNo());
    return CliOk;
}

int RunMemberEdit(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("member-edit"), arguments);
    const std::optional<MemberOptions> options = ParseOptions(args);
    const QStringList id = args.Positional(1);
    if (!args.Ok())
        return args.Usage();
    if (!LoadMembers(ctx, QStringLiteral("member-edit")) || !SelectMember(ctx, id.first()))
        return CliFailed;
    // Dereferencing options is safe here, because ParseOptions returns nothing only when args is
    // no longer Ok, and that case returned above.
    if (!EditMember(ctx, OptionsDialog(ctx, *options)))
        return CliFailed;
    PrintMember(ctx.db.members, ctx.db.members.RecNo());
    return CliOk;
}

int RunMemberDelete(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("member-delete"), arguments);
    const QStringList id = args.Positional(1);
    if (!args.Ok())
        return args.Usage();
    if (!LoadMembers(ctx, QStringLiteral("member-delete")) || !SelectMember(ctx, id.first()))
        return CliFailed;
    // Delete takes only the MEMBERID. The exit code follows DeleteMember's result.
    return DeleteMember(ctx) ? CliOk : CliFailed;
}

const CliRegistrar membersReg{{QStringLiteral("members"), QStringLiteral("members"), &RunMembers}};
const CliRegistrar addReg{
    {QStringLiteral("member-add"), QStringLiteral("member-add --last L ") + kMemberOptions, &RunMemberAdd}};
const CliRegistrar editReg{{QStringLiteral("member-edit"),
                            QStringLiteral("member-edit MEMBERID [--last L] ") + kMemberOptions,
                            &RunMemberEdit}};
const CliRegistrar deleteReg{
    {QStringLiteral("member-delete"), QStringLiteral("member-delete MEMBERID"), &RunMemberDelete}};
} // namespace

// members: the member list; member-add, member-edit and member-delete: the "Club Members" actions with
// the dialog's checks and messages, the dialog's fields given as options.
#include "admin/MemberChecks.h"
#include "admin/MemberDelete.h"
#include "admin/MemberEntryNames.h"
#include "admin/MemberRecords.h"
#include "cli/CliCommand.h"
#include "core/AppContext.h"
#include "db/ListFilters.h"
#include "db/LoadDataSets.h"

#include <QRegularExpression>

#include <optional>

namespace {
const QString kMemberOptions =
    QStringLiteral("[--first F] [--entry-name E] [--email E] [--cell N] [--alt N] [--rating 1|2|3|4|5|M] "
                   "[--paid] [--fee AMOUNT] "
                   "[--committee] [--username U] [--site-id N] [--birthday DD-MM]");

// What the options set; an unset option leaves the dialog's value as it was.
struct MemberOptions {
    std::optional<QString> last, first, entryName, email, cell, alt, rating, username, siteId;
    std::optional<Money> fee;
    std::optional<std::pair<int, int>> birthday;
    bool paid = false;
    bool committee = false;
};

bool Usage(const QString& problem) {
    CliPrint(problem);
    return false;
}

// Reads the options; prints the problem and returns nothing on wrong usage.
std::optional<MemberOptions> ParseOptions(const QStringList& args) {
    MemberOptions o;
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
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--paid")) {
            o.paid = true;
            continue;
        }
        if (a == QLatin1String("--committee")) {
            o.committee = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            Usage(QStringLiteral("Unknown option or missing value: ") + a);
            return std::nullopt;
        }
        const QString value = args[++i];
        bool known = false;
        for (const TextOption& t : texts) {
            if (a != QLatin1String(t.name))
                continue;
            known = true;
            // The dialog's boxes take no more than their fields hold.
            if (value.size() > t.maxLength) {
                Usage(a + QStringLiteral(" takes at most ") + QString::number(t.maxLength) +
                      QStringLiteral(" characters."));
                return std::nullopt;
            }
            *t.target = value;
        }
        if (a == QLatin1String("--fee")) {
            known = true;
            bool ok = false;
            const double fee = value.toDouble(&ok);
            if (!ok || fee < 0 || fee > 999999.99 ||
                !QRegularExpression(QStringLiteral("^\\d+(\\.\\d{1,2})?$")).match(value).hasMatch()) {
                Usage(QStringLiteral("--fee takes an amount from 0.00 to 999999.99."));
                return std::nullopt;
            }
            o.fee = Money::FromDouble(fee);
        } else if (a == QLatin1String("--birthday")) {
            known = true;
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("^(\\d\\d)-(\\d\\d)$")).match(value);
            if (!m.hasMatch() || m.captured(1).toInt() < 1 || m.captured(1).toInt() > 31 ||
                m.captured(2).toInt() < 1 || m.captured(2).toInt() > 12) {
                Usage(QStringLiteral("--birthday takes a day and month as DD-MM."));
                return std::nullopt;
            }
            o.birthday = std::pair{m.captured(1).toInt(), m.captured(2).toInt()};
        }
        if (!known) {
            Usage(QStringLiteral("Unknown option: ") + a);
            return std::nullopt;
        }
    }
    if (o.rating && !QStringLiteral("12345M").contains(o.rating->toUpper())) {
        Usage(QStringLiteral("--rating takes 1, 2, 3, 4, 5 or M."));
        return std::nullopt;
    }
    if (o.siteId && !QRegularExpression(QStringLiteral("^\\d*$")).match(*o.siteId).hasMatch()) {
        Usage(QStringLiteral("--site-id takes up to four digits."));
        return std::nullopt;
    }
    return o;
}

// The dialog as the options fill it, pressed OK once.
MemberDialogRunner OptionsDialog(AppContext& ctx, const MemberOptions& o) {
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
        if (!CheckMemberDialog(ctx, s, v).accepted)
            return std::nullopt;
        return v;
    };
}

bool LoadMembers(AppContext& ctx) {
    if (LoadDataSets(ctx) == LoadDataSetsResult::Quit || !ctx.db.members.IsDefined())
        return false;
    try {
        SaveMainTables(ctx);
    } catch (const TableError& e) {
        CliPrint(e.Message());
        ctx.LogError(QStringLiteral("members - ") + e.Message());
        return false;
    }
    ctx.db.members.SetOrder(QStringLiteral("LastName;FirstName"), SortDirection::Ascending);
    ApplyMemberFilter(ctx);
    return true;
}

void PrintMember(const Table& m, int row) {
    QStringList cells;
    for (const char* field : {"MemberID", "LastName", "FirstName", "EntryName", "Rating", "MembershipPD"})
        cells << m.GetValue(row, QString::fromLatin1(field)).AsString();
    CliPrint(cells.join(QLatin1Char('\t')));
}

bool SelectMember(AppContext& ctx, const QString& idText) {
    bool ok = false;
    const qint64 id = idText.toLongLong(&ok);
    if (ok && ctx.db.members.Locate({{QStringLiteral("MemberID"), id}}))
        return true;
    CliPrint(QStringLiteral("No member with MemberID ") + idText + QLatin1Char('.'));
    return false;
}

int RunMembers(AppContext& ctx, const QStringList& args) {
    if (!args.isEmpty())
        return CliUsage;
    if (!LoadMembers(ctx))
        return CliFailed;
    for (int r = 0; r < ctx.db.members.RecordCount(); ++r)
        PrintMember(ctx.db.members, r);
    return CliOk;
}

int RunMemberAdd(AppContext& ctx, const QStringList& args) {
    const std::optional<MemberOptions> options = ParseOptions(args);
    if (!options || !options->last) {
        if (options)
            CliPrint(QStringLiteral("usage: arvelle-cli member-add --last L ") + kMemberOptions);
        return CliUsage;
    }
    if (!LoadMembers(ctx))
        return CliFailed;
    if (!AddMember(ctx, OptionsDialog(ctx, *options)))
        return CliFailed;
    PrintMember(ctx.db.members, ctx.db.members.RecNo());
    return CliOk;
}

int RunMemberEdit(AppContext& ctx, const QStringList& args) {
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--")))
        return CliUsage;
    const std::optional<MemberOptions> options = ParseOptions(args.mid(1));
    if (!options)
        return CliUsage;
    if (!LoadMembers(ctx) || !SelectMember(ctx, args.first()))
        return CliFailed;
    if (!EditMember(ctx, OptionsDialog(ctx, *options)))
        return CliFailed;
    PrintMember(ctx.db.members, ctx.db.members.RecNo());
    return CliOk;
}

int RunMemberDelete(AppContext& ctx, const QStringList& args) {
    if (args.size() != 1)
        return CliUsage;
    if (!LoadMembers(ctx) || !SelectMember(ctx, args.first()))
        return CliFailed;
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

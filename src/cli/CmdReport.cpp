// report --kind summary|summary-period|member-positions --from YYYY-MM --to YYYY-MM [--member ID]
//   [--ratings 1,2,3,4,5,M] [--exclude-unscored-categories] [--exclude-anonymous-categories]
//   [--category NAME] --format csv|pdf OUT: "Generate Report" of the reports tab, saved as OUT.
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliReportSelection.h"
#include "cli/CliTables.h"
#include "cli/CliUi.h"
#include "core/AppContext.h"
#include "reports/CompetitionReports.h"

#include <QFileInfo>

#include <optional>

namespace {

// Builds a ReportRequest from the options and rejects bad input with the usage text before any
// table is opened. It then runs GenerateReport, with OUT resolved to an absolute path.
int RunReport(AppContext& ctx, const QStringList& arguments) {
    CliArgs args(QStringLiteral("report"), arguments);
    const std::optional<QString> kind = args.Option(QStringLiteral("--kind"));
    const std::optional<QString> from = args.Option(QStringLiteral("--from"));
    const std::optional<QString> to = args.Option(QStringLiteral("--to"));
    const std::optional<QString> member = args.Option(QStringLiteral("--member"));
    const std::optional<QString> ratings = args.Option(QStringLiteral("--ratings"));
    const std::optional<QString> category = args.Option(QStringLiteral("--category"));
    const std::optional<QString> format = args.Option(QStringLiteral("--format"));
    ReportRequest request;
    request.excludeNoScore = args.Flag(QStringLiteral("--exclude-unscored-categories"));
    request.excludeAnon = args.Flag(QStringLiteral("--exclude-anonymous-categories"));
    const QStringList out = args.Positional(1);
    // --kind, --from, --to and --format are required; --member, --ratings and --category stay
    // empty when absent.
    if (!args.Ok() || !kind || !from || !to || !format)
        return args.Usage();

    // The comparison is case-sensitive, so any other word, including a differently cased kind,
    // ends in usage.
    if (*kind == QLatin1String("summary"))
        request.report = ReportKind::SummaryWithMonths;
    else if (*kind == QLatin1String("summary-period"))
        request.report = ReportKind::SummaryPeriod;
    else if (*kind == QLatin1String("member-positions"))
        request.report = ReportKind::MemberPositions;
    else
        return args.Usage(QStringLiteral("Unknown report kind: ") + *kind);
    if (*format != QLatin1String("csv") && *format != QLatin1String("pdf"))
        return args.Usage(QStringLiteral("Unknown format: ") + *format);
    // Once the format check has passed, anything that is not pdf is csv.
    request.pdf = *format == QLatin1String("pdf");
    request.openFile = false;
    ReportSelection& sel = request.selection;
    sel.start = ParseCliMonth(*from);
    sel.end = ParseCliMonth(*to);
    if (!sel.start.isValid() || !sel.end.isValid())
        return args.Usage(QStringLiteral("Invalid month: ") + (sel.start.isValid() ? *to : *from));
    if (ratings) {
        QString problem;
        // ParseCliRatings fills sel.ratings or returns a message; without --ratings, sel.ratings
        // is left as ReportSelection holds it.
        if (!ParseCliRatings(*ratings, sel.ratings, problem))
            return args.Usage(problem);
    }
    std::optional<qint64> memberId;
    if (member) {
        bool ok = false;
        // Surrounding spaces are dropped before parsing, so " 42 " selects member 42 while "42a"
        // is refused.
        memberId = member->trimmed().toLongLong(&ok);
        if (!ok)
            return args.Usage(QStringLiteral("Invalid member: ") + *member);
    }
    // Checked before the tables open, so this misuse costs no loading.
    if (category && request.report != ReportKind::MemberPositions)
        return args.Usage(QStringLiteral("--category is for member-positions"));

    if (!OpenCliTables(ctx, QStringLiteral("report"), {.checkEntries = false}))
        return CliFailed;
    // SelectCliMember runs only after OpenCliTables has succeeded.
    if (memberId)
        SelectCliMember(ctx, sel, *memberId);
    const QString path = QFileInfo(out.first()).absoluteFilePath();
    // The absolute path is queued on the UI before GenerateReport starts; OUT itself is not opened
    // here.
    QueueCliChoice(ctx.ui, path);
    bool unknownCategory = false;
    // With --category, the callback picks that category in the session, or sets unknownCategory
    // and returns false when the session does not list it. Without --category it accepts the
    // session as it is.
    const ReportOutcome outcome = GenerateReport(ctx, request, [&](MemberPosSession& session) {
        if (category) {
            if (!session.Categories().contains(*category)) {
                unknownCategory = true;
                return false;
            }
            session.ChooseCategory(*category);
        }
        return true;
    });
    // Checked before outcome.written, so an unknown category gets its own message instead of a
    // plain failure.
    if (unknownCategory) {
        CliPrint(QStringLiteral("Unknown category: ") + *category);
        return CliFailed;
    }
    if (!outcome.written)
        return CliFailed;
    // Prints outcome.path as GenerateReport reports it, not the path queued above.
    CliPrint(QStringLiteral("Written: ") + outcome.path);
    return CliOk;
}

const CliRegistrar reportReg{
    {QStringLiteral("report"),
     QStringLiteral("report --kind summary|summary-period|member-positions --from YYYY-MM --to YYYY-MM "
                    "[--member ID] [--ratings 1,2,3,4,5,M] [--exclude-unscored-categories] "
                    "[--exclude-anonymous-categories] [--category NAME] --format csv|pdf OUT"),
     &RunReport}};

} // namespace

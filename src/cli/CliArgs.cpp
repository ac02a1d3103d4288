/*
 * Reads one command's argument list by removing each recognised option from it. Flag, Option and
 * Month must run before Positional, which treats every word still starting with "--" as an unknown
 * option. Fail keeps only the first problem, and Usage prints it with the command's registered
 * usage line. The free parsers turn "YYYY-MM" and "WIDTHxHEIGHT" text into values, checked only by
 * the digit limits and by QDate.
 */
#include "cli/CliArgs.h"

#include "cli/CliCommand.h"

#include <QRegularExpression>

bool CliArgs::Flag(const QString& name) {
    // removeAll takes every copy, so "--yes --yes" counts as one switch and is not a problem.
    return args_.removeAll(name) > 0;
}

std::optional<QString> CliArgs::Option(const QString& name) {
    const qsizetype i = args_.indexOf(name);
    if (i < 0)
        return std::nullopt;
    // The name is the last word. It is still removed, so Positional does not report it a second
    // time as an unknown option.
    if (i + 1 >= args_.size()) {
        Fail(QStringLiteral("Missing value: ") + name);
        args_.removeAt(i);
        return std::nullopt;
    }
    const QString value = args_.takeAt(i + 1);
    args_.removeAt(i);
    // This is checked after the first pair is removed, so only a later copy of the name can be
    // found here.
    if (args_.contains(name))
        Fail(QStringLiteral("Given twice: ") + name);
    return value;
}

std::optional<QDate> CliArgs::Month() {
    const std::optional<QString> text = Option(QStringLiteral("--month"));
    if (!text)
        return std::nullopt;
    const QDate month = ParseCliMonth(*text);
    if (!month.isValid()) {
        Fail(QStringLiteral("Not a month: ") + *text);
        return std::nullopt;
    }
    return month;
}

QStringList CliArgs::Positional() {
    for (const QString& a : args_) {
        // Only the first unknown option is reported, but the whole list is still returned.
        if (a.startsWith(QLatin1String("--"))) {
            Fail(QStringLiteral("Unknown option: ") + a);
            break;
        }
    }
    return args_;
}

QStringList CliArgs::Positional(qsizetype count) {
    const QStringList rest = Positional();
    // Fail with no text, so Usage prints only the usage line.
    if (rest.size() != count)
        Fail();
    return rest;
}

void CliArgs::Fail(const QString& problem) {
    if (failed_)
        return;
    failed_ = true;
    problem_ = problem;
}

int CliArgs::Usage(const QString& problem) {
    Fail(problem);
    if (!problem_.isEmpty())
        CliPrint(problem_);
    const CliCommand* command = FindCliCommand(command_);
    // When the command name is not registered, the name itself is printed after "usage:
    // arvelle-cli ".
    CliPrint(QStringLiteral("usage: arvelle-cli ") + (command ? command->usage : command_));
    return CliUsage;
}

std::optional<std::pair<int, int>> ParseCliYearMonth(const QString& text) {
    // " 2024-3 " trims to "2024-3" and gives (2024, 3). "2024-13" also matches and is passed on
    // unchecked.
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    return std::pair{m.captured(1).toInt(), m.captured(2).toInt()};
}

QDate ParseCliMonth(const QString& text) {
    const std::optional<std::pair<int, int>> ym = ParseCliYearMonth(text);
    // QDate(2024, 13, 1) is invalid, so an out-of-range month gives an invalid date.
    return ym ? QDate(ym->first, ym->second, 1) : QDate();
}

QSize ParseCliSize(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,6})\\s*[xX]\\s*(\\d{1,6})\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return {};
    // " 640 x 480" gives QSize(640, 480). The six-digit limit keeps toInt within int range.
    return {m.captured(1).toInt(), m.captured(2).toInt()};
}

#pragma once

#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// One command's arguments, read the same way by every command: "--name VALUE" options and "--name"
// switches in any position, each at most once, and the positional arguments left over. The first problem
// met is kept; Usage() prints it with the command's usage line.
class CliArgs {
public:
    CliArgs(QString command, QStringList args) : command_(std::move(command)), args_(std::move(args)) {}

    // Takes the switch "--name"; true when it was there.
    bool Flag(const QString& name);
    // Takes "--name VALUE"; nothing when absent. A missing value or a second "--name" is a problem.
    std::optional<QString> Option(const QString& name);
    // Takes "--month YYYY-MM" as the first day of that month; nothing when absent or malformed (a problem).
    std::optional<QDate> Month();
    // What is left once the options are taken; an option nobody took is a problem.
    QStringList Positional();
    // The positional arguments, which must be exactly `count`; otherwise a problem.
    QStringList Positional(qsizetype count);

    bool Ok() const { return !failed_; }
    // Records a problem found by the command itself (the first one wins).
    void Fail(const QString& problem = {});
    // Prints the problem (when there is one) and "usage: arvelle-cli " + the command's usage line, and
    // returns the wrong-usage exit code.
    int Usage(const QString& problem = {});

private:
    QString command_;
    QStringList args_;
    bool failed_ = false;
    QString problem_;
};

// "YYYY-MM" (the month with one or two digits) as year and month, unchecked; nothing when malformed.
std::optional<std::pair<int, int>> ParseCliYearMonth(const QString& text);
// The same as the first day of that month; invalid when malformed or out of range.
QDate ParseCliMonth(const QString& text);
// "WIDTHxHEIGHT" (x or X, blanks around the numbers allowed, up to six digits each); empty when malformed.
// Each command checks the bounds it needs.
QSize ParseCliSize(const QString& text);

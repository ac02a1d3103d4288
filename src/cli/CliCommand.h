#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class AppContext;

// Exit codes of arvelle-cli.
enum CliExit { CliOk = 0, CliFailed = 1, CliUsage = 2 };

struct CliCommand {
    QString name;
    QString usage; // one line: "init", "parse-filename NAME", ...
    std::function<int(AppContext& ctx, const QStringList& args)> run;
    // Reads or changes the tables or files of the work folder, so runs only while holding its lock.
    bool usesWorkFolder = true;
};

// Every command registers itself from its own file:
//   static const CliRegistrar reg{{"init", "init", &RunInit}};
struct CliRegistrar {
    explicit CliRegistrar(CliCommand command);
};

const CliCommand* FindCliCommand(const QString& name);
QList<const CliCommand*> AllCliCommands();

// Prints one line to standard output.
void CliPrint(const QString& line);

/*
 * Keeps the process-wide table of command-line commands, which CliRegistrar objects fill during
 * static initialisation and which is looked up by name. CliPrint writes one UTF-8 line per call to
 * standard output.
 */
#include "cli/CliCommand.h"

#include <QMap>
#include <cstdio>

namespace {
QMap<QString, CliCommand>& Registry() {
    // The table is a function-local static, so registrars in other files can insert into it during
    // their own static initialisation, whatever the file order.
    static QMap<QString, CliCommand> commands;
    return commands;
}
}  // namespace

CliRegistrar::CliRegistrar(CliCommand command) {
    Registry().insert(command.name, std::move(command));
}

const CliCommand* FindCliCommand(const QString& name) {
    auto it = Registry().constFind(name);
    return it == Registry().constEnd() ? nullptr : &it.value();
}

QList<const CliCommand*> AllCliCommands() {
    QList<const CliCommand*> out;
    // QMap iterates in key order, so the list comes out sorted by command name.
    for (auto it = Registry().cbegin(); it != Registry().cend(); ++it)
        out.append(&it.value());
    return out;
}

void CliPrint(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    // Each line is flushed at once, so a reader of the pipe gets it as soon as it is printed.
    std::fflush(stdout);
}

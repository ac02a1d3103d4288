#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs arvelle-cli as a black box and collects its exit code and output lines.
struct CliRun {
    int exitCode = -1;
    QStringList lines;
};

inline CliRun RunCli(const QStringList& args) {
    QProcess p;
    p.setProgram(QStringLiteral(ARVELLE_CLI_PATH));
    p.setArguments(args);
    p.start();
    p.waitForFinished(30000);
    CliRun r;
    r.exitCode = p.exitCode();
    r.lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return r;
}

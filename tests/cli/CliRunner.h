#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Runs arvelle-cli as a black box and collects its exit code and output, whole and as lines (empty lines
// kept, the final line break dropped).
struct CliRun {
    int exitCode = -1;
    QString out;
    QStringList lines;
};

inline CliRun RunCli(const QStringList& args,
                     const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProgram(QStringLiteral(ARVELLE_CLI_PATH));
    p.setArguments(args);
    p.setProcessEnvironment(env);
    p.start();
    p.waitForFinished(60000);
    CliRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.lines = r.out.split(QLatin1Char('\n'));
    if (r.lines.last().isEmpty())
        r.lines.removeLast();
    return r;
}

// The same with "--workdir DIR" first.
inline CliRun RunCliIn(const QString& workdir, const QStringList& args) {
    return RunCli(QStringList{QStringLiteral("--workdir"), workdir} + args);
}

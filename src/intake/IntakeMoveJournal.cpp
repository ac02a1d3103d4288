/*
 * Keeps an append-only journal of entry file moves in the work folder and settles it at start-up.
 * Record appends one line before each move, and Clear deletes the file when a run ends.
 * CompleteInterruptedIntake moves back each recorded file that reached its target but has no row
 * in the entries table. The journal is kept when any move back fails.
 */
#include "intake/IntakeMoveJournal.h"

#include "core/AppContext.h"
#include "db/TableWalk.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {
const QString kJournalName = QStringLiteral("Intake Moves.journal");

// Paths are percent-encoded, so that no file name can break a line.
QByteArray Line(const QString& from, const QString& to) {
    // "a b.jpg" is written as "a%20b.jpg", so the one space between the two paths splits each line
    // into exactly two parts.
    return QUrl::toPercentEncoding(from) + ' ' + QUrl::toPercentEncoding(to) + '\n';
}

bool HasRow(Table& entries, const QString& target) {
    const QFileInfo info(target);
    TableWalk walk(entries);
    // The view selects rows with the target's file name and its folder with a trailing "/", the
    // form in which DirLocation is matched.
    entries.SetView(Predicate::Eq(QStringLiteral("FileName"), info.fileName()) &&
                        Predicate::Eq(QStringLiteral("DirLocation"), info.path() + QLatin1Char('/')),
                    QString());
    return !entries.IsEmpty();
}
} // namespace

IntakeMoveJournal::IntakeMoveJournal(const QString& workFolder) : path_(workFolder + kJournalName) {}

bool IntakeMoveJournal::Record(const QString& from, const QString& to, QString* error) {
    QFile file(path_);
    const QByteArray line = Line(from, to);
    // Unbuffered, so a failed write shows here and not at a close nobody checks.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered) ||
        file.write(line) != line.size()) {
        if (error)
            *error = QStringLiteral("Unable to write ") + path_ + QStringLiteral(": ") + file.errorString();
        file.close();
        return false;
    }
    return true;
}

void IntakeMoveJournal::Clear() {
    QFile::remove(path_);
}

QStringList CompleteInterruptedIntake(AppContext& ctx) {
    IntakeMoveJournal journal(ctx.workFolder);
    QFile file(journal.Path());
    if (!file.exists())
        return {};
    QStringList done;
    if (!ctx.db.entries.IsDefined() || !file.open(QIODevice::ReadOnly)) {
        ctx.LogError(QStringLiteral("Add Entries - unable to settle the interrupted run of ") +
                     journal.Path());
        return done;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    bool allSettled = true;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2)
            continue; // the empty last line, or one cut by the interruption (its move never began)
        const QString from = QUrl::fromPercentEncoding(parts[0]);
        const QString to = QUrl::fromPercentEncoding(parts[1]);
        // A line is skipped when its target is gone, when its source name is taken again, or when
        // the target already has a row. In each case there is nothing to move back, or moving back
        // would meet an existing file.
        if (!QFileInfo::exists(to) || QFileInfo::exists(from) || HasRow(ctx.db.entries, to))
            continue;
        QFile moved(to);
        QString text;
        if (moved.rename(from)) {
            text = to +
                   QStringLiteral(" had no entry row after an interrupted Add Entries - moved back to ") +
                   from;
        } else {
            allSettled = false;
            text = to +
                   QStringLiteral(" has no entry row after an interrupted Add Entries and could not be "
                                  "moved back to ") +
                   from + QStringLiteral(": ") + moved.errorString();
        }
        ctx.LogError(QStringLiteral("Add Entries - ") + text);
        done.append(text);
    }
    // A journal that could not be settled stays for the next start.
    if (allSettled)
        journal.Clear();
    return done;
}

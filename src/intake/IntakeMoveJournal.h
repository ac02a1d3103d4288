#pragma once

#include <QString>
#include <QStringList>

class AppContext;

// The moves of entry files into the category folders, each written down before it happens, so that a
// run cut short (a kill, a crash, a power cut) can be settled at the next start: a moved file whose row
// never reached the entries table goes back to the entries folder, where the next run finds it again.
// The file lives in the work folder, as the entries folder of the interrupted run is not known then.
class IntakeMoveJournal {
public:
    explicit IntakeMoveJournal(const QString& workFolder);

    // Writes the move down; false (with `error`) when that cannot be done, and the move must not happen.
    bool Record(const QString& from, const QString& to, QString* error);
    // The run is over: every recorded file has its row or was put back.
    void Clear();

    QString Path() const { return path_; }

private:
    QString path_;
};

// Settles the moves of an interrupted run against the loaded entries table; returns a line for each
// file put back (also logged) and for each that could not be. Nothing is done when there is no journal.
QStringList CompleteInterruptedIntake(AppContext& ctx);

#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class AppContext;

// "Table Update.journal" in the work folder: written before an operation that saves several tables and
// removed once the last of them is saved. A start that finds it (a kill or a failed save came between the
// saves) first puts back the table files it names from their backups, then works out again the values one
// table keeps about another, before anything else reads them.
struct TableUpdateJournal {
    bool salons = false;      // each salon's MemCnt, each member's SalonAcc, the names copied into results
    bool lastEntries = false; // each member's LastEntry from the entries left
    bool cameras = false;     // the cameras table rebuilt from the entries' pictures
    QList<QPair<QString, QString>> restores; // backup -> table file, put back whole (an undo)
};

QString TableUpdateJournalPath(const AppContext& ctx);

// Writes the journal (merged with one still there); false with `error` set when it could not be written,
// and the operation must then not start.
bool OpenTableUpdateJournal(AppContext& ctx, const TableUpdateJournal& journal, QString* error = nullptr);

// The operation's last save is done: the journal goes.
void CloseTableUpdateJournal(AppContext& ctx);

// The journal an operation keeps open while it lives: opened by Open(), closed by Done(); left in place
// when the operation ends otherwise (a failed save), so that the next start settles it.
class TableUpdateScope {
public:
    explicit TableUpdateScope(AppContext& ctx) : ctx_(ctx) {}
    // False after a message and a log line (`operation` names it) when the journal cannot be written.
    bool Open(const TableUpdateJournal& journal, const QString& operation);
    void Done();

private:
    AppContext& ctx_;
};

enum class TableUpdateSettled { Nothing, Settled, Failed };

// Start-up, once the seven tables are loaded. `rebuildCameras` rebuilds the cameras table (may be empty when
// this run rebuilt it already). Failed after a message: the start must stop, the journal stays.
TableUpdateSettled SettleTableUpdateJournal(AppContext& ctx, const std::function<void()>& rebuildCameras);

// The derived values, worked out from the tables in memory and saved; used by the settling and by tests.
void RecountSalons(AppContext& ctx);
void RecountLastEntries(AppContext& ctx);

#pragma once

#include <QDate>
#include <QList>
#include <QStringList>

class AppContext;
class Table;

// "Salon Data.csv": the salons and the members' salon results in one file, carried between
// installations. The import replaces both tables with the file's contents, but only once every line of
// the file has been read and checked: a file that fails anywhere changes nothing. Before the tables are
// replaced each table file is copied to a backup of this run's own ("<file>.<yyyyMMdd-HHmmss>.bak").

inline const QString kSalonFileHeader = QStringLiteral("SalonName,SalonDate,MemberCount");
inline const QString kSalonMemberFileHeader =
    QStringLiteral("SalonName,SalonDate,MemberName,Acceptances,Merits");

enum class SalonFileOutcome { Done, Stopped, Failed };

// Both tables in their views' order: the salon header and lines, an empty line, the result header and
// lines. The views stay as they were.
QStringList SalonDataLines(Table& salons, Table& salonMembers);

SalonFileOutcome ExportSalonData(AppContext& ctx);

// What a salon file holds, checked line by line against the members.
struct SalonFileContents {
    struct Salon {
        QString name;
        QDate date;
        qint64 memberCount = 0;
    };
    struct Result {
        int salon = 0; // index into salons
        qint64 memberId = 0;
        QString memberName; // as the member's record gives it
        qint64 acceptances = 0;
        qint64 merits = 0;
    };
    QList<Salon> salons;
    QList<Result> results;
    int skipped = 0;      // result lines naming a salon or member that does not exist
    int failedLine = -1;  // index of the first line that could not be read (the header is line 0)
    QString failedReason; // what was wrong with it, for the log
};

// What the file's counts may hold: a salon's results and the acceptances or merits of one result, as
// "salon-result-add" takes them.
inline constexpr qint64 kMaxSalonMemberCount = 2147483647;
inline constexpr qint64 kMaxSalonResultCount = 9999;

// Each table's import backups beyond the newest this many are removed after a new one is made.
inline constexpr int kSalonImportBackupsKept = 10;

// Reads the lines after the header; stops at the first line that fails (too few or too many cells, a date
// that is no date, a name too long for its table, a count below 0 or too large). `members` is searched
// without regard to its filter.
SalonFileContents ReadSalonFile(const QStringList& lines, Table& members);

struct SalonImportResult {
    SalonFileOutcome outcome = SalonFileOutcome::Stopped;
    int skipped = 0;
    int failedLine = -1;
};

// "Import Salon Data".
SalonImportResult ImportSalonData(AppContext& ctx);

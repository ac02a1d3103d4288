#pragma once

#include "db/Table.h"

#include <QDate>
#include <QSize>
#include <QString>

#include <optional>

class AppContext;

// Rows for the club tables, with the values most tests do not care about filled in.
struct MemberSeed {
    QString last;
    QString first;
    QString entryName; // empty: last and first name in lower case
    QString rating = QStringLiteral("3");
    bool paid = true;
    bool committee = false;
    QDate lastEntry = {};
    std::optional<qint64> siteId = std::nullopt;
    QDate feePaid = {};
    QDate feeExpires = {};
    std::optional<int> salonAcc = std::nullopt;
    QString email = {};
    QString phoneCell = {};
    QString phoneAlt = {};
};

struct CategorySeed {
    QString name;
    QString ind;
    QString folder = {}; // empty: the name
    int max = 3;
    QString hotkey = {}; // empty: the indicator's first letter
    bool mustScore = false;
    bool incWebExp = false;
    QString desc = {}; // empty: the name
    bool subjLink = false;
    bool anonymous = false;
};

struct EntrySeed {
    qint64 member = 1;
    QString file;
    QDate month = QDate(2026, 3, 1);
    QString category = QStringLiteral("Open");
    QString title = QStringLiteral("Title");
    QString dir = QStringLiteral("/photos/");
    std::optional<int> mark = std::nullopt;
    std::optional<int> votes = std::nullopt;
    QString pos = {};
    QString judge = {};
    QString award = {};
    QString flagged = {};
    // Zero or more: a real small JPEG is written at dir + file, its picture told apart by the number.
    int jpeg = -1;
    QSize jpegSize = QSize(64, 48);
    std::optional<int> sizeB = std::nullopt;
};

// Each appends one row to its table and returns the new key (0 for subjects).
qint64 SeedMember(Table& members, const MemberSeed& s);
qint64 SeedCategory(Table& categories, const CategorySeed& s);
void SeedSubject(Table& subjects, const QDate& month, const QString& subject);
qint64 SeedEntry(Table& entries, const EntrySeed& s);

// A small JPEG whose picture differs by `seed`, so that copies can be told apart.
void WriteTestJpeg(const QString& path, int seed = 0, int width = 64, int height = 48);

// One field of an entry as its table file holds it (null when the entry is not there).
Value StoredEntryValue(const AppContext& ctx, qint64 entryId, const QString& field);

// Fills a context's tables; a table without fields is created the first time a row goes into it.
class ClubSeed {
public:
    explicit ClubSeed(AppContext& ctx) : ctx_(ctx) {}

    // Creates the four main tables, which start-up looks for, empty.
    ClubSeed& MainTables();

    qint64 Member(const MemberSeed& s);
    qint64 Category(const CategorySeed& s);
    void Subject(const QDate& month, const QString& subject);
    qint64 Entry(const EntrySeed& s);

    // A month in one line: categories "Open" (o) and "Monochrome" (m), members Smith John (1) and Lee Ann
    // (2), the subject "Shadows", and `count` scored entries taking turns between the members and the
    // categories, each a real JPEG in the work folder's "Categories/<folder>/", marks 20, 21, ... and
    // positions "1", "2", "3" for the three best.
    ClubSeed& Month(const QDate& month = QDate(2026, 3, 1), int count = 6);

    // Saves every table that has fields to its path.
    void Save();

private:
    Table& Defined(int id);

    AppContext& ctx_;
};

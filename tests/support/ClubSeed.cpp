/*
 * Seeding helpers for the club tables. Each helper appends one row, fills the fields the seed
 * leaves empty with defaults, posts it, and returns the key one below the table's next key.
 * ClubSeed wraps these helpers so that a table is created only when its first row goes in. Month
 * builds a whole competition month from them, with real JPEG files. Save writes only the tables
 * that have fields, and StoredEntryValue reads a single entry field back from the entries file.
 */
#include "support/ClubSeed.h"

#include "core/AppContext.h"
#include "core/CreateTables.h"
#include "core/TablePaths.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
// Boolean fields are stored as the strings "Yes" and "No".
QString YesNo(bool b) {
    return b ? QStringLiteral("Yes") : QStringLiteral("No");
}
} // namespace

qint64 SeedMember(Table& t, const MemberSeed& s) {
    t.Append();
    t.SetValue("LastName", s.last);
    t.SetValue("FirstName", s.first);
    // With no entry name given, the default is last name then first name in lower case: Smith,
    // John becomes "smith john".
    t.SetValue("EntryName",
               s.entryName.isEmpty() ? (s.last + QLatin1Char(' ') + s.first).toLower() : s.entryName);
    t.SetValue("Rating", s.rating);
    t.SetValue("MembershipPD", YesNo(s.paid));
    t.SetValue("Committee", YesNo(s.committee));
    // Optional fields are written only when given, so otherwise they stay null in the row.
    if (s.lastEntry.isValid())
        t.SetValue("LastEntry", s.lastEntry);
    if (s.siteId)
        t.SetValue("SiteID", *s.siteId);
    if (s.feePaid.isValid())
        t.SetValue("MFDatePaid", s.feePaid);
    if (s.feeExpires.isValid())
        t.SetValue("MFDateExp", s.feeExpires);
    if (s.salonAcc)
        t.SetValue("SalonAcc", *s.salonAcc);
    if (!s.email.isEmpty())
        t.SetValue("EMail", s.email);
    if (!s.phoneCell.isEmpty())
        t.SetValue("PhoneCell", s.phoneCell);
    if (!s.phoneAlt.isEmpty())
        t.SetValue("PhoneAlt", s.phoneAlt);
    t.Post();
    // NextKey is the key the next row would get, so one below it is the key of the row just
    // posted.
    return t.NextKey() - 1;
}

qint64 SeedCategory(Table& t, const CategorySeed& s) {
    t.Append();
    t.SetValue("CatName", s.name);
    // An empty description and an empty folder both fall back to the name, and an empty hotkey to
    // the indicator's first letter.
    t.SetValue("Desc", s.desc.isEmpty() ? s.name : s.desc);
    t.SetValue("Folder", s.folder.isEmpty() ? s.name : s.folder);
    t.SetValue("EntryInd", s.ind);
    t.SetValue("Hotkey", s.hotkey.isEmpty() ? s.ind.left(1) : s.hotkey);
    t.SetValue("MemCompMax", s.max);
    // CompReq is fixed at "No"; the seed has no field for it.
    t.SetValue("CompReq", YesNo(false));
    t.SetValue("SubjLink", YesNo(s.subjLink));
    t.SetValue("MustScore", YesNo(s.mustScore));
    t.SetValue("IncWebExp", YesNo(s.incWebExp));
    t.SetValue("Anonymous", YesNo(s.anonymous));
    t.Post();
    return t.NextKey() - 1;
}

void SeedSubject(Table& t, const QDate& month, const QString& subject) {
    t.Append();
    t.SetValue("CompDate", month);
    t.SetValue("Subject", subject);
    t.Post();
}

qint64 SeedEntry(Table& t, const EntrySeed& s) {
    // A non-negative jpeg seed writes a real file at dir + file, so dir must end with a separator;
    // Month appends '/'.
    if (s.jpeg >= 0) {
        QDir().mkpath(s.dir);
        WriteTestJpeg(s.dir + s.file, s.jpeg, s.jpegSize.width(), s.jpegSize.height());
    }
    t.Append();
    t.SetValue("MemberID", s.member);
    t.SetValue("CompDate", s.month);
    t.SetValue("FileName", s.file);
    t.SetValue("DirLocation", s.dir);
    t.SetValue("Title", s.title);
    t.SetValue("Category", s.category);
    if (s.mark)
        t.SetValue("Mark", *s.mark);
    if (s.votes)
        t.SetValue("Votes", *s.votes);
    if (!s.pos.isEmpty())
        t.SetValue("MonthPos", s.pos);
    if (!s.judge.isEmpty())
        t.SetValue("Judge", s.judge);
    if (!s.award.isEmpty())
        t.SetValue("Award", s.award);
    if (!s.flagged.isEmpty())
        t.SetValue("Flagged", s.flagged);
    if (s.sizeB)
        t.SetValue("SizeB", *s.sizeB);
    t.Post();
    return t.NextKey() - 1;
}

void WriteTestJpeg(const QString& path, int seed, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // The hue steps by 37 degrees per seed: seed 2 gives 74.
    image.fill(QColor::fromHsv((seed * 37) % 360, 200, 200));
    QPainter p(&image);
    // The black block moves by seed % (width / 2): at width 64, seeds 0 and 32 share a position
    // but differ in hue.
    p.fillRect(seed % (width / 2), 4, width / 3, height / 3, Qt::black);
    p.end();
    // Quality 90; a failed save stops the test and reports the path.
    ASSERT_TRUE(image.save(path, "JPG", 90)) << path.toStdString();
}

Value StoredEntryValue(const AppContext& ctx, qint64 entryId, const QString& field) {
    Table t(QStringLiteral("Entries"));
    t.Load(TablePath(ctx, TableId::Entries));
    t.SetFilter(Predicate::Eq(QStringLiteral("EntryID"), entryId));
    // Reads from the file, not the in-memory table, and gives a null Value for a missing entry.
    return t.IsEmpty() ? Value() : t.GetValue(field);
}

ClubSeed& ClubSeed::MainTables() {
    for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories})
        Defined(int(id));
    return *this;
}

// Creates a table's fields only when it has none, so repeated calls reuse the existing definition.
Table& ClubSeed::Defined(int id) {
    Table& t = ctx_.db.Get(static_cast<TableId>(id));
    if (!t.IsDefined())
        EXPECT_TRUE(CreateTableDS(ctx_, static_cast<TableId>(id)));
    return t;
}

qint64 ClubSeed::Member(const MemberSeed& s) {
    return SeedMember(Defined(int(TableId::Members)), s);
}

qint64 ClubSeed::Category(const CategorySeed& s) {
    return SeedCategory(Defined(int(TableId::Categories)), s);
}

void ClubSeed::Subject(const QDate& month, const QString& subject) {
    SeedSubject(Defined(int(TableId::Subjects)), month, subject);
}

qint64 ClubSeed::Entry(const EntrySeed& s) {
    return SeedEntry(Defined(int(TableId::Entries)), s);
}

ClubSeed& ClubSeed::Month(const QDate& month, int count) {
    // Monochrome keeps its files in the "Mono" folder; Open falls back to its own name.
    const CategorySeed categories[] = {
        {.name = QStringLiteral("Open"), .ind = QStringLiteral("o")},
        {.name = QStringLiteral("Monochrome"), .ind = QStringLiteral("m"), .folder = QStringLiteral("Mono")}};
    for (const CategorySeed& c : categories)
        Category(c);
    const qint64 members[] = {Member({.last = QStringLiteral("Smith"), .first = QStringLiteral("John")}),
                              Member({.last = QStringLiteral("Lee"), .first = QStringLiteral("Ann")})};
    Subject(month, QStringLiteral("Shadows"));
    for (int i = 0; i < count; ++i) {
        // i % 2 alternates both category and member: even rows are Open by member 1, odd rows
        // Monochrome by member 2.
        const CategorySeed& c = categories[i % 2];
        // Marks rise with i, so the last entries score highest.
        const int mark = 20 + i;
        // With the default count of 6, i = 3, 4, 5 get positions "3", "2", "1", and i = 3 is filed
        // as "m2-entry 4.jpg" under Categories/Mono/.
        Entry({.member = members[i % 2],
               .file = QStringLiteral("%1%2-entry %3.jpg").arg(c.ind).arg(i / 2 + 1).arg(i + 1),
               .month = month,
               .category = c.name,
               .title = QStringLiteral("Entry %1").arg(i + 1),
               .dir = ctx_.workFolder + QStringLiteral("Categories/") +
                      (c.folder.isEmpty() ? c.name : c.folder) + QLatin1Char('/'),
               .mark = mark,
               .pos = i >= count - 3 ? QString::number(count - i) : QString(),
               .jpeg = i});
    }
    return *this;
}

void ClubSeed::Save() {
    // Tables that never received fields are skipped, so no empty files are written.
    for (TableId id : kAllTables) {
        Table& t = ctx_.db.Get(id);
        if (t.IsDefined())
            t.Save(TablePath(ctx_, id));
    }
}

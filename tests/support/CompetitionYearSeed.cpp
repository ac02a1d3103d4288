/*
 * Fills a work folder with a year of club competition data. It creates any tables not yet defined,
 * adds five categories through ClubSeed, a set of members, one subject per month and
 * entriesPerMonth scored entries per month, and then replaces the award points table. Marks come
 * from a small generator seeded with a constant, so each run gives the same club. Names, ratings,
 * categories, judges and entry owners are picked by modular arithmetic over fixed lists, not at
 * random.
 */
#include "support/CompetitionYearSeed.h"

#include "core/AppContext.h"
#include "core/CreateTables.h"
#include "support/ClubSeed.h"

#include <QStringList>

#include <algorithm>

namespace {
class Sequence {
public:
    explicit Sequence(quint32 seed) : state_(seed) {}
    // Each call advances the state by a multiply-add that wraps modulo 2^32 and drops the low 8
    // bits, which cycle quickly in this kind of step. It returns 0..bound-1, so bound must be
    // positive.
    int Next(int bound) {
        state_ = state_ * 1664525u + 1013904223u;
        return int((state_ >> 8) % quint32(bound));
    }

private:
    quint32 state_;
};
} // namespace

void CompetitionYearSeed::Seed(AppContext& ctx) const {
    // Only undefined tables are created, so tables that already exist keep their rows.
    for (TableId id : kAllTables)
        if (!ctx.db.Get(id).IsDefined())
            CreateTableDS(ctx, id);
    ClubSeed seed(ctx);
    seed.Category({.name = QStringLiteral("Set Subject"),
                   .ind = QStringLiteral("s"),
                   .mustScore = true,
                   .subjLink = true});
    seed.Category({.name = QStringLiteral("Open"), .ind = QStringLiteral("o"), .mustScore = true});
    seed.Category({.name = QStringLiteral("Monochrome"), .ind = QStringLiteral("m"), .mustScore = true});
    seed.Category(
        {.name = QStringLiteral("Nature"), .ind = QStringLiteral("n"), .mustScore = true, .anonymous = true});
    seed.Category({.name = QStringLiteral("Beginners"), .ind = QStringLiteral("b")});
    const QStringList categories{QStringLiteral("Set Subject"), QStringLiteral("Open"),
                                 QStringLiteral("Monochrome"), QStringLiteral("Nature"),
                                 QStringLiteral("Beginners")};
    const QStringList surnames{
        QStringLiteral("Abbott"),   QStringLiteral("Botha"),   QStringLiteral("Coetzee"),
        QStringLiteral("Dlamini"),  QStringLiteral("Erasmus"), QStringLiteral("Fourie"),
        QStringLiteral("Govender"), QStringLiteral("Hughes"),  QStringLiteral("Isaacs"),
        QStringLiteral("Jacobs"),   QStringLiteral("Khumalo"), QStringLiteral("Louw"),
        QStringLiteral("Mokoena"),  QStringLiteral("Naidoo"),  QStringLiteral("O'Brien"),
        QStringLiteral("Pillay"),   QStringLiteral("Quinn"),   QStringLiteral("Roux"),
        QStringLiteral("Steyn"),    QStringLiteral("Taylor")};
    const QStringList firstNames{QStringLiteral("Anna"),  QStringLiteral("Ben"),   QStringLiteral("Carla"),
                                 QStringLiteral("David"), QStringLiteral("Elise"), QStringLiteral("Frank"),
                                 QStringLiteral("Grace"), QStringLiteral("Hennie")};
    const QString ratings = QStringLiteral("12345M");
    QList<qint64> ids;
    // Ratings cycle through "1" to "5" and "M", and every fourth member (i = 3, 7, ...) is unpaid.
    // The first name index is (i / 20 + i) % 8: i = 0 gives Anna with Abbott, while i = 20 gives
    // Frank with Abbott again, so a repeated surname gets a different first name.
    for (int i = 0; i < members; ++i)
        ids << seed.Member({.last = surnames[i % surnames.size()],
                            .first = firstNames[(i / surnames.size() + i) % firstNames.size()],
                            .entryName = QStringLiteral("member %1").arg(i + 1),
                            .rating = QString(ratings[i % ratings.size()]),
                            .paid = i % 4 != 3});
    const QStringList judges{QStringLiteral("Pieter Venter"), QStringLiteral("Mary O'Neill"),
                             QStringLiteral("Sipho Ndlovu"), QStringLiteral("Joan Clarke")};
    Sequence rnd(20260313);
    for (int mi = 0; mi < months; ++mi) {
        const QDate month = firstMonth.addMonths(mi);
        seed.Subject(month, QStringLiteral("Subject of %1").arg(month.toString(QStringLiteral("MMMM yyyy"))));
        // One judge most months, two or three in some.
        const int panel = mi % 4 == 1 ? 2 : (mi % 6 == 5 ? 3 : 1);
        QList<int> marks;
        for (int e = 0; e < entriesPerMonth; ++e)
            marks << std::clamp(14 + rnd.Next(9) + rnd.Next(9), 10, 30);
        QList<int> order(entriesPerMonth);
        for (int e = 0; e < entriesPerMonth; ++e)
            order[e] = e;
        // Sorted by mark, highest first. The sort is stable, so tied entries keep entry order and
        // the earlier entry takes the higher place.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return marks[a] > marks[b]; });
        for (int e = 0; e < entriesPerMonth; ++e) {
            const int mark = marks[e];
            // The rank is the entry's index in the sorted order; ranks 0..2 become positions "1"
            // to "3" below.
            const int rank = int(order.indexOf(e));
            const QString category = categories[(e + mi) % categories.size()];
            // A mark of 27..30 gets Gold, 24..26 Silver, 20..23 Bronze and anything lower no
            // award.
            const QString award = mark >= 27
                                      ? QStringLiteral("Gold")
                                      : (mark >= 24 ? QStringLiteral("Silver")
                                                    : (mark >= 20 ? QStringLiteral("Bronze") : QString()));
            // 7 shares no factor with 40, so with 40 members entries 0..39 of a month go to 40
            // different members and entries 40..49 repeat the owners of 0..9. The integer division
            // splits the month's entries into panel equal blocks: with panel 2 and 50 entries,
            // entries 0..24 get judge mi % 4 and entries 25..49 get judge (mi + 1) % 4.
            seed.Entry({.member = ids[(e * 7 + mi) % ids.size()],
                        .file = QStringLiteral("%1-%2-%3.jpg")
                                    .arg(month.toString(QStringLiteral("yyyyMM")))
                                    .arg(e)
                                    .arg(category.left(1)),
                        .month = month,
                        .category = category,
                        .title = QStringLiteral("Entry %1").arg(e + 1),
                        .mark = mark,
                        .pos = rank < 3 ? QString::number(rank + 1) : QString(),
                        .judge = judges[(mi + e * panel / entriesPerMonth) % judges.size()],
                        .award = award});
        }
    }
    // Assignment replaces the whole map, so any points set earlier are gone.
    ctx.awards.AwardPoints = {{QStringLiteral("Gold"), 5},
                              {QStringLiteral("Silver"), 3},
                              {QStringLiteral("Bronze"), 1},
                              {QStringLiteral("Monthly 1st Place"), 5},
                              {QStringLiteral("Monthly 2nd Place"), 3},
                              {QStringLiteral("Monthly 3rd Place"), 1}};
}

/*
 * Builds one competition month in a fresh work folder and gives tests short ways to add entries,
 * cast votes, run the winner calculation and read results back. The constructor creates the
 * entries, categories and members tables and applies the March 2026 entry filter before any entry
 * is added. Add seeds each entry for member 1 with numbered file and title, filling judge, award
 * and flag. Field reads the in-memory entries table, while FileField loads a separate copy from
 * the table file, so tests can tell what was saved from what is only held. Run hands the shared
 * context and display to GetTopScorers.
 */
#pragma once

#include "core/CreateTables.h"
#include "core/ListFilters.h"
#include "core/TablePaths.h"
#include "db/TableWalk.h"
#include "scoring/EntryVotes.h"
#include "scoring/GetTopScorers.h"
#include "scoring/WinnerDisplay.h"
#include "support/ClubSeed.h"
#include "support/QtPrinters.h"
#include "support/TempWorkFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// A competition month built entry by entry in a fresh work folder: March 2026 selected, categories "Open"
// and "Set" unless the test adds its own.
struct WinnersMonth {
    static QDate March() { return QDate(2026, 3, 1); }

    // ctx binds to app's context, which works because app is declared before ctx and members are
    // built in declaration order.
    WinnersMonth() : ctx(*app.ctx) {
        // EXPECT keeps a failed creation from aborting the constructor, so later checks still
        // report.
        EXPECT_TRUE(CreateEntriesDS(ctx));
        EXPECT_TRUE(CreateCategoriesDS(ctx));
        EXPECT_TRUE(CreateMembersDS(ctx));
        ctx.state.entryFilter.month = March();
        // The filter uses the month set just above, so the entries view covers March 2026.
        ApplyEntryDateFilter(ctx);
    }

    void AddCategory(const QString& name, bool mustScore) {
        // The indicator is the category's first letter and the per-member limit is 2.
        SeedCategory(
            ctx.db.categories,
            {.name = name, .ind = name.left(1), .max = 2, .mustScore = mustScore, .incWebExp = true});
    }

    struct EntryPlan {
        // No mark leaves the Mark field unset, so the entry counts as unscored.
        std::optional<int> mark;
        std::optional<int> votes = std::nullopt;
        QString pos = QString();
        QString category = QStringLiteral("Open");
        QDate month = March();
    };

    qint64 Add(const EntryPlan& s) {
        TableWalk walk(ctx.db.entries);
        // Starts at 1 and rises with each entry, so every file name and title differs.
        const qint64 n = ++added;
        return SeedEntry(ctx.db.entries, {.member = 1,
                                          .file = QStringLiteral("Entry %1.jpg").arg(n),
                                          .month = s.month,
                                          .category = s.category,
                                          .title = QStringLiteral("Photo %1").arg(n),
                                          .mark = s.mark,
                                          .votes = s.votes,
                                          .pos = s.pos,
                                          .judge = "Ann",
                                          .award = "Merit",
                                          .flagged = "Yes"});
    }

    // Marks in order, all in "Open"; returns their ids.
    QList<qint64> AddMarks(std::initializer_list<int> marks) {
        QList<qint64> ids;
        for (int m : marks)
            ids << Add({m});
        return ids;
    }

    Value Field(qint64 id, const QString& field) {
        Table& e = ctx.db.entries;
        TableWalk walk(e);
        e.SetFilter(Predicate::Eq("EntryID", id));
        // An unknown id gives a null Value rather than reading whatever row is current.
        return e.IsEmpty() ? Value() : e.GetValue(field);
    }
    QString Pos(qint64 id) { return Field(id, "MonthPos").AsString(); }
    std::optional<qint64> Votes(qint64 id) {
        const Value v = Field(id, "Votes");
        // A null Votes field becomes nullopt, so "no votes" and a stored count can be told apart.
        return v.IsNull() ? std::nullopt : std::optional<qint64>(v.AsInt());
    }
    QStringList Positions(const QList<qint64>& ids) {
        QStringList p;
        for (qint64 id : ids)
            p << Pos(id);
        return p;
    }

    // Fails the test at once unless the votes are stored.
    void Vote(qint64 id, int votes) { ASSERT_EQ(StoreVotes(ctx, id, votes), StoreVotesResult::Stored); }

    WinnersOutcome Run() { return GetTopScorers(ctx, display); }

    // The entries table as its file holds it.
    std::unique_ptr<Table> Reloaded() {
        // A fresh Table loaded from disk sees only what has been saved, never pending changes.
        auto t = std::make_unique<Table>(QStringLiteral("Entries"));
        t->Load(TablePath(ctx, TableId::Entries));
        return t;
    }
    Value FileField(qint64 id, const QString& field) {
        auto t = Reloaded();
        t->SetFilter(Predicate::Eq("EntryID", id));
        return t->IsEmpty() ? Value() : t->GetValue(field);
    }

    TestApp app;
    AppContext& ctx;
    ReportingWinnerDisplay display;
    qint64 added = 0;
};

#pragma once

// A club with categories, a subject and entries written straight into the tables, for the entries and
// shortcuts documents.

#include "PdfProbe.h"
#include "core/CreateTables.h"
#include "core/ListFilters.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace reports_test {

struct EntriesClub {
    static inline const QDate kMarch{2026, 3, 1};

    EntriesClub() {
        AppContext& ctx = *app.ctx;
        for (TableId id : kAllTables)
            EXPECT_TRUE(CreateTableDS(ctx, id));
        ctx.settings.ClubName = QStringLiteral("Harbour Camera Club");
        ctx.settings.MaxScore = 30;
        memberId = ClubSeed(ctx).Member({.last = QStringLiteral("Smith"), .first = QStringLiteral("John")});
        AddSubject(kMarch, QStringLiteral("Reflections"));
        ctx.state.entryFilter.month = kMarch;
    }

    void AddCategory(const QString& name, const QString& hotkey, const QString& desc, bool subjLink = false,
                     bool mustScore = false) {
        ClubSeed(*app.ctx).Category({.name = name,
                                     .ind = hotkey.toLower(),
                                     .hotkey = hotkey,
                                     .mustScore = mustScore,
                                     .desc = desc,
                                     .subjLink = subjLink});
    }

    void AddSubject(const QDate& month, const QString& subject) {
        ClubSeed(*app.ctx).Subject(month, subject);
    }

    void AddEntry(const QString& category, const QString& title, int sizeB, std::optional<int> mark = {},
                  const QDate& month = kMarch) {
        ClubSeed(*app.ctx).Entry({.member = memberId,
                                  .file = QStringLiteral("%1-%2.jpg").arg(category, title).toLower(),
                                  .month = month,
                                  .category = category,
                                  .title = title,
                                  .dir = app.Path("entries/"),
                                  .mark = mark,
                                  .sizeB = sizeB});
    }

    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TestApp app;
    qint64 memberId = 0;
};

// The page texts of a document, one string for all pages.
inline QString AllText(const PdfProbe& pdf) {
    QString text;
    for (int page = 1; page <= pdf.Pages().size(); ++page)
        text += pdf.PageText(page);
    return text;
}

} // namespace reports_test

#define REQUIRE_PDF_TOOLS()                                                                                  \
    if (!HavePoppler())                                                                                      \
    GTEST_SKIP() << "poppler-utils not installed"

/*
 * Builds a small club for the entries-document tests: the constructor creates every table, sets
 * the club name and a maximum score of 30, adds one member and a March subject, and points the
 * entry filter at March. The Add methods then append rows straight into the categories, subjects
 * and entries tables, with every entry belonging to that one member, so a test shapes the month
 * before it writes a document. AllText joins a PDF's page texts, and REQUIRE_PDF_TOOLS skips a
 * test where poppler is absent.
 */
#pragma once

// A club with categories, a subject and entries written straight into the tables, for the entries and
// shortcuts documents.

#include "PdfProbe.h"
#include "db/CreateTables.h"
#include "db/ListFilters.h"
#include "support/TempWorkFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace reports_test {

struct EntriesClub {
    // The month used by the constructor's subject and entry filter, and AddEntry's default month.
    static inline const QDate kMarch{2026, 3, 1};

    EntriesClub() {
        AppContext& ctx = *app.ctx;
        for (TableId id : kAllTables)
            EXPECT_TRUE(CreateTableDS(ctx, id));
        ctx.settings.ClubName = QStringLiteral("Harbour Camera Club");
        ctx.settings.MaxScore = 30;
        Table& m = ctx.db.members;
        m.Append();
        m.SetValue("LastName", "Smith");
        m.SetValue("FirstName", "John");
        m.SetValue("EntryName", "smith john");
        m.SetValue("Rating", "3");
        m.SetValue("MembershipPD", "Yes");
        m.SetValue("Committee", "No");
        m.Post();
        // Read back after Post, so memberId is the key the table gave the row; every AddEntry uses
        // it.
        memberId = m.AsInt("MemberID");
        AddSubject(kMarch, QStringLiteral("Reflections"));
        ctx.state.entryFilter.month = kMarch;
    }

    void AddCategory(const QString& name, const QString& hotkey, const QString& desc, bool subjLink = false,
                     bool mustScore = false) {
        Table& t = app.ctx->db.categories;
        t.Append();
        t.SetValue("CatName", name);
        t.SetValue("Desc", desc);
        t.SetValue("Folder", name);
        // EntryInd stores the hotkey in lower case, so "O" becomes "o", and Folder repeats the
        // category name.
        t.SetValue("EntryInd", hotkey.toLower());
        t.SetValue("Hotkey", hotkey);
        t.SetValue("MemCompMax", 3);
        t.SetValue("SubjLink", subjLink ? "Yes" : "No");
        t.SetValue("MustScore", mustScore ? "Yes" : "No");
        // These three flags are always No; only SubjLink and MustScore vary between categories.
        for (const char* f : {"CompReq", "IncWebExp", "Anonymous"})
            t.SetValue(f, "No");
        t.Post();
    }

    void AddSubject(const QDate& month, const QString& subject) {
        Table& t = app.ctx->db.subjects;
        t.Append();
        t.SetValue("CompDate", month);
        t.SetValue("Subject", subject);
        t.Post();
    }

    void AddEntry(const QString& category, const QString& title, int sizeB, std::optional<int> mark = {},
                  const QDate& month = kMarch) {
        Table& t = app.ctx->db.entries;
        t.Append();
        t.SetValue("MemberID", memberId);
        t.SetValue("CompDate", month);
        // The file name is category-title in lower case: Open and harbour lights give
        // "open-harbour lights.jpg". No file is written at that location.
        t.SetValue("FileName", QStringLiteral("%1-%2.jpg").arg(category, title).toLower());
        t.SetValue("DirLocation", app.Path("entries/"));
        t.SetValue("Title", title);
        t.SetValue("Category", category);
        t.SetValue("SizeB", sizeB);
        // Without a mark the field stays unset, which the PDF tests treat as different from a
        // stored 0.
        if (mark)
            t.SetValue("Mark", *mark);
        t.Post();
    }

    static QByteArray Read(const QString& path) {
        QFile f(path);
        // An unreadable path yields an empty array instead of an error.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TestApp app;
    qint64 memberId = 0;
};

// The page texts of a document, one string for all pages.
inline QString AllText(const PdfProbe& pdf) {
    QString text;
    // Pages are numbered from 1 up to the page count.
    for (int page = 1; page <= pdf.Pages().size(); ++page)
        text += pdf.PageText(page);
    return text;
}

} // namespace reports_test

// GTEST_SKIP returns from the test, so the macro goes before any work the test does.
#define REQUIRE_PDF_TOOLS()                                                                                  \
    if (!HavePoppler())                                                                                      \
    GTEST_SKIP() << "poppler-utils not installed"

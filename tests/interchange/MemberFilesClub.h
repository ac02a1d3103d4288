/*
 * Builds a club fixture as on a first start. The constructor answers the start-up prompt with Ok,
 * expects the data sets to load as Ready, seeds four members and sets one birthday. It then sorts
 * the members table by last and first name and saves it to its table file, then creates the files
 * folder. The test UI's shown messages and queued answers are cleared last, so a test sees only
 * what its own calls produce. Set edits the live table, while Stored reloads the saved file to
 * read what was actually written.
 */
#pragma once

#include "core/LoadDataSets.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "interchange/CsvTextFile.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// A club as on a first start, with three members: Smith John (rating 3, mobile, birthday 5 March),
// O'Brien Tom (Master, committee, e-mail) and Müller Zoë (rating 1), plus the placeholder member.
struct MemberFilesClub {
    MemberFilesClub() {
        AppContext& ctx = *app.ctx;
        // The Ok answer is queued before LoadDataSets so that any message it raises on a first
        // start is answered. Without it, the load could not be expected to reach Ready.
        app.ui.Answer(MsgButton::Ok);
        EXPECT_EQ(LoadDataSets(ctx), LoadDataSetsResult::Ready);
        Table& m = ctx.db.members;
        smith = SeedMember(m, {.last = "Smith", .first = "John", .phoneCell = "0821234567"});
        obrien = SeedMember(m, {.last = "O'Brien",
                                .first = "Tom",
                                .rating = "M",
                                .paid = false,
                                .committee = true,
                                .lastEntry = QDate(2026, 2, 1),
                                .email = "tom@obrien.ie"});
        muller = SeedMember(m, {.last = "Müller", .first = "Zoë", .rating = "1", .salonAcc = 4});
        dummy = SeedMember(m, {.last = "0 - Dummy", .first = "0 - Dummy"});
        // The birthday is set after seeding because Set locates the member by the MemberID that
        // SeedMember returned.
        Set(smith, FieldName::BirthDay, QDate(2012, 3, 5));
        m.SetOrder("LastName;FirstName", SortDirection::Ascending);
        // Saved only after the birthday and the sort, so the table file holds every seeded value;
        // Stored reads only this file.
        m.Save(TablePath(ctx, TableId::Members));
        QDir().mkpath(app.Path("files"));
        app.ui.shown.clear();
        app.ui.answers.clear();
    }

    // The filter is cleared so that Locate can reach any member. ASSERT_TRUE returns from this
    // void method early, so an unknown id fails the test and leaves the table unedited.
    void Set(qint64 id, const QString& field, const Value& value) {
        Table& m = app.ctx->db.members;
        TableWalk walk(m);
        m.ClearFilter();
        ASSERT_TRUE(m.Locate({{FieldName::MemberID, id}}));
        m.Edit();
        m.SetValue(field, value);
        m.Post();
    }

    // A field of a member as its table file holds it.
    QString Stored(qint64 id, const QString& field) const {
        // This is a fresh table loaded from disk, not the live one, so edits that were never saved
        // are not seen. An unknown id gives a marker string instead of failing.
        Table t("Members");
        t.Load(TablePath(*app.ctx, TableId::Members));
        if (!t.Locate({{FieldName::MemberID, id}}))
            return "<no such member>";
        return t.AsString(field);
    }

    QString File(const QString& name) const { return app.Path("files/" + name); }

    static QByteArray Bytes(const QString& path) {
        QFile f(path);
        // A file that cannot be opened yields an empty array, which callers cannot tell apart from
        // an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void WriteBytes(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    TestApp app;
    // These stay zero until the constructor stores the ids that SeedMember returned.
    qint64 smith = 0, obrien = 0, muller = 0, dummy = 0;
};

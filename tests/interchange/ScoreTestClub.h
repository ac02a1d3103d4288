#pragma once

#include "core/CreateTables.h"
#include "core/LoadDataSets.h"
#include "db/TableWalk.h"
#include "interchange/CsvTextFile.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

// A small club for the score files: three members (one with an apostrophe, one with accents), categories
// "Open" (o), "Set" (s), "Colour" (c) and "Colour Mono" (cm), and entries in March 2026 plus one in
// February.
struct ScoreTestClub {
    ScoreTestClub() {
        AppContext& ctx = *app.ctx;
        EXPECT_TRUE(CreateSubjectDS(ctx));
        smith = AddMember("Smith", "John", "smith john", "3");
        obrien = AddMember("O'Brien", "Tom", "o'brien tom", "M");
        muller = AddMember("Müller", "Zoë", "Müller Zoë", "1");
        AddCategory("Open", "o");
        AddCategory("Set", "s");
        AddCategory("Colour", "c");
        AddCategory("Colour Mono", "cm");

        AddEntry(smith, "Open", "o1-smith john-sunset.jpg", "Sunset");
        AddEntry(smith, "Set", "s1-smith john-harbour lights.jpg", "Harbour Lights");
        AddEntry(obrien, "Open", "o1-obrien tom-fog.jpg", "Fog");
        AddEntry(muller, "Open", "o1-muller zoe-café crème.jpg", "Café Crème");
        AddEntry(muller, "Colour Mono", "cm1-muller zoe-rain.jpg", "Rain");
        AddEntry(smith, "Open", "o1-smith john-sunset.jpg", "Sunset", QDate(2026, 2, 1));

        // Rating 3: 20-24 Bronze, 25-30 Gold; Master: 27-30 Gold.
        ctx.awards.AwardStrings = QStringList{QString(), "Bronze", "Gold"};
        ctx.awards.AwardRanges[3] = "020 - 024|025 - 030";
        ctx.awards.AwardRanges[6] = "<None>|027 - 030";
        SaveMainTables(ctx);
    }

    int AddMember(const QString& last, const QString& first, const QString& entryName,
                  const QString& rating) {
        return int(seed.Member({.last = last, .first = first, .entryName = entryName, .rating = rating}));
    }

    void AddCategory(const QString& name, const QString& indicator) {
        seed.Category({.name = name, .ind = indicator, .max = 2});
    }

    void AddEntry(int member, const QString& category, const QString& fileName, const QString& title,
                  const QDate& month = QDate(2026, 3, 1)) {
        seed.Entry({.member = member,
                    .file = fileName,
                    .month = month,
                    .category = category,
                    .title = title,
                    .dir = "/photos/Categories/" + category + "/"});
    }

    // Sets fields of the entry with this file name in this month.
    void SetEntry(const QString& fileName, const QList<std::pair<QString, Value>>& values,
                  const QDate& month = QDate(2026, 3, 1)) {
        Table& t = app.ctx->db.entries;
        TableWalk walk(t);
        t.ClearFilter();
        ASSERT_TRUE(t.Locate({{"FileName", fileName}, {"CompDate", month}})) << fileName.toStdString();
        t.Edit();
        for (const auto& [field, value] : values)
            t.SetValue(field, value);
        t.Post();
    }

    Value Field(const QString& fileName, const QString& field, const QDate& month = QDate(2026, 3, 1)) {
        Table& t = app.ctx->db.entries;
        TableWalk walk(t);
        t.ClearFilter();
        if (!t.Locate({{"FileName", fileName}, {"CompDate", month}}))
            return Value("<no such entry>");
        return t.GetValue(field);
    }

    // Every entry as text, one line per row in key order, for comparing whole tables.
    QStringList Snapshot() {
        Table& t = app.ctx->db.entries;
        TableWalk walk(t);
        t.SetView(Predicate(), QString());
        QStringList rows;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList cells;
            for (int f = 0; f < t.FieldCount(); ++f) {
                const Value v = t.GetValue(f);
                cells << (v.IsNull() ? QStringLiteral("<null>") : v.AsString());
            }
            rows << cells.join('|');
        }
        return rows;
    }

    // A file made of these lines, written by the tests' own hand (raw bytes when given).
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = app.Path(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QString WriteLines(const QString& name, const QStringList& lines) {
        const QString path = app.Path(name);
        EXPECT_TRUE(WriteTextLines(path, lines));
        return path;
    }

    // A points sheet: the first line, the ten ignored title lines, then the data lines.
    static QStringList PointsSheet(const QStringList& data) {
        QStringList lines{"Top scorers,,,"};
        for (int i = 0; i < 10; ++i)
            lines << QStringLiteral("o title line %1,smith john,Sunset,99").arg(i);
        return lines + data;
    }

    // Answers Yes to "Confirm Entry Date" and chooses the file.
    void ConfirmAndChoose(const QString& path) {
        app.ui.Answer(MsgButton::Yes);
        app.ui.Choose(path);
    }

    TestApp app;
    ClubSeed seed{*app.ctx};
    int smith = 0;
    int obrien = 0;
    int muller = 0;
};

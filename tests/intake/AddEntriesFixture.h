#pragma once

// A club with members, categories and a subject, and a folder of small real JPEG entries, for the tests
// of adding entries and of the camera catalogue.

#include "core/CreateTables.h"
#include "core/ListFilters.h"
#include "intake/AddEntries.h"
#include "support/ClubSeed.h"
#include "support/QtPrinters.h"
#include "support/TempWorkFolder.h"

#include <exiv2/exiv2.hpp>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace intake_test {

inline void WriteJpeg(const QString& path, int seed = 0, int width = 64, int height = 48) {
    WriteTestJpeg(path, seed, width, height);
}

inline void EditTags(const QString& path, const std::function<void(Exiv2::Image&)>& edit) {
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    edit(*image);
    image->writeMetadata();
}

inline void WriteCamera(const QString& path, const char* make, const char* model) {
    EditTags(path, [&](Exiv2::Image& image) {
        if (make)
            image.exifData()["Exif.Image.Make"] = std::string(make);
        if (model)
            image.exifData()["Exif.Image.Model"] = std::string(model);
    });
}

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

struct Club {
    // `otherUi` replaces the test double for tests that act while the run goes on.
    explicit Club(ScriptedUi* otherUi = nullptr) : ui(otherUi ? *otherUi : app.ui) {
        if (otherUi) {
            app.ctx = std::make_unique<AppContext>(app.dir.path() + QStringLiteral("/"), *otherUi);
            app.ctx->clock.Fix(QDateTime(QDate(2026, 3, 15), QTime(20, 30, 0)));
        }
        AppContext& ctx = *app.ctx;
        for (TableId id : kAllTables)
            EXPECT_TRUE(CreateTableDS(ctx, id));
        folder = app.Path(QStringLiteral("entries/"));
        QDir().mkpath(folder);
        AddCategory(QStringLiteral("Open"), QStringLiteral("o"), QStringLiteral("Open"), 3);
        AddCategory(QStringLiteral("Monochrome"), QStringLiteral("m"), QStringLiteral("Mono"), 3);
        AddMember(QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("smith john"));
        AddMember(QStringLiteral("Lee"), QStringLiteral("Ann"), QStringLiteral("lee ann"));
        AddSubject(QDate(2026, 3, 1), QStringLiteral("Shadows"));
        ctx.state.entryFilter.month = QDate(2026, 3, 1);
        ApplyEntryDateFilter(ctx);
    }

    qint64 AddMember(const QString& last, const QString& first, const QString& entryName,
                     const QDate& lastEntry = {}) {
        return ClubSeed(*app.ctx).Member(
            {.last = last, .first = first, .entryName = entryName, .lastEntry = lastEntry});
    }

    void AddCategory(const QString& name, const QString& ind, const QString& folderName, int max) {
        ClubSeed(*app.ctx).Category({.name = name, .ind = ind, .folder = folderName, .max = max});
    }

    void AddSubject(const QDate& month, const QString& subject) {
        ClubSeed(*app.ctx).Subject(month, subject);
    }

    // An entry file in the entries folder, with a camera when make or model is given.
    QString AddFile(const QString& name, int seed = 0, const char* make = "Canon",
                    const char* model = "Canon EOS 5D Mark IV") {
        const QString path = folder + name;
        WriteJpeg(path, seed);
        if (make || model)
            WriteCamera(path, make, model);
        return path;
    }

    // Runs "Add Entries" for March 2026 on the entries folder, answering every question with its default.
    AddEntriesResult Run() {
        ui.Choose(folder);
        return AddEntries(*app.ctx);
    }

    // The month's entries as they stand in the table: file name -> a field.
    QMap<QString, QString> MonthEntries(const QString& field) const {
        QMap<QString, QString> out;
        Table& t = app.ctx->db.entries;
        t.SetView(Predicate::Eq("CompDate", QDate(2026, 3, 1)), QString());
        for (int r = 0; r < t.RecordCount(); ++r)
            out.insert(t.GetValue(r, "FileName").AsString(), t.GetValue(r, field).AsString());
        return out;
    }

    int MonthCount() const { return int(MonthEntries("EntryID").size()); }

    QStringList FilesIn(const QString& relative) const {
        return QDir(folder + relative).entryList(QDir::Files, QDir::Name);
    }

    TestApp app;
    ScriptedUi& ui;
    QString folder;
};

} // namespace intake_test

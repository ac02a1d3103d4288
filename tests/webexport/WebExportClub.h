/*
 * Supplies a test club and helpers for the web export tests. WebExportClub builds a TestApp with
 * the needed tables, two members and three categories, sets the font and the output folder, and
 * saves the tables. AddEntry then writes JPEG pictures made by Ramp into photos/<category>/ and
 * adds their entries, and Run answers the file chooser and calls WebExport for the fixed month.
 * ReadZip, JpegSize and LeftOverFolders let tests inspect what a run left behind. The fixture must
 * be built before any entry is added, since its constructor creates the tables and the GUI
 * application.
 */
#pragma once

#include "core/CreateTables.h"
#include "core/LoadDataSets.h"
#include "db/TableWalk.h"
#include "pictures/JpegCodec.h"
#include "support/TempWorkFolder.h"
#include "webexport/GuiApp.h"
#include "webexport/QtPrint.h"
#include "webexport/WebExport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>
#include <zip.h>

namespace webexport_test {

// A colour ramp with a little noise, so that the pictures are not all alike.
inline QImage Ramp(QSize size, int seed) {
    // Each pixel advances a linear congruential state. `state >> 29` keeps its top 3 bits, so red
    // gets 0..7 of noise on a ramp across the width. For example, at x = 500 of 1000, red is 100
    // plus 0..7.
    QImage image(size, QImage::Format_RGB888);
    std::uint32_t state = 977u * std::uint32_t(seed + 1);
    for (int y = 0; y < size.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            line[3 * x] = uchar((x * 200 / size.width()) + (state >> 29));
            // Green ramps down the height and shifts with the seed; blue depends only on the seed.
            // Different seeds therefore give pictures that differ as a whole.
            line[3 * x + 1] = uchar((y * 200 / size.height()) + seed * 5);
            line[3 * x + 2] = uchar(60 + seed * 9);
        }
    }
    return image;
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    // The parent folder is taken up to the last '/', so paths must use forward slashes.
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile f(path);
    // A failed ASSERT here only returns from WriteFile; the calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

inline QByteArray ReadFile(const QString& path) {
    QFile f(path);
    // An unreadable file gives an empty array, which comparisons then show as a mismatch.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file of a ZIP archive, by name, in archive order (names) and with its bytes.
struct ZipContent {
    // Stays false unless every entry was read in full.
    bool ok = false;
    QStringList names;
    // Keyed by name, so two entries with the same name would keep only the later bytes, while
    // `names` lists both.
    QMap<QString, QByteArray> files;
};

inline ZipContent ReadZip(const QString& path) {
    ZipContent content;
    int code = 0;
    // ZIP_CHECKCONS asks libzip for consistency checks on open, so a damaged archive fails here
    // rather than passing.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
        return content;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_index(archive, zip_uint64_t(i), 0, &st);
        QByteArray bytes(qsizetype(st.size), '\0');
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        // A short or failed read gives up on the whole archive and returns with `ok` still false.
        if (!file || zip_fread(file, bytes.data(), st.size) != zip_int64_t(st.size)) {
            zip_close(archive);
            return content;
        }
        zip_fclose(file);
        const QString name = QString::fromUtf8(st.name);
        content.names << name;
        content.files[name] = bytes;
    }
    zip_close(archive);
    content.ok = true;
    return content;
}

inline QSize JpegSize(const QByteArray& bytes) {
    const JpegHeader h = ReadJpegHeader(bytes);
    // An unreadable header gives an invalid QSize, which compares unequal to any real size.
    return h.ok ? QSize(h.width, h.height) : QSize();
}

// Folders a run left beside its package.
inline QStringList LeftOverFolders(const QString& folder) {
    // Hidden folders are listed too, so a dot-named work folder left behind is still found.
    return QDir(folder).entryList({QStringLiteral("WebExTmp*")},
                                  QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A club with two members, the categories "Open" and "Set" (marked for the web, "Set" as "yes") and
// "Hidden" (not marked), and March 2026 entries whose pictures live in photos/.
struct WebExportClub {
    // EnsureGuiApplication comes first because captions are measured and drawn through fonts.
    WebExportClub() {
        EnsureGuiApplication();
        AppContext& ctx = *app.ctx;
        for (TableId id : {TableId::Members, TableId::Entries, TableId::Subjects, TableId::Categories,
                           TableId::Cameras, TableId::Salons, TableId::SalonMembers})
            EXPECT_TRUE(CreateTableDS(ctx, id));
        ann = AddMember("Abbot", "Ann");
        bob = AddMember("Brown", "Bob");
        AddCategory("Open", "Yes");
        // "yes" in lower case marks "Set" for the web just as "Yes" marks "Open", while "No" keeps
        // "Hidden" out.
        AddCategory("Set", "yes");
        AddCategory("Hidden", "No");
        // The same font as the caption tests, so bands here are also 26 pixels per line at size
        // 13.
        ctx.settings.WebExportFontName = QStringLiteral("DejaVu Sans");
        // The trailing slash is kept, because a test compares this setting after a run.
        ctx.settings.LastWebExportDir = app.Path("out/");
        QDir().mkpath(app.Path("out"));
        SaveMainTables(ctx);
    }

    qint64 AddMember(const QString& last, const QString& first) {
        Table& t = app.ctx->db.members;
        t.Append();
        t.SetValue("LastName", last);
        t.SetValue("FirstName", first);
        // The lower-case "last first" form matches the member part of the entry file names, e.g.
        // "abbot ann" in "o1-abbot ann-Gold Sun.jpg".
        t.SetValue("EntryName", (last + " " + first).toLower());
        t.SetValue("Rating", "3");
        t.SetValue("MembershipPD", "Yes");
        t.SetValue("Committee", "No");
        t.Post();
        // The MemberID is only read after Post, where the table has assigned it.
        return t.AsInt("MemberID");
    }

    void AddCategory(const QString& name, const QString& web) {
        Table& t = app.ctx->db.categories;
        t.Append();
        t.SetValue("CatName", name);
        t.SetValue("Desc", name);
        t.SetValue("Folder", name);
        // The lower-case first letter ("o", "s", "h") matches the prefix of the entry file names
        // in each category.
        t.SetValue("EntryInd", name.left(1).toLower());
        t.SetValue("Hotkey", name.left(1).toLower());
        t.SetValue("MemCompMax", 3);
        for (const char* f : {"CompReq", "SubjLink", "MustScore", "Anonymous"})
            t.SetValue(f, "No");
        t.SetValue("IncWebExp", web);
        t.Post();
    }

    // An entry of March 2026 with its picture (none when `size` is empty); returns the picture's path.
    QString AddEntry(qint64 member, const QString& category, const QString& fileName, const QString& title,
                     QSize size, const QString& monthPos = {}, int seed = 0) {
        const QString folder = app.Path("photos/" + category + "/");
        // An empty size writes no file, leaving an entry whose picture is missing.
        if (!size.isEmpty())
            WriteFile(folder + fileName, EncodeJpeg(Ramp(size, seed), 90));
        Table& t = app.ctx->db.entries;
        t.Append();
        t.SetValue("MemberID", member);
        t.SetValue("CompDate", QDate(2026, 3, 1));
        t.SetValue("FileName", fileName);
        t.SetValue("DirLocation", folder);
        t.SetValue("Title", title);
        t.SetValue("Category", category);
        // With a default QSize both are stored as -1.
        t.SetValue("Width", size.width());
        t.SetValue("Height", size.height());
        // Only winners get a MonthPos; others keep the field's default.
        if (!monthPos.isEmpty())
            t.SetValue("MonthPos", monthPos);
        t.Post();
        return folder + fileName;
    }

    // Three winners among the given entries.
    void AddWinners() {
        // One entry each for places 1, 2 and 3, in different categories and shapes (landscape,
        // portrait, square) so that resizing treats each differently.
        AddEntry(ann, "Open", "o1-abbot ann-Gold Sun.jpg", "Gold Sun", {1200, 800}, "1", 1);
        AddEntry(bob, "Open", "o1-brown bob-Silver Sea.jpg", "Silver Sea", {800, 1200}, "2", 2);
        AddEntry(bob, "Set", "s1-brown bob-Bronze Hill.jpg", "Bronze Hill", {1000, 1000}, "3", 3);
    }

    // A red watermark in the box, its bottom-left pixel (the transparent colour) black.
    void SetWatermark(QSize size = {200, 100}) {
        QImage mark(size, QImage::Format_RGB888);
        mark.fill(QColor(230, 0, 0));
        // The run reads the mark from the application state, not from a file.
        mark.setPixelColor(0, size.height() - 1, Qt::black);
        app.ctx->state.watermark = mark;
    }

    QString Package(const QString& name = QStringLiteral("WebEx202603.zip")) const {
        return app.Path("out/" + name);
    }

    // The export of March 2026 into `package`, confirming the month.
    WebExportResult Run(const QString& package) {
        // The scripted UI answers the next file choice with `package` before WebExport asks.
        app.ui.Choose(package);
        return WebExport(*app.ctx, 2026, 3);
    }

    // Owns the context and the scripted UI that every helper uses. `ann` and `bob` hold the
    // MemberIDs returned by AddMember.
    TestApp app;
    qint64 ann = 0;
    qint64 bob = 0;
};

} // namespace webexport_test

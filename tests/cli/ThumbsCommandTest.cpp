/*
 * Seeds a work folder with three March 2026 entries and runs the thumbs command as a separate
 * process, checking its printed layout, one line per prepared picture, and a closing count. Two of
 * the entries get real JPEG files of known size, and one gets none. ThumbsMonth's constructor
 * creates and saves the tables, then writes the pictures. Run puts the work folder option in front
 * of the command and returns the non-empty stdout lines together with the exit code. A second test
 * checks that each wrong set of options ends with exit code 2.
 */
#include "db/CreateTables.h"
#include "db/LoadDataSets.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
// March 2026: wide.jpg (600 x 400, mark 27, position 1), gone.jpg (no file), tall.jpg (200 x 300, Rock &
// Roll).
struct ThumbsMonth {
    ThumbsMonth() {
        AppContext& ctx = *app.ctx;
        // The four tables must exist before any entry is appended; SaveMainTables below writes
        // them out so the child process can read them.
        EXPECT_TRUE(CreateMembersDS(ctx) && CreateEntriesDS(ctx) && CreateSubjectDS(ctx) &&
                    CreateCategoriesDS(ctx));
        QDir().mkpath(app.Path("photos"));
        struct E {
            const char* file;
            const char* title;
            QSize size;
        };
        for (const E& x : {E{"wide.jpg", "Harbour_1", {600, 400}}, E{"gone.jpg", "Gone", {}},
                           E{"tall.jpg", "Rock & Roll", {200, 300}}}) {
            Table& e = ctx.db.entries;
            e.Append();
            e.SetValue("MemberID", 1);
            e.SetValue("CompDate", QDate(2026, 3, 1));
            e.SetValue("FileName", x.file);
            e.SetValue("DirLocation", app.Path("photos/"));
            e.SetValue("Title", x.title);
            e.SetValue("Category", "Open");
            // Only wide.jpg gets a mark and position, so only its output line carries " - 27 (1)".
            if (QString(x.file) == "wide.jpg") {
                e.SetValue("Mark", 27);
                e.SetValue("MonthPos", "1");
            }
            e.Post();
            // gone.jpg has an empty size, so it keeps its row but no picture file is written for
            // it.
            if (!x.size.isEmpty()) {
                QImage picture(x.size, QImage::Format_RGB888);
                picture.fill(Qt::darkGreen);
                EXPECT_TRUE(picture.save(app.Path("photos/") + x.file, "JPG"));
            }
        }
        SaveMainTables(ctx);
    }

    QStringList Run(QStringList args, int* exitCode) const {
        // Prepending the path and then the option gives "--workdir <folder>" ahead of the command.
        args.prepend(app.dir.path());
        args.prepend("--workdir");
        QProcess p;
        p.setProgram(QStringLiteral(ARVELLE_CLI_PATH));
        p.setArguments(args);
        p.start();
        p.waitForFinished(30000);
        *exitCode = p.exitCode();
        // Empty lines are dropped, so the test's indices count only printed lines.
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    TestApp app;
};
} // namespace

TEST(ThumbsCommand, PrintsTheLayoutAndEveryPreparedPicture) {
    ThumbsMonth m;
    int code = -1;
    const QStringList out =
        m.Run({"thumbs", "--month", "2026-03", "--columns", "5", "--size", "1920x1080"}, &code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(out.size(), 4) << out.join('\n').toStdString();
    // Each picture keeps its ratio inside 357x238. Tall 200x300 scaled to 238 high gives 158.67,
    // printed as 158.
    EXPECT_EQ(out[0], "columns 5 | cell 373x278 | picture area 357x238");
    // In file-name order; the missing gone.jpg takes no cell, so tall.jpg has the first place.
    EXPECT_EQ(out[1], "3 | 8,8 | Rock & Roll | 158x238");
    // The stored title "Harbour_1" prints as "Harbour". 600x400 shrunk to 357 wide is exactly 238
    // high, so it fills the area. This cell starts 381 pixels right of the first.
    EXPECT_EQ(out[2], "1 | 389,8 | Harbour - 27 (1) | 357x238");
    // Only the start of the summary is compared; the count is 2 because gone.jpg took no cell.
    EXPECT_TRUE(out[3].startsWith("2 cells | pictures prepared in ")) << out[3].toStdString();
}

TEST(ThumbsCommand, RefusesWrongUsage) {
    ThumbsMonth m;
    // The argument lists are, in order: no --size, month 13, a size without "x", and columns 11
    // and 0, which lie on either side of the accepted 5.
    for (const QStringList& args :
         {QStringList{"thumbs", "--month", "2026-03"},
          QStringList{"thumbs", "--month", "2026-13", "--size", "1920x1080"},
          QStringList{"thumbs", "--month", "2026-03", "--size", "1920"},
          QStringList{"thumbs", "--month", "2026-03", "--size", "1920x1080", "--columns", "11"},
          QStringList{"thumbs", "--month", "2026-03", "--size", "1920x1080", "--columns", "0"}}) {
        int code = -1;
        m.Run(args, &code);
        EXPECT_EQ(code, 2) << args.join(' ').toStdString();
    }
}

#include "cli/CliRunner.h"
#include "core/LoadDataSets.h"
#include "support/ClubSeed.h"
#include "support/TempWorkFolder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// March 2026: wide.jpg (600 x 400, mark 27, position 1), gone.jpg (no file), tall.jpg (200 x 300, Rock &
// Roll).
struct ThumbsMonth {
    ThumbsMonth() {
        ClubSeed seed(*app.ctx);
        seed.MainTables();
        seed.Entry({.file = "wide.jpg",
                    .title = "Harbour_1",
                    .dir = app.Path("photos/"),
                    .mark = 27,
                    .pos = "1",
                    .jpeg = 0,
                    .jpegSize = {600, 400}});
        seed.Entry({.file = "gone.jpg", .title = "Gone", .dir = app.Path("photos/")});
        seed.Entry({.file = "tall.jpg",
                    .title = "Rock & Roll",
                    .dir = app.Path("photos/"),
                    .jpeg = 1,
                    .jpegSize = {200, 300}});
        SaveMainTables(*app.ctx);
    }

    QStringList Run(const QStringList& args, int* exitCode) const {
        const CliRun r = RunCliIn(app.dir.path(), args);
        *exitCode = r.exitCode;
        return r.lines.filter(QRegularExpression(QStringLiteral(".")));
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
    EXPECT_EQ(out[0], "columns 5 | cell 373x278 | picture area 357x238");
    // In file-name order; the missing gone.jpg takes no cell, so tall.jpg has the first place.
    EXPECT_EQ(out[1], "3 | 8,8 | Rock & Roll | 158x238");
    EXPECT_EQ(out[2], "1 | 389,8 | Harbour - 27 (1) | 357x238");
    EXPECT_TRUE(out[3].startsWith("2 cells | pictures prepared in ")) << out[3].toStdString();
}

TEST(ThumbsCommand, RefusesWrongUsage) {
    ThumbsMonth m;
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

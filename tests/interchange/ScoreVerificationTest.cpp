/*
 * Tests VerifyScores, which compares a website points download for a month with the scored entries
 * in the app database. VerifyClub seeds three scored entries and one in a category that need not
 * be scored. Its Verify helper writes the download in HTML or CSV, queues the month answer, the
 * file choice and the report button, then runs the check. Parametrised tests run once per WebForm;
 * the others cover the ways verification stops first.
 */
#include "interchange/ScoreVerification.h"
#include "WebsiteClub.h"
#include "support/QtPrinters.h"

namespace {

// Column headings of the downloaded sheet; Points fills its cells in this order, so the score is
// cell 6.
const QStringList kPointsHeader{"No",    "Member", "Club",  "Rating", "Category", "Cat", "Points", "Max",
                                "Title", "Entry",  "Month", "Award",  "Position", "A",   "B",      "Judge"};

// A points-sheet row: the cells counted from the rating as the website lays them out.
QStringList Points(const QString& name, const QString& rating, const QString& category, const QString& score,
                   const QString& title, const QString& award, const QString& position,
                   const QString& judge = "Judge Dee ") {
    // The default judge ends in a space; the key's lower-case "judge dee" shows it still pairs
    // with the seeded "Judge Dee".
    return {"1",   name, "Quillon", rating, category, "c", score, "30",
            title, "e",  "m",       award,  position, "a", "b",   judge};
}

struct VerifyClub : WebsiteClub {
    VerifyClub() {
        smith = int(seed.Member({.last = "Smith", .first = "John", .siteId = 101}));
        lee = int(seed.Member({.last = "Lee", .first = "Ann", .siteId = 202}));
        // mustScore decides which categories are compared; Practice is left out on both sides.
        seed.Category({.name = "Open", .ind = "o", .mustScore = true});
        seed.Category({.name = "Landscape Color", .ind = "l", .mustScore = true});
        seed.Category({.name = "Practice", .ind = "p", .mustScore = false});
        Entry(smith, "Open", "o1-smith john-sunset.jpg", "Sunset", 27, "Gold", "1");
        // The database title "Fog_2" still has to pair with the sheet's "Fog".
        Entry(lee, "Open", "o1-lee ann-fog.jpg", "Fog_2", 25, "Silver", "2");
        Entry(lee, "Landscape Color", "l1-lee ann-hills.jpg", "Hills", 24, "Bronze", "3");
        // Need not be scored: left out on both sides.
        seed.Entry(
            {.member = smith, .file = "p1-smith john-test.jpg", .category = "Practice", .title = "Test"});
        seed.Save();
    }

    void Entry(int member, const QString& category, const QString& file, const QString& title, int mark,
               const QString& award, const QString& pos) {
        seed.Entry({.member = member,
                    .file = file,
                    .category = category,
                    .title = title,
                    .mark = mark,
                    .pos = pos,
                    .judge = "Judge Dee",
                    .award = award});
    }

    QList<QStringList> AllThree() const {
        // Sheet rows matching the seed despite differences in form: rating words, "Fog" for
        // "Fog_2", the category cut to "Landscap", and positions given as text such as "2nd place
        // - well done".
        return {Points("Smith, John", "3 Star", "Open", "27", "Sunset", "Gold", "1st Place"),
                Points("Lee, Ann", "Master", "Open", "25", "Fog", "Silver", "2nd place - well done"),
                Points("Lee, Ann", "Master", "Landscap", "24", "Hills", "Bronze", "3rd Place")};
    }

    // Clears earlier queued answers so they are taken in order: Yes to the month, then the file,
    // then the report's button.
    VerifyResult Verify(WebForm form, const QList<QStringList>& rows, MsgButton report = MsgButton::Ok) {
        const QString path =
            Write("points.xls", WebDownload(form, "Quillon Photographic Club Points", kPointsHeader, rows));
        app.ui.answers.clear();
        app.ui.Answer(MsgButton::Yes); // the month is right
        app.ui.Choose(path);
        app.ui.Answer(report);
        return VerifyScores(*app.ctx, 2026, 3);
    }

    int smith = 0;
    int lee = 0;
};

class ScoreVerificationForms : public ::testing::TestWithParam<WebForm> {};

TEST_P(ScoreVerificationForms, MatchingPointsVerify) {
    VerifyClub club;
    const VerifyResult r = club.Verify(GetParam(), club.AllThree());
    EXPECT_EQ(r.outcome, VerifyOutcome::Done);
    EXPECT_TRUE(r.differences.isEmpty()) << r.differences.join('\n').toStdString();
    // Three verified: the Practice entry is not counted.
    EXPECT_EQ(r.verified, 3);
    EXPECT_EQ(club.app.ui.LastMessage(), "The comparisons for 3 entries verified successful.");
    // The lists are back as they were: the whole month, unscored category included.
    EXPECT_EQ(club.app.ctx->db.entries.RecordCount(), 4);
    EXPECT_EQ(club.app.ctx->settings.LastVerifyScoresDir, club.app.Path("web/"));
}

TEST_P(ScoreVerificationForms, EveryDifferenceIsListedFromBothSides) {
    VerifyClub club;
    QList<QStringList> rows = club.AllThree();
    // A changed score shows once from each side, an entry left off the website shows "only in app
    // DB", and an unknown member gets its own line.
    rows[0][6] = "26"; // another score
    rows.removeAt(2);  // the third entry is not on the website
    rows << Points("Nobody, Ned", "2 Star", "Open", "20", "Lost", "", "");
    const VerifyResult r = club.Verify(GetParam(), rows);

    // Keys read site id, category, score, title, award, position and judge, all lower-case,
    // followed by the member's name.
    const QStringList expected{
        "• 101|open|26|sunset|gold|1|judge dee (John Smith) (only in web exp)",
        "• 101|open|27|sunset|gold|1|judge dee (John Smith) (only in app DB)",
        "• 202|landscap|24|hills|bronze|3|judge dee (Ann Lee) (only in app DB)",
        "• Unable to locate member - Ned,Quillon,2 Star,Open,c,20,30,Lost,e,m,,,a,b,Judge Dee",
    };
    EXPECT_EQ(r.differences, expected);
    const auto& report = club.app.ui.shown.last();
    EXPECT_EQ(report.kind, "report");
    EXPECT_EQ(report.caption, "\"Score Verification\" errors for March 2026");
    EXPECT_EQ(report.text, "The following comparisons failed - please refer to the detail below:");
    EXPECT_EQ(club.app.ui.clipboard,
              "\"Score Verification\" errors for March 2026\r\n\r\n" + expected.join("\r\n"));
}

TEST_P(ScoreVerificationForms, EqualKeysPairOffOneForOne) {
    VerifyClub club;
    // Two entries with identical keys, to check rows pair off one for one rather than one row
    // matching both.
    club.Entry(club.smith, "Open", "o2-smith john-twin.jpg", "Twin", 20, "", "");
    club.Entry(club.smith, "Open", "o3-smith john-twin.jpg", "Twin", 20, "", "");
    club.seed.Save();
    const QStringList twin = Points("Smith, John", "3 Star", "Open", "20", "Twin", "", "");

    EXPECT_TRUE(
        club.Verify(GetParam(), club.AllThree() + QList<QStringList>{twin, twin}).differences.isEmpty());
    // With a single twin row, one database entry is left over.
    EXPECT_EQ(club.Verify(GetParam(), club.AllThree() + QList<QStringList>{twin}).differences,
              QStringList{"• 101|open|20|twin|||judge dee (John Smith) (only in app DB)"});
}

// Titles and names holding commas or quotes are folded the same way on both sides: each pairs off with
// its own line instead of appearing once from each side.
TEST_P(ScoreVerificationForms, CommasAndQuotesCompareEqualOnBothSides) {
    VerifyClub club;
    // A first name holding quotes, then a title and an award holding commas and quotes.
    const int botha = int(club.seed.Member({.last = "Botha", .first = "Koos \"KK\"", .siteId = 303}));
    club.Entry(botha, "Open", "o1-botha koos-river.jpg", "river, dawn", 20, "", "");
    club.Entry(club.lee, "Open", "o2-lee ann-big.jpg", "the \"big\" one", 21, "Merit, \"A\"", "");
    club.seed.Save();
    const VerifyResult r = club.Verify(
        GetParam(), club.AllThree() +
                        QList<QStringList>{
                            Points("Botha, Koos \"KK\"", "2 Star", "Open", "20", "river, dawn", "", ""),
                            Points("Lee, Ann", "Master", "Open", "21", "the \"big\" one", "Merit, \"A\"", ""),
                        });
    EXPECT_EQ(r.differences, QStringList());
    // All five pair off: the three seeded and the two added.
    EXPECT_EQ(r.verified, 5);
}

// Names each instance after its WebForm.
INSTANTIATE_TEST_SUITE_P(BothForms, ScoreVerificationForms, ::testing::Values(WebForm::Html, WebForm::Csv),
                         [](const auto& info) { return std::string(WebFormName(info.param)); });

TEST(ScoreVerification, AMonthNotReadyOrAForeignFileStopsWithItsMessage) {
    {
        VerifyClub club;
        // An unscored Open entry means the month is not ready.
        club.seed.Entry(
            {.member = club.lee, .file = "o2-lee ann-late.jpg", .category = "Open", .title = "Late"});
        club.app.ui.Answer(MsgButton::Yes);
        EXPECT_EQ(VerifyScores(*club.app.ctx, 2026, 3).outcome, VerifyOutcome::Stopped);
        EXPECT_EQ(club.app.ui.LastMessage(), kVerifyMissingScores);
    }
    {
        VerifyClub club;
        // A new scored entry with position 3 and an empty award gives kVerifyMissingWinners.
        club.Entry(club.lee, "Open", "o2-lee ann-late.jpg", "Late", 21, "", "3");
        club.app.ui.Answer(MsgButton::Yes);
        VerifyScores(*club.app.ctx, 2026, 3);
        EXPECT_EQ(club.app.ui.LastMessage(), kVerifyMissingWinners);
    }
    {
        VerifyClub club;
        // April has no entries.
        VerifyScores(*club.app.ctx, 2026, 4);
        EXPECT_EQ(club.app.ui.LastMessage(), "No entries found - please select a month with entries.");
    }
    {
        VerifyClub club;
        // A sheet without the expected heading fails with kVerifyFormatError.
        const QString path = club.Write("other.csv", {"Some other sheet,,", "a,b,c"});
        club.app.ui.Answer(MsgButton::Yes);
        club.app.ui.Choose(path);
        EXPECT_EQ(VerifyScores(*club.app.ctx, 2026, 3).outcome, VerifyOutcome::Failed);
        EXPECT_EQ(club.app.ui.LastMessage(), kVerifyFormatError);
    }
}

TEST(ScoreVerification, TheMonthIsConfirmedFirst) {
    VerifyClub club;
    // Answering No stops verification.
    club.app.ui.Answer(MsgButton::No);
    EXPECT_EQ(VerifyScores(*club.app.ctx, 2026, 3).outcome, VerifyOutcome::Stopped);
    // The question differs from the import's in its closing words, though it has the same caption.
    EXPECT_EQ(
        club.app.ui.shown.first().text,
        "Is the selected Date: \"March 2026\", the correct date to be used when verifying website export "
        "data to application database?");
    EXPECT_EQ(club.app.ui.shown.first().caption, "Confirm Entry Date");
}

} // namespace

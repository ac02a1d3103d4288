/*
 * Tests reading the website's member register and applying it to the members table. The first
 * three tests call the line reader and the phone normaliser directly on single lines. The
 * parameterised tests write a register download in HTML and CSV form and choose it through the
 * test UI. They then run UpdateMembersFromWeb end to end and check the returned counts, the fault
 * and change lists, the saved table, the two text files written beside the chosen file and the
 * messages shown. Each test builds its own WebsiteClub and saves its seeded members before the
 * update runs.
 */
#include "interchange/MemberUpdate.h"
#include "WebsiteClub.h"
#include "interchange/MemberRegisterLine.h"
#include "support/QtPrinters.h"

namespace {

// Row fills its cells in this same order, so the header and Row must change together.
const QStringList kRegisterHeader{"ID",     "USERNAME", "JOINED", "LASTVISIT", "NAME",      "EMAIL",
                                  "CELLNO", "TELNO",    "RATING", "GROUP",     "COMMITTEE", "PAID"};

// Only the id, username, name, email, phones, rating, committee and paid cells vary between tests;
// committee defaults to FALSE and paid to TRUE.
QStringList Row(const QString& id, const QString& user, const QString& name, const QString& email,
                const QString& cell, const QString& tel, const QString& rating,
                const QString& committee = "FALSE", const QString& paid = "TRUE") {
    return {id, user, "2020-01-01", "2026-03-01", name, email, cell, tel, rating, "members", committee, paid};
}

// Every fault of a line is listed in order, so one line can give several. The context normally
// quotes id, username and name. When the fault is in ID or USERNAME, or NAME is empty, that cell
// is dropped and email is quoted in its place; an empty username is still quoted for other faults.
TEST(MemberRegisterLine, FaultsAreListedOnePerProblem) {
    const struct {
        const char* line;
        QStringList faults;
    } cases[] = {
        {"8,newbie,,,\"Ng, Tom\",,0831112222,1234567890,1 Star,,,",
         {"• The telephone number in the TELNO field is invalid - line containing: id=\"8\", "
          "username=\"newbie\" and name=\"Ng, Tom\""}},
        {"0,zero,,,\"Zero, Zed\",zed@x.org,,,Master,,,",
         {"• The value of the ID field may not be 0 - line containing: username=\"zero\", name=\"Zero, Zed\" "
          "and email=\"zed@x.org\""}},
        {"abc,,,,NoComma,bad,,,,,,",
         {"• Unable to get a value in the ID field - line containing: username=\"\", name=\"NoComma\" and "
          "email=\"bad\"",
          "• The value of the USERNAME field may not be empty - line containing: id=\"abc\", "
          "name=\"NoComma\" "
          "and email=\"bad\"",
          "• The NAME field does not contain a comma to separate the surname and name - line containing: "
          "id=\"abc\", username=\"\" and name=\"NoComma\"",
          "• The email address in the EMAIL field is invalid - line containing: id=\"abc\", username=\"\" "
          "and "
          "name=\"NoComma\""}},
        {"5,u,,,\", Ann\",,,,,,,",
         {"• Unable to extract the surname from the NAME field - line containing: id=\"5\", username=\"u\" "
          "and "
          "name=\", Ann\""}},
        {"5,u,,,\"Lee,\",,,,Gold,,,",
         {"• Unable to extract the name from the NAME field - line containing: id=\"5\", username=\"u\" and "
          "name=\"Lee,\"",
          "• The rating in the RATING field is invalid - line containing: id=\"5\", username=\"u\" and "
          "name=\"Lee,\""}},
        {"5,u,,,,,1821234567,,,,,",
         {"• The value of the NAME field may not be empty - line containing: id=\"5\", username=\"u\" and "
          "email=\"\"",
          "• The mobile number in the CELLNO field is invalid - line containing: id=\"5\", username=\"u\" "
          "and "
          "name=\"\""}},
        // An address needs both an "@" and a dot: each alone is refused.
        {"7,tom,,,\"Lee, Tom\",tom@home,,,1 Star,,,",
         {"• The email address in the EMAIL field is invalid - line containing: id=\"7\", username=\"tom\" "
          "and name=\"Lee, Tom\""}},
        {"7,tom,,,\"Lee, Tom\",tom.home.org,,,1 Star,,,",
         {"• The email address in the EMAIL field is invalid - line containing: id=\"7\", username=\"tom\" "
          "and name=\"Lee, Tom\""}},
        {"99999999999,u,,,\"Lee, Ann\",,,,,,,", // beyond the website's number range
         {"• Unable to get a value in the ID field - line containing: username=\"u\", name=\"Lee, Ann\" and "
          "email=\"\""}},
    };
    for (const auto& c : cases) {
        // The literals are UTF-8, and each expectation streams the line so that a failure names
        // its case.
        const MemberRegisterLine r = ReadMemberRegisterLine(QString::fromUtf8(c.line));
        EXPECT_EQ(r.kind, MemberRegisterLine::Kind::Faulty) << c.line;
        EXPECT_EQ(r.faults, c.faults) << c.line;
    }
}

// The cases follow one rule. A cell that does not parse, zero, and anything past 2147483647 give
// an empty number and count as valid. A parsed number is written zero-padded to ten digits and is
// valid only if that text starts with 0. For example, 821234567 becomes 0821234567 and is valid,
// while 1234567890 is kept and refused; -5 is padded after its sign and refused.
TEST(MemberRegisterLine, TelephoneCellsAtTheirEdges) {
    const struct {
        const char* cell;
        const char* stored;
        bool valid;
    } cases[] = {
        {"0821234567", "0821234567", true},
        {"082^123^4567", "0821234567", true}, // written in groups: the spaces go
        {"821234567", "0821234567", true},    // the leading zero a spreadsheet dropped comes back
        {"", "", true},
        {"0", "", true},
        {"+27821234567", "", true},          // international: no number for the register, cleared silently
        {"1234567890", "1234567890", false}, // ten digits starting with 1
        {"2147483647", "2147483647", false}, // the largest number read
        {"2147483648", "", true},            // the first beyond it: no number
        {"08212345678", "", true},           // eleven digits: beyond the range, no number
        {"0821-234567", "", true},
        {"-5", "-0000000005", false},
    };
    for (const auto& c : cases) {
        // valid starts false, so a call that never writes it would fail every valid case.
        bool valid = false;
        EXPECT_EQ(RegisterPhoneNumber(QString::fromUtf8(c.cell), &valid), QString::fromUtf8(c.stored))
            << c.cell;
        EXPECT_EQ(valid, c.valid) << c.cell;
    }
}

TEST(MemberRegisterLine, AdminEmptyAndCommaLinesAreSkippedWithoutAFault) {
    // Three kinds of line are Skipped and carry no faults: one whose USERNAME cell is admin even
    // with a bad email and rating, an empty line, and one whose first cell is empty.
    for (const char* line : {"7,admin,,,\"Admin, Site\",nope,1,2,Gold,,,", "", ",x,,,\"A, B\""}) {
        const MemberRegisterLine r = ReadMemberRegisterLine(QString::fromUtf8(line));
        EXPECT_EQ(r.kind, MemberRegisterLine::Kind::Skipped) << line;
        EXPECT_TRUE(r.faults.isEmpty()) << line;
    }
    // The test is on the cell as split: "Admin" is a member like any other.
    EXPECT_EQ(ReadMemberRegisterLine("7,Admin,,,\"Admin, Site\",,,,,,,").kind,
              MemberRegisterLine::Kind::Good);
}

// Each test below runs once per WebForm, so the same register is read both as an HTML page and as
// CSV.
class MemberUpdateForms : public ::testing::TestWithParam<WebForm> {};

TEST_P(MemberUpdateForms, RegisterRowsUpdateLinkAndAddMembersAndListEveryFault) {
    WebsiteClub club;
    // Smith is already linked by SiteID 101, so row 101 matches him by id. Lee has neither a
    // SiteID nor a username, so row 555 can reach her only by name.
    club.seed.Member({.last = "Smith",
                      .first = "John",
                      .rating = "3",
                      .siteId = 101,
                      .email = "john@club.org",
                      .phoneCell = "0821234567"});
    club.seed.Member({.last = "Lee", .first = "Ann", .rating = "2", .phoneCell = "0829999999"});
    {
        // The username is set on the live table before seed.Save writes it, so the change log
        // names Smith as (jsmith) from his first change on.
        Table& m = club.app.ctx->db.members;
        ASSERT_TRUE(m.Locate({{"LastName", "Smith"}}));
        m.Edit();
        m.SetValue("Username", "jsmith");
        m.Post();
    }
    club.seed.Save();

    // Ratings map as the saved values show: 4 Star becomes 4, Master becomes M, and an empty
    // rating becomes 0. Row 555 spells the name in capitals and its international mobile clears
    // the stored number; row 9 leaves committee and paid empty.
    const QList<QStringList> rows{
        Row("101", "jsmith", "Smith, John", "john@club.org", "082 123 4567", "", "4 Star", "TRUE"),
        Row("555", "annlee", "LEE, ANN", "ann@x.org", "+27821234567", "", "Master"), // linked by name
        Row("7", "admin", "Admin, Site", "nope", "1", "2", "Gold"),                  // ignored
        Row("8", "newbie", "Ng, Tom", "", "0831112222", "1234567890", "1 Star"),     // rejected
        Row("9", "tnew", "New, Tina", "tina@x.org", "", "", "", "", ""),             // added
    };
    const QString path =
        club.Write("export.members.xls", WebDownload(GetParam(), "Members", kRegisterHeader, rows));
    // Choose queues the path as the answer to the file dialog that the update opens.
    club.app.ui.Choose(path);

    const MemberUpdateResult r = UpdateMembersFromWeb(*club.app.ctx);

    ASSERT_EQ(r.outcome, MemberUpdateOutcome::Done);
    EXPECT_EQ(r.lines, 3); // the lines applied: the faulty one is not counted
    EXPECT_EQ(r.faults, QStringList{"• The telephone number in the TELNO field is invalid - line containing: "
                                    "id=\"8\", username=\"newbie\" and name=\"Ng, Tom\""});
    // Changes are listed per member in row order, one line per changed field. Lee's Username line
    // still shows empty parentheses because the link is made in that step, and her later lines
    // show annlee. A new member gives a single line, not one per field.
    const QStringList changes{
        "• John Smith (jsmith) - Changed Field: \"Rating\" from \"3\" to \"4\".",
        "• John Smith (jsmith) - Changed Field: \"Committee\" from \"No\" to \"Yes\".",
        "• Ann Lee () - Changed Field: \"Username\" from \"\" to \"annlee\".",
        "• Ann Lee (annlee) - Changed Field: \"EMail\" from \"\" to \"ann@x.org\".",
        "• Ann Lee (annlee) - Changed Field: \"PhoneCell\" from \"0829999999\" to \"\".",
        "• Ann Lee (annlee) - Changed Field: \"Rating\" from \"2\" to \"M\".",
        "• Tina New (tnew) - New user added.",
    };
    EXPECT_EQ(r.changes, changes);

    // Stored: the spaced number as ten digits, the name-matched member linked under its own spelling.
    EXPECT_EQ(club.SavedMember("Smith", "John", "PhoneCell").AsString(), "0821234567");
    EXPECT_EQ(club.SavedMember("Smith", "John", "Rating").AsString(), "4");
    EXPECT_EQ(club.SavedMember("Lee", "Ann", "SiteID").AsInt(), 555);
    EXPECT_EQ(club.SavedMember("Lee", "Ann", "LastName").AsString(), "Lee");
    EXPECT_TRUE(club.SavedMember("Lee", "Ann", "PhoneCell").IsNull());
    EXPECT_EQ(club.SavedMember("New", "Tina", "SiteID").AsInt(), 9);
    // EntryName is derived as the lower-case last name and then the first name, and an empty paid
    // cell is stored as No.
    EXPECT_EQ(club.SavedMember("New", "Tina", "EntryName").AsString(), "new tina");
    EXPECT_EQ(club.SavedMember("New", "Tina", "Rating").AsString(), "0");
    EXPECT_EQ(club.SavedMember("New", "Tina", "MembershipPD").AsString(), "No");
    EXPECT_EQ(club.SavedMember("Ng", "Tom", "MemberID").AsString(), "<no such member>");
    EXPECT_EQ(club.SavedMember("Admin", "Site", "MemberID").AsString(), "<no such member>");
    // Rejected and skipped rows add nobody, so the count is the two seeded members plus the one
    // added.
    EXPECT_EQ(club.SavedMemberCount(), 3);

    // The two lists beside the chosen file, and what the user was shown.
    const QString folder = club.app.Path("web/");
    QStringList log;
    ASSERT_TRUE(ReadTextLines(folder + "Member DB updates 20260315.txt", log));
    EXPECT_EQ(log.first(), "7 Changes were applied to the Member database:");
    // mid(2) skips the count line and the line after it, so the rest must equal r.changes exactly.
    EXPECT_EQ(log.mid(2), changes);
    QStringList errors;
    ASSERT_TRUE(ReadTextLines(folder + "Member Update Errors.txt", errors));
    // The wording is singular for one error.
    EXPECT_EQ(errors.first(),
              "1 Error was found in the Member detail file - please refer to the detail below:");
    const QStringList messages = club.app.ui.Messages();
    // The first message reports where the changes log went, and the second asks for the errors to
    // be fixed.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].endsWith("The Changes log is saved in a file named: \"Member DB updates "
                                     "20260315.txt\" saved in: \"" +
                                     folder + "\"."));
    EXPECT_TRUE(messages[1].endsWith("please fix the errors and re-do the update."));
    // The folder of the chosen file is kept in settings for the next update.
    EXPECT_EQ(club.app.ctx->settings.LastMemUpdateDir, folder);
}

// The first run adds one member and reports one change. The second run reads the same file against
// the saved table, finds nothing to change, shows kMemberUpdateNoDifferences and adds no
// duplicate.
TEST_P(MemberUpdateForms, ASecondRunFindsNothingToChange) {
    WebsiteClub club;
    club.seed.Save();
    const QString path =
        club.Write("m.xls", WebDownload(GetParam(), "Members", kRegisterHeader,
                                        {Row("9", "tnew", "New, Tina", "", "", "", "2 Star")}));
    club.app.ui.Choose(path);
    ASSERT_EQ(UpdateMembersFromWeb(*club.app.ctx).changes.size(), 1);
    club.app.ui.Choose(path);
    const MemberUpdateResult again = UpdateMembersFromWeb(*club.app.ctx);
    EXPECT_TRUE(again.changes.isEmpty());
    EXPECT_EQ(club.app.ui.LastMessage(), kMemberUpdateNoDifferences);
    EXPECT_EQ(club.SavedMemberCount(), 1);
}

// WebFormName turns each parameter into the test-name suffix, so a failure names the form it ran
// with.
INSTANTIATE_TEST_SUITE_P(BothForms, MemberUpdateForms, ::testing::Values(WebForm::Html, WebForm::Csv),
                         [](const auto& info) { return std::string(WebFormName(info.param)); });

TEST(MemberUpdate, AnHtmlFirstLineWithAttributesIsReadAsCommaSeparatedLines) {
    WebsiteClub club;
    club.seed.Save();
    // Not converted: its lines from line 3 are read as they stand, and none is a register row.
    const QString path =
        club.Write("m.xls", {"<html lang=\"en\">", "<head>", "<td>9</td>", "9,tnew,,,\"New, Tina\",,,,,,,"});
    club.app.ui.Choose(path);
    const MemberUpdateResult r = UpdateMembersFromWeb(*club.app.ctx);
    // Faults on some lines do not fail the update: the outcome stays Done and the good lines are
    // still applied.
    EXPECT_EQ(r.outcome, MemberUpdateOutcome::Done);
    EXPECT_EQ(club.SavedMember("New", "Tina", "SiteID").AsInt(), 9);
    EXPECT_EQ(r.faults.size(), 3); // "<td>9</td>": no number, username or name
}

TEST(MemberUpdate, AnUnconvertiblePageChangesNothingAndIsLogged) {
    WebsiteClub club;
    club.seed.Member({.last = "Smith", .first = "John"});
    club.seed.Save();
    const QString path = club.Write("m.xls", {"<html>", "<body>no table</body>", "</html>"});
    club.app.ui.Choose(path);
    // A page without a table cannot be converted. The update fails before it touches any member
    // and shows kMemberUpdateConvertError, leaving the one seeded member in place.
    EXPECT_EQ(UpdateMembersFromWeb(*club.app.ctx).outcome, MemberUpdateOutcome::Failed);
    EXPECT_EQ(club.app.ui.LastMessage(), kMemberUpdateConvertError);
    // This is the application's daily log, separate from the change and error lists written beside
    // the chosen file.
    QFile log(club.app.ctx->log.TodaysFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("PHPToCSV - Error while converting PHP file to CSV File: "));
    EXPECT_EQ(club.SavedMemberCount(), 1);
}

// Values longer than the members table holds (a 60-character surname, a 43-character first name; the
// largest, 40 characters, is taken) are faults of their lines: every other line is applied, only applied
// lines are counted, and the change log is written.
TEST(MemberUpdate, AValueTooLongForTheTableIsAFaultLineAndTheOthersAreApplied) {
    WebsiteClub club;
    club.seed.Member({.last = "Smith", .first = "John", .siteId = 101});
    club.seed.Save();
    // Exactly 40 characters is the longest first name accepted, so the row that uses it is
    // applied.
    const QString first40(40, 'f');
    // The good row 103 comes after every faulty row, which shows that earlier faults do not stop
    // later lines.
    const QString path = club.Write(
        "m.csv", WebDownload(WebForm::Csv, "Members", kRegisterHeader,
                             {Row("101", "jsmith", "Smith, John", "", "", "", "5 Star"),
                              Row("102", "long", QString(60, 'x') + ", Ann", "", "", "", "1 Star"),
                              Row("104", "longer", "Dlamini, " + QString(43, 'n'), "", "", "", "1 Star"),
                              Row("105", "mail", "Mail, Max", QString(95, 'm') + "@x.org", "", "", "1 Star"),
                              Row("103", "later", "Later, " + first40, "", "", "", "1 Star")}));
    club.app.ui.Choose(path);
    const MemberUpdateResult r = UpdateMembersFromWeb(*club.app.ctx);
    EXPECT_EQ(r.outcome, MemberUpdateOutcome::Done);
    EXPECT_EQ(r.lines, 2);
    // The faults keep file order and quote the full over-long name in their context. The email
    // fault omits the email, as with every fault on a cell quoted in the context.
    EXPECT_EQ(r.faults,
              (QStringList{"• The surname in the NAME field is longer than 40 characters - line containing: "
                           "id=\"102\", username=\"long\" and name=\"" +
                               QString(60, 'x') + ", Ann\"",
                           "• The name in the NAME field is longer than 40 characters - line containing: "
                           "id=\"104\", username=\"longer\" and name=\"Dlamini, " +
                               QString(43, 'n') + "\"",
                           "• The email address in the EMAIL field is longer than 100 characters - line "
                           "containing: id=\"105\", username=\"mail\" and name=\"Mail, Max\""}));
    EXPECT_EQ(club.SavedMember("Smith", "John", "Rating").AsString(), "5");
    EXPECT_EQ(club.SavedMember("Later", first40, "SiteID").AsInt(), 103);
    EXPECT_EQ(club.SavedMemberCount(), 2);
    // Browse means no edit was left open by a rejected line.
    EXPECT_EQ(club.app.ctx->db.members.State(), TableState::Browse);
    QStringList log;
    ASSERT_TRUE(ReadTextLines(club.app.Path("web/Member DB updates 20260315.txt"), log));
    EXPECT_EQ(log.first(), "3 Changes were applied to the Member database:");
    // The errors file is written even though other lines were applied.
    EXPECT_TRUE(QFile::exists(club.app.Path("web/Member Update Errors.txt")));
}

// A register page whose NAME holds an entity for a quote: the decoded quote is doubled inside its quoted
// cell, so the cells after it stay in place and the member is added with the quote in its first name.
TEST(MemberUpdate, AnHtmlQuoteEntityKeepsTheCellsInPlace) {
    WebsiteClub club;
    club.seed.Save();
    const QString path = club.Write("m.xls", WebDownload(WebForm::Html, "Members", kRegisterHeader,
                                                         {Row("7", "kkb", "Botha, Koos &quot;KK&quot;",
                                                              "koos@x.org", "082 111 2222", "", "2 Star")}));
    club.app.ui.Choose(path);
    // The cells after NAME keep their places only if the quote is handled, as the email, the
    // spaced mobile and the rating digit checked below show.
    const MemberUpdateResult r = UpdateMembersFromWeb(*club.app.ctx);
    EXPECT_EQ(r.faults, QStringList());
    EXPECT_EQ(r.lines, 1);
    EXPECT_EQ(club.SavedMember("Botha", "Koos \"KK\"", "EMail").AsString(), "koos@x.org");
    // The spaced mobile lands in PhoneCell as ten digits, as in the first parameterised test.
    EXPECT_EQ(club.SavedMember("Botha", "Koos \"KK\"", "PhoneCell").AsString(), "0821112222");
    EXPECT_EQ(club.SavedMember("Botha", "Koos \"KK\"", "Rating").AsString(), "2");
}

} // namespace

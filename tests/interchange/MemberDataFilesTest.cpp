/*
 * Tests the member files: the CSV export and import of member data, and the plain-text member list
 * export. MemberFilesClub builds a TestApp with a small stored member table and a files folder.
 * Each helper scripts the dialog choice before it calls the operation. The import compares each
 * line with the stored members, then reports and applies each changed field and each new member.
 * Lines with faults are listed, saved to an error file and left unapplied. The round-trip tests
 * show that an export re-imports with no change and exports again byte for byte.
 */
#include "MemberFilesClub.h"
#include "support/QtPrinters.h"

#include "core/ListFilters.h"
#include "interchange/MemberColumns.h"
#include "interchange/MemberDataImport.h"
#include "interchange/MemberListExport.h"

namespace {

// Column titles in the order the export writes them and the import reads them; rows written by
// hand below must keep this order.
const QString kHeader =
    "Member DB ID,Last Name,First Name,Entry Name,Email Address,Mobile Phone,Alternative Phone,"
    "Rating,Membership Paid,Committee,Website Username,Salon Acceptances,Birthday,Last Entry";

// Exports the members to `name` in the club's files folder.
QString Export(MemberFilesClub& club, const QString& name = "Member Data.csv") {
    // The dialog choice is scripted before the call; a failed EXPECT is recorded but the path is
    // still returned, so the caller goes on.
    const QString path = club.File(name);
    club.app.ui.Choose(path);
    EXPECT_EQ(ExportMemberData(*club.app.ctx), MemberFileOutcome::Done);
    return path;
}

// Clears what the UI showed before, so indices into shown refer to this import only.
MemberImportResult Import(MemberFilesClub& club, const QString& path) {
    club.app.ui.shown.clear();
    club.app.ui.Choose(path);
    return ImportMemberData(*club.app.ctx);
}

// The table's total count is four elsewhere, yet three member rows are written; the one left out
// is the placeholder the test name refers to.
TEST(MemberDataExport, WritesEveryMemberButThePlaceholder) {
    MemberFilesClub club;
    const QString path = Export(club);
    EXPECT_EQ(club.app.ui.lastFileChoice.title, "Member Export");
    EXPECT_EQ(club.app.ui.lastFileChoice.defaultName, "Member Data 20260315.csv");
    EXPECT_EQ(club.app.ui.LastMessage(), "Member Export complete.");
    // The export remembers the chosen folder in the settings, with a trailing slash.
    EXPECT_EQ(club.app.ctx->settings.LastMemExportDir, club.app.Path("files/"));
    // Windows-1252, CR LF, the list's order; "M" as "Master"; empty guarded cells for what is unset.
    const QByteArray expected =
        (kHeader +
         "\r\n"
         "3,Müller,Zoë,müller zoë,,=\"\",=\"\",1 Star,Yes,No,,4,=\"\",=\"\"\r\n"
         "2,O'Brien,Tom,o'brien tom,tom@obrien.ie,=\"\",=\"\",Master,No,Yes,,0,=\"\",=\"Feb 2026\"\r\n"
         "1,Smith,John,smith john,,=\"0821234567\",=\"\",3 Star,Yes,No,,0,=\"05 March\",=\"\"\r\n")
            .toLatin1();
    EXPECT_EQ(MemberFilesClub::Bytes(path), expected);
}

// Filtering by rating leaves one member shown. Answering Yes exports only that member (header plus
// one line), and answering No exports all three. The shown list stays filtered either way.
TEST(MemberDataExport, AFilteredListAsksWhichMembers) {
    MemberFilesClub club;
    AppContext& ctx = *club.app.ctx;
    ctx.state.memberFilter.ratings = "1";
    ApplyMemberFilter(ctx);
    ASSERT_EQ(ctx.db.members.RecordCount(), 1);
    // Queued before the export, so the filtered-export question finds its answer waiting.
    club.app.ui.Answer(MsgButton::Yes);
    const QString path = Export(club);
    EXPECT_EQ(club.app.ui.shown[0].text,
              "The member list is currently filtered - do you want to export the displayed members only?");
    EXPECT_EQ(club.app.ui.shown[0].caption, "Confirm filtered export");
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(path, lines));
    EXPECT_EQ(lines.size(), 2);
    // The list looks as before.
    EXPECT_EQ(ctx.db.members.RecordCount(), 1);

    club.app.ui.Answer(MsgButton::No);
    Export(club);
    ASSERT_TRUE(ReadTextLines(path, lines));
    EXPECT_EQ(lines.size(), 4);
    EXPECT_EQ(ctx.db.members.RecordCount(), 1);
}

// Re-importing what was exported changes nothing, whichever encoding the file comes back in and whatever
// the names hold (apostrophes, accents, a comma inside a name).
TEST(MemberDataImport, AnUnchangedFileReportsNoDifferences) {
    MemberFilesClub club;
    // A comma in a stored last name forces the cell to be quoted, and the import has to undo that
    // quoting.
    club.Set(club.muller, FieldName::LastName, QString("Müller, Jr"));
    club.app.ctx->db.members.Save(TablePath(*club.app.ctx, TableId::Members));
    const QString path = Export(club);
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(path, lines));
    const QString utf8 = club.File("utf8.csv");
    // The same lines again as UTF-8 with a byte-order mark and LF line ends, so the reader must
    // detect both the encoding and the line ends.
    MemberFilesClub::WriteBytes(utf8, "\xEF\xBB\xBF" + lines.join("\n").toUtf8() + "\n");

    for (const QString& file : {path, utf8}) {
        SCOPED_TRACE(file.toStdString());
        const MemberImportResult r = Import(club, file);
        EXPECT_EQ(r.outcome, MemberFileOutcome::Done);
        // Three member lines were read, the header not counted.
        EXPECT_EQ(r.lines, 3);
        EXPECT_TRUE(r.changes.isEmpty()) << r.changes.join("\n").toStdString();
        EXPECT_EQ(club.app.ui.Messages(), QStringList{kNoMemberDifferencesText});
        EXPECT_EQ(club.Stored(club.muller, "LastName"), "Müller, Jr");
        // Still four: the placeholder stays and nothing is added.
        EXPECT_EQ(club.app.ctx->db.members.TotalCount(), 4);
    }
}

TEST(MemberDataImport, ReportsEachChangedFieldAndAddsNewMembers) {
    MemberFilesClub club;
    const QString path = club.File("edited.csv");
    ASSERT_TRUE(WriteTextLines(
        path,
        {kHeader,
         // Matched by ID: a new first name, mobile, rating and birthday; the 5 of the salon total and
         // the last entry are not read.
         "1,Smith,Johnny,smith john,,=\"0839999999\",=\"\",Master,Yes,No,,5,=\"29 February\",=\"Jan 2020\"",
         // Matched by last and entry name in another case: keeps its stored names.
         "99,O'BRIEN,Tom,O'BRIEN TOM,tom@obrien.ie,=\"\",=\"\",Master,No,Yes,tobrien,0,=\"\",=\"\"",
         // Not matched: a new member.
         "0,Naidoo,Priya,naidoo priya,priya@club.org,=\"\",=\"\",2 Star,Yes,No,,0,=\"1 April\",=\"\"",
         // An empty ID cell: skipped without a fault.
         ",Nobody,Here,nobody here,,,,,,,,,,", ""}));
    const MemberImportResult r = Import(club, path);
    EXPECT_EQ(r.outcome, MemberFileOutcome::Done);
    // Changes are listed line by line and field by field. Each label shows the member's names as
    // they stand after the earlier changes from the same line, so the first name is already
    // updated from the second entry on.
    EXPECT_EQ(r.changes,
              (QStringList{
                  "• John Smith (smith john) - Changed Field: \"FirstName\" from \"John\" to \"Johnny\".",
                  "• Johnny Smith (smith john) - Changed Field: \"PhoneCell\" from \"0821234567\" to "
                  "\"0839999999\".",
                  "• Johnny Smith (smith john) - Changed Field: \"Rating\" from \"3\" to \"M\".",
                  "• Johnny Smith () - Changed Field: \"BirthDay\" from \"05 March\" to \"29 February\".",
                  "• Tom O'Brien (o'brien tom) - Changed Field: \"Username\" from \"\" to \"tobrien\".",
                  "• Priya Naidoo (naidoo priya) - New user added.",
              }));
    // shown holds the file dialog, then the change report, then at least the success message.
    ASSERT_GE(club.app.ui.shown.size(), 3);
    EXPECT_EQ(club.app.ui.shown[1].kind, "report");
    EXPECT_EQ(club.app.ui.shown[1].text, "6 Changes were applied to the Member database:");
    EXPECT_EQ(club.app.ui.LastMessage(), kMemberImportSuccessText);
    // The rating is stored as its code and the salon total from the file is not stored. The
    // birthday is stored as an ISO date in a fixed leap year, so 29 February keeps its day.
    EXPECT_EQ(club.Stored(club.smith, "Rating"), "M");
    EXPECT_EQ(club.Stored(club.smith, "SalonAcc"), "");
    EXPECT_EQ(club.Stored(club.smith, "BirthDay"), "2012-02-29");
    // A match on last and entry name in another case keeps the stored spelling of both.
    EXPECT_EQ(club.Stored(club.obrien, "LastName"), "O'Brien");
    EXPECT_EQ(club.Stored(club.obrien, "EntryName"), "o'brien tom");
    EXPECT_EQ(club.app.ctx->db.members.TotalCount(), 5);
    // With no faults, no error file is written.
    EXPECT_FALSE(QFile::exists(club.File(kMemberImportErrorFile)));
    // "Master" re-imports as "M": exported again, the line reads as before.
    QStringList lines;
    // On export again the salon total reads 0 and the last entry is empty, because neither value
    // from the file was stored.
    ASSERT_TRUE(ReadTextLines(Export(club, "again.csv"), lines));
    EXPECT_TRUE(lines.contains("1,Smith,Johnny,smith john,,=\"0839999999\",=\"\",Master,Yes,No,,0,=\"29 "
                               "February\",=\"\""));
}

TEST(MemberDataImport, FaultyLinesAreListedSavedAndNotApplied) {
    MemberFilesClub club;
    const QString path = club.File("faulty.csv");
    // The first line has an address without an @ and a nine-digit mobile number. The second has an
    // empty last name and rating, a paid value that is not a yes or no answer, and a day its month
    // does not have.
    ASSERT_TRUE(WriteTextLines(
        path,
        {kHeader, "1,Smith,Johnny,smith john,john-at-home,=\"821234567\",=\"\",3 Star,Yes,No,,0,=\"\",=\"\"",
         "2,,Tom,o'brien tom,,=\"\",=\"\",,maybe,Yes,,0,=\"31 April\",=\"\""}));
    const MemberImportResult r = Import(club, path);
    EXPECT_EQ(r.outcome, MemberFileOutcome::Failed);
    // Each fault names the column and identifies the line by its ID, last name and email address.
    // The entry name stands in for whichever of the last two is the faulty column.
    const QStringList expected{
        "• The email address in the \"Email Address\" field is invalid - line containing: DB ID=\"1\", Last "
        "Name=\"Smith\" and Entry Name=\"smith john\"",
        "• The mobile number in the \"Mobile Phone\" field is invalid - line containing: DB ID=\"1\", Last "
        "Name=\"Smith\" and Email Address=\"john-at-home\"",
        "• The value of the \"Last Name\" field may not be empty - line containing: DB ID=\"2\", Entry "
        "Name=\"o'brien "
        "tom\" and Email Address=\"\"",
        "• The value of the \"Rating\" field may not be empty - line containing: DB ID=\"2\", Last Name=\"\" "
        "and "
        "Email Address=\"\"",
        "• The value in the \"Membership Paid\" field is invalid - line containing: DB ID=\"2\", Last "
        "Name=\"\" and "
        "Email Address=\"\"",
        "• The value in the \"Birthday\" field is invalid - line containing: DB ID=\"2\", Last Name=\"\" and "
        "Email "
        "Address=\"\"",
    };
    EXPECT_EQ(r.faults, expected);
    // After the faults the report adds a blank line, the error file's name and folder, another
    // blank line and a closing note.
    const ScriptedUi::Shown& report = club.app.ui.shown.last();
    EXPECT_EQ(report.text,
              "6 Errors were found in the Member detail file - please refer to the detail below:");
    EXPECT_EQ(
        report.lines.mid(expected.size()),
        (QStringList{"",
                     "The Error detail is saved in a file named: \"Import Member Data.txt\" saved in: \"" +
                         club.app.Path("files/") + "\".",
                     "",
                     "The entries containing these errors were not updated - please fix the errors and "
                     "re-do the update."}));
    QStringList saved;
    ASSERT_TRUE(ReadTextLines(club.File(kMemberImportErrorFile), saved));
    // The saved file holds the report heading followed by the faults, without the closing lines.
    EXPECT_EQ(saved, QStringList{report.text} + expected);
    // Neither member changed, because a line with any fault is not applied.
    EXPECT_EQ(club.Stored(club.smith, "FirstName"), "John");
    EXPECT_EQ(club.Stored(club.obrien, "LastName"), "O'Brien");
}

// A value longer than its field (a username past 40 characters, "Not yet" under Membership Paid, which
// holds 3) is a fault of its line: that member is left whole, and the lines after it are applied.
TEST(MemberDataImport, AValueTooLongForItsFieldIsAFaultAndTheOtherLinesGoOn) {
    MemberFilesClub club;
    const QString path = club.File("long.csv");
    const QString firstName43(43, QLatin1Char('f'));
    ASSERT_TRUE(WriteTextLines(
        path, {kHeader, "1,Smith,Johnny,smith john,,=\"\",=\"\",3 Star,Yes,No,,0,=\"\",=\"\"",
               "2,O'Brien,Thomas,o'brien tom,tom@obrien.ie,=\"0820000001\",=\"\",Master,No,Yes,"
               "a-username-much-longer-than-the-forty-characters-the-field-holds,0,=\"\",=\"\"",
               "0,Naidoo,Priya,naidoo priya,,=\"\",=\"\",2 Star,Not yet,No,,0,=\"\",=\"\"",
               "0,Khumalo," + firstName43 + ",khumalo,,=\"\",=\"\",2 Star,Yes,No,,0,=\"\",=\"\"",
               // The largest values the fields hold are taken.
               "3,Müller," + QString(40, QLatin1Char('z')) + ",müller zoë,,=\"\",=\"\",1 Star,Yes,No," +
                   QString(40, QLatin1Char('u')) + ",0,=\"\",=\"\""}));
    const MemberImportResult r = Import(club, path);
    EXPECT_EQ(r.outcome, MemberFileOutcome::Failed);
    // Only the first and last lines are applied; each of the other three carries one value too
    // long for its field.
    EXPECT_EQ(r.lines, 2);
    EXPECT_EQ(
        r.faults,
        (QStringList{"• The value of the \"Website Username\" field is longer than 40 characters - line "
                     "containing: DB ID=\"2\", Last Name=\"O'Brien\" and Email Address=\"tom@obrien.ie\"",
                     "• The value of the \"Membership Paid\" field is longer than 3 characters - line "
                     "containing: DB ID=\"0\", Last Name=\"Naidoo\" and Email Address=\"\"",
                     "• The value of the \"First Name\" field is longer than 40 characters - line "
                     "containing: DB ID=\"0\", Last Name=\"Khumalo\" and Email Address=\"\""}));
    EXPECT_TRUE(club.app.ui.LastMessage().startsWith("3 Errors were found in the Member detail file"));
    EXPECT_EQ(club.Stored(club.smith, "FirstName"), "Johnny");
    // The member whose line had the long username keeps every stored value, including the first
    // name and phone that line would have changed.
    EXPECT_EQ(club.Stored(club.obrien, "FirstName"), "Tom");
    EXPECT_EQ(club.Stored(club.obrien, "PhoneCell"), "");
    EXPECT_EQ(club.Stored(club.muller, "FirstName"), QString(40, QLatin1Char('z')));
    EXPECT_EQ(club.Stored(club.muller, "Username"), QString(40, QLatin1Char('u')));
    EXPECT_EQ(club.app.ctx->db.members.TotalCount(), 4);
    // After a failed import the table ends in browse state.
    EXPECT_EQ(club.app.ctx->db.members.State(), TableState::Browse);
}

// Every value of every member as the members file holds it, by MemberID.
QStringList StoredRows(const MemberFilesClub& club) {
    // Loads a fresh table from the saved file, so the comparison sees what is on disk rather than
    // what is held in memory.
    Table t("Members");
    t.Load(TablePath(*club.app.ctx, TableId::Members));
    t.SetOrder("MemberID", SortDirection::Ascending);
    QStringList rows;
    // Each row is every field's text joined by bars, in field order.
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList values;
        for (int f = 0; f < t.FieldCount(); ++f)
            values << t.GetValue(f).AsString();
        rows << values.join("|");
    }
    return rows;
}

// The program's own file goes out and comes back unchanged, whatever the members hold: accents, commas,
// quotes, texts a spreadsheet would run as formulas, empty fields, and the "0" rating a member gets from
// a website register without one.
TEST(MemberDataFiles, ExportImportExportIsByteIdenticalAndChangesNothing) {
    MemberFilesClub club;
    Table& m = club.app.ctx->db.members;
    club.Set(club.muller, FieldName::LastName, QString("Müller, Jr"));
    club.Set(club.muller, FieldName::FirstName, QString("Zoë \"Z\""));
    club.Set(club.obrien, FieldName::Rating, QString("0"));
    club.Set(club.obrien, FieldName::Username, QString("@tom"));
    // Adds a member whose names and address start with characters a spreadsheet treats as
    // formulas; the returned ID is used to set the remaining fields.
    const qint64 formula = SeedMember(m, {.last = "=2+5", .first = "+cmd", .email = "-x@y.org"});
    club.Set(formula, FieldName::EntryName, QString("'quoted"));
    club.Set(formula, FieldName::Username, QString("=HYPERLINK(\"x\")"));
    m.Save(TablePath(*club.app.ctx, TableId::Members));
    const QStringList before = StoredRows(club);

    const QString first = Export(club, "first.csv");
    const QByteArray bytes = MemberFilesClub::Bytes(first);
    // Guarded as a spreadsheet expects: nothing a spreadsheet would run starts a cell.
    EXPECT_TRUE(bytes.contains(",'=2+5,'+cmd,''quoted,'-x@y.org,")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(",\"'=HYPERLINK(\"\"x\"\")\",")) << bytes.toStdString();
    // A stored rating of 0 is written as "0 Star" and has to come back as 0.
    EXPECT_TRUE(bytes.contains(",0 Star,")) << bytes.toStdString();
    // Windows-1252, as every character fits.
    EXPECT_TRUE(bytes.contains(QString("\"Müller, Jr\",\"Zoë \"\"Z\"\"\"").toLatin1()))
        << bytes.toStdString();
    // No cell begins with a bare '='; only the ="..." text wrappers may begin that way.
    for (const QByteArray& line : bytes.split('\n'))
        for (const QByteArray& cell : line.split(','))
            EXPECT_FALSE(cell.startsWith('=') && !cell.startsWith("=\"")) << cell.toStdString();

    const MemberImportResult r = Import(club, first);
    EXPECT_EQ(r.outcome, MemberFileOutcome::Done);
    EXPECT_EQ(r.faults, QStringList());
    EXPECT_EQ(r.changes, QStringList());
    EXPECT_EQ(club.app.ui.LastMessage(), kNoMemberDifferencesText);
    // The stored rows, read fresh from disk, are the same as before the export.
    EXPECT_EQ(StoredRows(club), before);
    // A second export matches the first byte for byte.
    EXPECT_EQ(MemberFilesClub::Bytes(Export(club, "second.csv")), bytes);
}

// A birthday cell takes a day number and an English month name in any case. A missing part,
// reversed order, an impossible day or an unknown month name reads as an invalid date. The fixed
// year is a leap year, so 29 February parses.
TEST(MemberDataImport, BirthdaysAndTelephoneNumbers) {
    struct Case {
        const char* text;
        QDate expected;
    };
    const Case birthdays[] = {
        {"29 February", {2012, 2, 29}},
        {"31 April", {}},
        {"5 march", {2012, 3, 5}},
        {"05 MARCH", {2012, 3, 5}},
        {"32 January", {}},
        {"0 January", {}},
        {"February 29", {}},
        {"29", {}},
        {"", {}},
        {"31 Mars", {}},
    };
    for (const Case& c : birthdays)
        EXPECT_EQ(ReadBirthdayCell(QString::fromUtf8(c.text)), c.expected) << c.text;

    struct Phone {
        const char* cell;
        bool valid;
    };
    // A mobile number is valid when empty, bare, wrapped, or with carets between its digit groups.
    // Otherwise it needs exactly ten digits starting with 0.
    const Phone phones[] = {
        {"=\"0821234567\"", true},
        {"=\"\"", true},
        {"", true},
        {"=\"0000000000\"", true},
        {"0821234567", true},
        {"=\"082^123^4567\"", true},
        {"=\"821234567\"", false},
        {"=\"08212345678\"", false},
        {"=\"1821234567\"", false},
        {"=\"082-123-4567\"", false},
    };
    for (const Phone& p : phones) {
        // Ten cells up to Committee are enough for MemberLineFaults; only the mobile cell varies.
        QStringList cells{"1", "Smith",  "John", "smith john", "", QString::fromUtf8(p.cell),
                          "",  "3 Star", "Yes",  "No"};
        EXPECT_EQ(MemberLineFaults(cells).isEmpty(), p.valid) << p.cell;
    }
}

TEST(MemberDataImport, AnEmailAddressNeedsAnAtSignAndADot) {
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"tom@obrien.ie", true}, {"", true}, {"tom@obrien", false}, {"tom.obrien.ie", false}, {"tom", false},
    };
    for (const auto& c : cases) {
        const QStringList cells{"1", "Smith", "John",   "smith john", QString::fromUtf8(c.address),
                                "",  "",      "3 Star", "Yes",        "No"};
        // Every other cell is valid, so an invalid address's fault comes first in the list.
        const QStringList faults = MemberLineFaults(cells);
        EXPECT_EQ(faults.isEmpty(), c.valid) << c.address << ": " << faults.join(" ").toStdString();
        if (!c.valid)
            EXPECT_TRUE(
                faults.value(0).startsWith("• The email address in the \"Email Address\" field is invalid"))
                << faults.join(" ").toStdString();
    }
}

// Each export reads the version line of the file it replaces and writes the next one; members
// follow as first~last|entry in last-name order.
TEST(MemberListExport, VersionsCountUpFromOne) {
    MemberFilesClub club;
    const QString path = club.File("MemberList.txt");
    for (const char* version : {"Ver:0.0.0.1", "Ver:0.0.0.2"}) {
        club.app.ui.Choose(path);
        ASSERT_EQ(ExportMemberList(*club.app.ctx), MemberFileOutcome::Done);
        QStringList lines;
        ASSERT_TRUE(ReadTextLines(path, lines));
        EXPECT_EQ(lines, (QStringList{version, "John~Smith|smith john", "Tom~O'Brien|o'brien tom",
                                      "Zoë~Müller|müller zoë"}));
    }
    EXPECT_EQ(club.app.ui.LastMessage(), "Member List Export complete.");
    EXPECT_EQ(club.app.ctx->settings.LastMemListExportDir, club.app.Path("files/"));

    struct Case {
        const char* previous;
        const char* next;
    };
    // The last number counts up and carries into the one before it at ten, and when every part
    // carries a new leading part is added. The prefix is matched in any case and with a blank
    // after the colon. A first line that is not a readable version line starts again at 0.0.0.1.
    const Case cases[] = {
        {"Ver:0.0.0.9", "Ver:0.0.1.0"},  {"ver:9.9.9.9", "Ver:1.0.0.0.0"},
        {"VER: 0.0.1.2", "Ver:0.0.1.3"}, {"John~Smith|smith john", "Ver:0.0.0.1"},
        {"Ver:x.y", "Ver:0.0.0.1"},      {"", "Ver:0.0.0.1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextMemberListVersionLine(c.previous), c.next) << c.previous;
}

// The list is read by the scoring laptop, not a spreadsheet: names go in as they stand (no guard), and
// each line gives back the first name, last name and entry name it was written from. A second export
// differs only in its version line.
TEST(MemberListExport, NamesComeBackAsStoredAndASecondExportDiffersOnlyInItsVersion) {
    MemberFilesClub club;
    Table& m = club.app.ctx->db.members;
    club.Set(club.muller, FieldName::LastName, QString("Müller, Jr"));
    club.Set(club.obrien, FieldName::FirstName, QString("Tom \"T\""));
    SeedMember(m, {.last = "=2+5", .first = ""});
    m.Save(TablePath(*club.app.ctx, TableId::Members));
    const QString path = club.File("MemberList.txt");
    club.app.ui.Choose(path);
    ASSERT_EQ(ExportMemberList(*club.app.ctx), MemberFileOutcome::Done);
    const QByteArray first = MemberFilesClub::Bytes(path);
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(path, lines));
    QStringList names;
    // Splits each line at the first tilde and the last bar, so names holding commas or quotes come
    // back whole.
    for (const QString& line : lines.mid(1)) {
        const qsizetype tilde = line.indexOf('~');
        const qsizetype bar = line.lastIndexOf('|');
        names << line.left(tilde) + "/" + line.mid(tilde + 1, bar - tilde - 1) + "/" + line.mid(bar + 1);
    }
    // The member added with an empty first name sorts first by its last name.
    EXPECT_EQ(names, (QStringList{"/=2+5/=2+5", "John/Smith/smith john", "Tom \"T\"/O'Brien/o'brien tom",
                                  "Zoë/Müller, Jr/müller zoë"}));
    club.app.ui.Choose(path);
    ASSERT_EQ(ExportMemberList(*club.app.ctx), MemberFileOutcome::Done);
    const QByteArray second = MemberFilesClub::Bytes(path);
    // Everything after the first CR LF is identical, so only the version line changed.
    EXPECT_EQ(second.mid(second.indexOf("\r\n")), first.mid(first.indexOf("\r\n")));
    EXPECT_TRUE(second.startsWith("Ver:0.0.0.2\r\n"));
}

} // namespace

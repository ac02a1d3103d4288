/*
 * Runs the filtered-entries export from start to finish on a seeded club. FilteredEntriesFileName
 * builds the proposed file name from the entry filter. ExportFilteredEntries asks whether to
 * include member detail, asks for a file, writes the entries the current filter shows, and reports
 * back. The tests read the file back with ReadTextLines and SplitCsvLine and compare cells with
 * the stored entries, so the writer and these readers must stay in step.
 */
#include "MemberFilesClub.h"
#include "support/QtPrinters.h"

#include "core/ListFilters.h"
#include "interchange/CsvCells.h"
#include "interchange/FilteredEntriesExport.h"
#include "interchange/SplitCsvLine.h"

namespace {

TEST(FilteredEntriesExport, TheProposedNameDescribesTheFilters) {
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    EntryFilterState f;
    // Each filter that is set adds a ' - ' part. The month is written as a short month and year,
    // and including member detail adds a closing suffix.
    f.month = QDate(2018, 3, 1);
    f.judge = "Ann O'Neil";
    EXPECT_EQ(
        FilteredEntriesFileName(f, true, english),
        "Filtered Entries Export - CompDate = 'Mar 2018' - Judge = 'Ann O'Neil' (Member detail included)");
    // A default filter with applyFilter cleared and no member detail gives the bare name.
    EXPECT_EQ(FilteredEntriesFileName(EntryFilterState{.applyFilter = false}, false, english),
              "Filtered Entries Export");

    EntryFilterState g;
    g.applyFilter = false;
    // Clearing applyFilter does not hide these filters: the range, the paid-members choice, the
    // ratings and the flag all still appear.
    g.dateRange = true;
    g.rangeStart = QDate(2017, 12, 1);
    g.rangeEnd = QDate(2018, 12, 1);
    g.member = kPickAllPaid;
    g.ratings = "35M";
    g.flaggedOnly = true;
    EXPECT_EQ(FilteredEntriesFileName(g, false, english),
              "Filtered Entries Export - Date Range = 'Dec 2017 to Dec 2018' - Paid Members - Star rating = "
              "'35M' - "
              "Flagged Only");
    // A single member turns the rating boxes off; a name never reaches another folder.
    g.member = "Smith/Jones, John";
    // With ratingsEnabled false the rating part is dropped, and the slash in the member name
    // becomes a hyphen.
    g.ratingsEnabled = false;
    EXPECT_EQ(
        FilteredEntriesFileName(g, false, english),
        "Filtered Entries Export - Date Range = 'Dec 2017 to Dec 2018' - Member = 'Smith-Jones, John' - "
        "Flagged Only");
}

TEST(FilteredEntriesExport, WritesTheListedEntriesWithTheirMembers) {
    MemberFilesClub club;
    AppContext& ctx = *club.app.ctx;
    const QDate march(2026, 3, 1);
    // Three March entries, one of them with a member number that matches no member, plus a
    // February entry that the month filter hides.
    SeedEntry(ctx.db.entries, {.member = club.obrien,
                               .file = "o1-obrien tom-fog, mist.jpg",
                               .month = march,
                               .title = "Fog, Mist",
                               .mark = 24,
                               .judge = "Ann Lee",
                               .award = "Gold"});
    SeedEntry(ctx.db.entries,
              {.member = club.smith, .file = "o1-smith john-sun.jpg", .month = march, .title = "Sun"});
    SeedEntry(ctx.db.entries, {.member = 404, .file = "o1-gone-x.jpg", .month = march, .title = "X"});
    SeedEntry(ctx.db.entries,
              {.member = club.smith, .file = "o1-smith john-feb.jpg", .month = QDate(2026, 2, 1)});
    ctx.state.entryFilter.month = march;
    ApplyEntryDateFilter(ctx);
    // The current record is moved before the export, so the RecNo check afterwards shows that the
    // export puts the cursor back.
    ctx.db.entries.MoveTo(1);
    const QString path = club.File("entries.csv");
    // The answers are queued in the order they are asked for: Yes to member detail, then the path
    // for the file dialog.
    club.app.ui.Answer(MsgButton::Yes);
    club.app.ui.Choose(path);
    ASSERT_EQ(ExportFilteredEntries(ctx), FilteredExportOutcome::Done);
    EXPECT_EQ(club.app.ui.shown[0].text, "Should Member detail be included in the export?");
    // No is the default button, although the queued answer is Yes.
    EXPECT_EQ(club.app.ui.shown[0].defaultButton, MsgButton::No);
    EXPECT_TRUE(club.app.ui.lastFileChoice.defaultName.endsWith(" (Member detail included)"));
    EXPECT_EQ(club.app.ui.LastMessage(), "Visible Entries Export complete.");
    EXPECT_EQ(ctx.db.entries.RecNo(), 1);

    QStringList lines;
    ASSERT_TRUE(ReadTextLines(path, lines));
    // The header plus the three March entries. The February entry is filtered out.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], kFilteredEntriesHeader +
                            ",Last Name,First Name,Entry Name,Email Address,Mobile Phone,"
                            "Alternative Phone,Rating,Membership Paid,Committee,Website "
                            "Username,Salon Acceptances,Birthday,Last Entry");
    // An entry whose member number matches no member still gets a line, with no member values
    // after its entry cells.
    EXPECT_EQ(lines[1], "3,404,=\"Mar 2026\",o1-gone-x.jpg,/photos/,X,Open,0,0,0,,0,0,,,,");
    // Cells holding a comma are quoted. Empty phones and the birthday get =\"\" guards, and the
    // Last Entry month is guarded too.
    EXPECT_EQ(lines[2],
              "1,2,=\"Mar 2026\",\"o1-obrien tom-fog, mist.jpg\",/photos/,\"Fog, Mist\",Open,0,0,0,Ann "
              "Lee,24,0,,,,Gold,O'Brien,Tom,o'brien tom,tom@obrien.ie,=\"\",=\"\",Master,No,Yes,,0,=\"\","
              "=\"Feb 2026\"");
    EXPECT_TRUE(lines[3].startsWith("2,1,=\"Mar 2026\",o1-smith john-sun.jpg,"));

    // An empty list exports nothing.
    ctx.state.entryFilter.month = QDate(2020, 1, 1);
    ApplyEntryDateFilter(ctx);
    club.app.ui.shown.clear();
    EXPECT_EQ(ExportFilteredEntries(ctx), FilteredExportOutcome::Stopped);
    EXPECT_EQ(club.app.ui.Messages(), QStringList{"No entries to export."});
}

// The file is meant for a spreadsheet: no cell a spreadsheet would run as a formula, quotes doubled in
// quoted cells; read back cell by cell (as our member reader reads it) every value is the stored one, and
// a second export gives the same bytes.
TEST(FilteredEntriesExport, FormulasAreGuardedAndEveryCellReadsBackAsStored) {
    MemberFilesClub club;
    AppContext& ctx = *club.app.ctx;
    const QDate march(2026, 3, 1);
    // A first name starting with = tests the guard in the member cells as well as in the entry
    // cells.
    club.Set(club.muller, FieldName::FirstName, QString("=Zoë"));
    SeedEntry(ctx.db.entries, {.member = club.muller,
                               .file = "o1-muller zoe-=1+1.jpg",
                               .month = march,
                               .title = "=1+1",
                               .mark = 24,
                               .judge = "Koos \"KK\", Botha",
                               .award = "@Gold"});
    SeedEntry(ctx.db.entries,
              {.member = club.smith, .file = "o1-smith john-sun.jpg", .month = march, .title = "-Sun"});
    ctx.state.entryFilter.month = march;
    ApplyEntryDateFilter(ctx);
    const QString path = club.File("entries.csv");
    club.app.ui.Answer(MsgButton::Yes);
    club.app.ui.Choose(path);
    ASSERT_EQ(ExportFilteredEntries(ctx), FilteredExportOutcome::Done);
    const QByteArray bytes = MemberFilesClub::Bytes(path);
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(path, lines));
    ASSERT_EQ(lines.size(), 3);
    // Which of the two lines belongs to entry 1 is looked up rather than assumed.
    const QString muller = lines[1].startsWith("1,") ? lines[1] : lines[2];
    // Title and award get the apostrophe guard. The judge, holding a comma and quotes, is enclosed
    // with its quotes doubled. A file name with = after its start stays plain.
    EXPECT_TRUE(muller.startsWith("1,3,=\"Mar 2026\",o1-muller zoe-=1+1.jpg,/photos/,'=1+1,Open,0,0,0,"
                                  "\"Koos \"\"KK\"\", Botha\",24,0,,,,'@Gold,Müller,'=Zoë,"))
        << muller.toStdString();

    Table& entries = ctx.db.entries;
    for (int line = 1; line <= 2; ++line) {
        QStringList cells;
        // Each cell is split, passed through CaretsToSpaces and unguarded. The entry is then found
        // by the id in cell 0, and cells 3, 5, 10 and 16 must equal its stored file name, title,
        // judge and award.
        for (const QString& cell : SplitCsvLine(lines[line]))
            cells << ReadSpreadsheetText(CaretsToSpaces(cell));
        ASSERT_TRUE(entries.Locate({{"EntryID", cells.value(0).toLongLong()}}));
        EXPECT_EQ(cells.value(3), entries.AsString("FileName"));
        EXPECT_EQ(cells.value(5), entries.AsString("Title"));
        EXPECT_EQ(cells.value(10), entries.AsString("Judge"));
        EXPECT_EQ(cells.value(16), entries.AsString("Award"));
    }
    // SplitCsvLine alone leaves the guard on, so the first-name cell keeps its apostrophe until
    // ReadSpreadsheetText removes it.
    EXPECT_EQ(SplitCsvLine(muller).value(18), "'=Zoë");

    // A second export of the same data, answered the same way, must write identical bytes.
    club.app.ui.Answer(MsgButton::Yes);
    club.app.ui.Choose(path);
    ASSERT_EQ(ExportFilteredEntries(ctx), FilteredExportOutcome::Done);
    EXPECT_EQ(MemberFilesClub::Bytes(path), bytes);
}

} // namespace

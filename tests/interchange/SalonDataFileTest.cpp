#include "MemberFilesClub.h"
#include "support/QtPrinters.h"

#include "admin/SalonRecords.h"
#include "interchange/SalonDataFile.h"

#include <QDirIterator>

namespace {

// The member club with two salons and their results.
struct SalonFileClub : MemberFilesClub {
    SalonFileClub() {
        AppContext& ctx = *app.ctx;
        paris = AppendSalon(ctx, "Paris, Salon de la Photo", QDate(2026, 2, 28));
        berlin = AppendSalon(ctx, "Berlin Open", QDate(2025, 10, 1));
        EXPECT_TRUE(AddSalonResult(ctx, paris, smith, 3, 1));
        EXPECT_TRUE(AddSalonResult(ctx, paris, obrien, 2, 0));
        EXPECT_TRUE(AddSalonResult(ctx, berlin, muller, 1, 2));
        app.ui.shown.clear();
    }

    // Both tables as their files hold them, one text per row without keys.
    QStringList Stored() const {
        QStringList rows;
        Table salons("Salons");
        salons.Load(TablePath(*app.ctx, TableId::Salons));
        salons.SetOrder("SalName", SortDirection::Ascending);
        for (salons.First(); !salons.Eof(); salons.Next())
            rows << "salon|" + salons.AsString("SalName") + "|" +
                        salons.AsDate("SalDate").toString(Qt::ISODate) + "|" + salons.AsString("MemCnt");
        Table results("SalonMembers");
        results.Load(TablePath(*app.ctx, TableId::SalonMembers));
        results.SetOrder("SalName;MemName", SortDirection::Ascending);
        for (results.First(); !results.Eof(); results.Next()) {
            // The row points at the salon of its name.
            EXPECT_TRUE(salons.Locate(
                {{"SalonID", results.GetValue("SalonID")}, {"SalName", results.GetValue("SalName")}}));
            rows << "result|" + results.AsString("SalName") + "|" +
                        results.AsDate("SalDate").toString(Qt::ISODate) + "|" + results.AsString("MemberID") +
                        "|" + results.AsString("MemName") + "|" + results.AsString("AccCnt") + "|" +
                        results.AsString("MerCnt");
        }
        return rows;
    }

    QString ExportFile(const QString& name = "Salon Data.csv") {
        const QString path = File(name);
        app.ui.Choose(path);
        EXPECT_EQ(ExportSalonData(*app.ctx), SalonFileOutcome::Done);
        return path;
    }

    SalonImportResult ImportFile(const QString& path, MsgButton answer = MsgButton::Yes) {
        app.ui.shown.clear();
        app.ui.Choose(path);
        app.ui.Answer(answer);
        return ImportSalonData(*app.ctx);
    }

    QStringList Backups() const {
        QStringList names;
        for (QDirIterator it(app.Path(""), {"*.bak"}, QDir::Files); it.hasNext();)
            names << QFileInfo(it.next()).fileName();
        names.sort();
        return names;
    }

    qint64 paris = 0, berlin = 0;
};

TEST(SalonDataFile, ExportWritesBothTables) {
    SalonFileClub club;
    const QString path = club.ExportFile();
    EXPECT_EQ(club.app.ui.lastFileChoice.title, "Export Salon data");
    EXPECT_EQ(club.app.ui.LastMessage(), "Salon Export complete.");
    EXPECT_EQ(MemberFilesClub::Bytes(path),
              QString("SalonName,SalonDate,MemberCount\r\n"
                      "\"Paris, Salon de la Photo\",20260228,2\r\n"
                      "Berlin Open,20251001,1\r\n"
                      "\r\n"
                      "SalonName,SalonDate,MemberName,Acceptances,Merits\r\n"
                      "\"Paris, Salon de la Photo\",20260228,\"Smith, John\",3,1\r\n"
                      "\"Paris, Salon de la Photo\",20260228,\"O'Brien, Tom\",2,0\r\n"
                      "Berlin Open,20251001,\"Müller, Zoë\",1,2\r\n")
                  .toLatin1());
}

// Exported and imported again, in the file as written and as a spreadsheet saves it, both tables hold what
// they held; each import keeps backups of its own.
TEST(SalonDataFile, RoundTripsReproduceBothTables) {
    SalonFileClub club;
    const QStringList before = club.Stored();
    const QString path = club.ExportFile();
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(path, lines));
    QStringList spreadsheet = lines;
    spreadsheet[0] += ",,";
    spreadsheet[1] += ",,";
    spreadsheet[2] += ",,";
    spreadsheet[3] = ",,,,";
    const QString saved = club.File("saved by a spreadsheet.csv");
    MemberFilesClub::WriteBytes(saved, "\xEF\xBB\xBF" + spreadsheet.join("\r\n").toUtf8() + "\r\n");

    for (const QString& file : {path, saved}) {
        SCOPED_TRACE(file.toStdString());
        const SalonImportResult r = club.ImportFile(file);
        EXPECT_EQ(r.outcome, SalonFileOutcome::Done);
        EXPECT_EQ(club.app.ui.LastMessage(), "The Salon data was imported successfully.");
        EXPECT_EQ(club.Stored(), before);
    }
    EXPECT_EQ(
        club.app.ui.shown[1].text,
        "Are you sure you want to overwrite the current Salon Data with the data from the imported file?");
    EXPECT_EQ(club.app.ui.shown[1].defaultButton, MsgButton::No);
    // Two imports in the same second: four backups, none written over.
    EXPECT_EQ(club.Backups(),
              (QStringList{"db_salonmems.cds.20260315-203000-2.bak", "db_salonmems.cds.20260315-203000.bak",
                           "db_salons.cds.20260315-203000-2.bak", "db_salons.cds.20260315-203000.bak"}));
}

// Members without a first name, names and salons holding quotes, and names a spreadsheet would run as a
// formula all come back: export, import and export again give the same bytes and the same rows.
TEST(SalonDataFile, QuotesMissingFirstNamesAndFormulasRoundTripByteForByte) {
    SalonFileClub club;
    AppContext& ctx = *club.app.ctx;
    Table& m = ctx.db.members;
    const qint64 solo = SeedMember(m, {.last = "Solo", .first = "", .rating = "2"});
    const qint64 botha = SeedMember(m, {.last = "Botha", .first = "Koos \"KK\""});
    const qint64 formula = SeedMember(m, {.last = "=2+5", .first = "@cmd"});
    m.Save(TablePath(ctx, TableId::Members));
    const qint64 golden = AppendSalon(ctx, "The \"Golden Lens\" Salon", QDate(2026, 2, 15));
    const qint64 sum = AppendSalon(ctx, "=SUM(1,2)", QDate(2026, 1, 10));
    EXPECT_TRUE(AddSalonResult(ctx, golden, solo, 2, 0));
    EXPECT_TRUE(AddSalonResult(ctx, golden, botha, 1, 1));
    EXPECT_TRUE(AddSalonResult(ctx, sum, formula, 0, 3));
    EXPECT_TRUE(AddSalonResult(ctx, sum, club.muller, 9999, 0)); // the largest count kept
    const QStringList before = club.Stored();
    ASSERT_EQ(before.size(), 11);

    const QString first = club.ExportFile("first.csv");
    const QByteArray bytes = MemberFilesClub::Bytes(first);
    for (const char* line :
         {"\"The \"\"Golden Lens\"\" Salon\",20260215,2\r\n", "\"'=SUM(1,2)\",20260110,2\r\n",
          "\"The \"\"Golden Lens\"\" Salon\",20260215,\"Solo\",2,0\r\n",
          "\"The \"\"Golden Lens\"\" Salon\",20260215,\"Botha, Koos \"\"KK\"\"\",1,1\r\n",
          "\"'=SUM(1,2)\",20260110,\"'=2+5, @cmd\",0,3\r\n"})
        EXPECT_TRUE(bytes.contains(QByteArray(line))) << line << "\n" << bytes.toStdString();

    const SalonImportResult r = club.ImportFile(first);
    EXPECT_EQ(r.outcome, SalonFileOutcome::Done);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_EQ(club.app.ui.LastMessage(), "The Salon data was imported successfully.");
    EXPECT_EQ(club.Stored(), before);
    EXPECT_EQ(MemberFilesClub::Bytes(club.ExportFile("second.csv")), bytes);
}

// Each import keeps its own backups, and only the newest ten of each table: older ones go, files of
// other names (a cut copy, the table itself) stay.
TEST(SalonDataFile, ImportBackupsKeepTheNewestTen) {
    SalonFileClub club;
    const QString path = club.ExportFile();
    QStringList expected;
    for (const char* table : {"db_salonmems.cds", "db_salons.cds"}) {
        for (int day = 1; day <= 11; ++day) {
            const QString name =
                QStringLiteral("%1.202601%2-120000.bak").arg(table).arg(day, 2, 10, QChar('0'));
            MemberFilesClub::WriteBytes(club.app.Path(name), "old");
            if (day >= 3)
                expected << name;
        }
        expected << QString(table) + ".20260315-203000.bak";
    }
    MemberFilesClub::WriteBytes(club.app.Path("db_salons.cds.20250101-120000.bak.part"), "cut");
    EXPECT_EQ(club.ImportFile(path).outcome, SalonFileOutcome::Done);
    expected.sort();
    EXPECT_EQ(club.Backups(), expected);
    EXPECT_TRUE(QFile::exists(club.app.Path("db_salons.cds.20250101-120000.bak.part")));
    // The second import in the same second is the newest: the oldest of the ten goes.
    EXPECT_EQ(club.ImportFile(path).outcome, SalonFileOutcome::Done);
    EXPECT_EQ(club.Backups().size(), 20);
    EXPECT_TRUE(club.Backups().contains("db_salons.cds.20260315-203000-2.bak"));
    EXPECT_FALSE(club.Backups().contains("db_salons.cds.20260103-120000.bak"));
}

TEST(SalonDataFile, ResultsOfMissingMembersOrSalonsAreSkippedAndCounted) {
    SalonFileClub club;
    const QString path = club.ExportFile();
    // The member renamed since, and a result naming no salon of the file.
    club.Set(club.obrien, FieldName::FirstName, QString("Thomas"));
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(path, lines));
    lines << "Tokyo Salon,20260101,\"Smith, John\",1,1";
    ASSERT_TRUE(WriteTextLines(path, lines));
    club.ImportFile(path);
    EXPECT_EQ(club.app.ui.LastMessage(),
              "The Salon data was imported successfully. 2 Member/Salon combinations "
              "were invalid or could not be found and were skipped.");
    const QStringList stored = club.Stored();
    EXPECT_TRUE(stored.contains("salon|Paris, Salon de la Photo|2026-02-28|1"))
        << stored.join("\n").toStdString();
    EXPECT_EQ(stored.size(), 4);
}

// A bad line anywhere stops the import before anything is replaced: tables, files and backups as before.
TEST(SalonDataFile, ABadLineChangesNothing) {
    SalonFileClub club;
    const QStringList before = club.Stored();
    const QString path = club.ExportFile();
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(path, lines));
    struct Case {
        int line;
        QString text;
    };
    const QList<Case> cases{
        {2, "Berlin Open,20250231,1"},                     // no such day
        {2, "Berlin Open,2025101,1"},                      // seven digits
        {2, "Berlin Open,20251001"},                       // too few cells
        {2, QString(101, 'B') + ",20251001,1"},            // a name one longer than the table takes
        {7, "Berlin Open,20251001,\"Müller, Zoë\",1"},     // four cells in the results
        {7, "Berlin Open,2025-10-01,\"Müller, Zoë\",1,2"}, // a date of another form
        // Counts below 0 or too large, found before any backup is made.
        {7, "Berlin Open,20251001,\"Müller, Zoë\",-1,2"},
        {7, "Berlin Open,20251001,\"Müller, Zoë\",1,-10"},
        {7, "Berlin Open,20251001,\"Müller, Zoë\",10000,2"},
        {7, "Berlin Open,20251001,\"Müller, Zoë\",1,99999999999999999999"},
        {2, "Berlin Open,20251001,-1"},
        {2, "Berlin Open,20251001,2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QStringList bad = lines;
        bad[c.line] = c.text;
        const QString file = club.File("bad.csv");
        ASSERT_TRUE(WriteTextLines(file, bad));
        const SalonImportResult r = club.ImportFile(file);
        EXPECT_EQ(r.outcome, SalonFileOutcome::Failed);
        EXPECT_EQ(club.app.ui.LastMessage(), "An error occured while trying to import the data in line " +
                                                 QString::number(c.line) +
                                                 " - please validate the data and try again.");
        EXPECT_EQ(club.Stored(), before);
        EXPECT_EQ(club.app.ctx->db.salons.TotalCount(), 2);
        EXPECT_EQ(club.app.ctx->db.salonMembers.TotalCount(), 3);
        EXPECT_TRUE(club.Backups().isEmpty());
    }
    // A file of another kind, and No to the question, change nothing either.
    club.app.ui.shown.clear();
    club.app.ui.Choose(club.File("Member Data.csv"));
    ASSERT_TRUE(WriteTextLines(club.File("Member Data.csv"), {"Member DB ID,Last Name"}));
    EXPECT_EQ(ImportSalonData(*club.app.ctx).outcome, SalonFileOutcome::Failed);
    EXPECT_EQ(club.app.ui.LastMessage(), "The import file is not formatted correctly.");
    EXPECT_EQ(club.ImportFile(path, MsgButton::No).outcome, SalonFileOutcome::Stopped);
    EXPECT_EQ(club.Stored(), before);
    EXPECT_TRUE(club.Backups().isEmpty());
}

TEST(SalonDataFile, ASalonNameAsLongAsTheTableTakesIsKept) {
    SalonFileClub club;
    const QString path = club.ExportFile();
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(path, lines));
    const QString longest(100, 'L');
    lines.insert(1, longest + ",20260105,0");
    ASSERT_TRUE(WriteTextLines(path, lines));
    EXPECT_EQ(club.ImportFile(path).outcome, SalonFileOutcome::Done);
    EXPECT_EQ(club.app.ui.LastMessage(), "The Salon data was imported successfully.");
    EXPECT_TRUE(club.Stored().contains("salon|" + longest + "|2026-01-05|0"))
        << club.Stored().join("\n").toStdString();
}

} // namespace

namespace {
// The results file refusing its save after the salons file was written: the salons file comes back from
// the run's backup and both tables are read again from their files.
TEST(SalonDataFile, ASaveThatFailsHalfWayPutsTheSalonsBack) {
    SalonFileClub club;
    const QStringList before = club.Stored();
    const QString path = club.ExportFile();
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(path, lines));
    lines[2] = "Berlin Open 2026,20260101,1";
    ASSERT_TRUE(WriteTextLines(path, lines));
    club.app.ctx->db.salonMembers.SetReadOnly(true, "the file is held elsewhere");
    const SalonImportResult r = club.ImportFile(path);
    EXPECT_EQ(r.outcome, SalonFileOutcome::Failed);
    EXPECT_TRUE(club.app.ui.LastMessage().startsWith("Error while importing Salon data: "));
    EXPECT_EQ(club.Stored(), before);
    Table& salons = club.app.ctx->db.salons;
    EXPECT_EQ(salons.TotalCount(), 2);
    EXPECT_TRUE(salons.Locate({{"SalName", "Berlin Open"}}));
    EXPECT_EQ(club.app.ctx->db.salonMembers.TotalCount(), 3);
}
} // namespace

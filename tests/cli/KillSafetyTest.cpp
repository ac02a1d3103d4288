// arvelle-cli killed at chosen system calls of intake, score saves and score import, then started again:
// after each kill every picture is whole, every moved file has its row and every table is sound.
#include "admin/SalonRecords.h"
#include "core/TableUpdateJournal.h"
#include "intake/AddEntriesFixture.h"
#include "metadata/MetadataRemoval.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

using namespace intake_test;

namespace {

// The calls a kill lands before: every write, rename, sync and removal of the main thread.
const QString kPoints =
    QStringLiteral("write,pwrite64,rename,renameat,renameat2,fsync,fdatasync,unlink,unlinkat");

// The CLI binary's path comes from ARVELLE_CLI_PATH. --yes answers every confirmation, so a run is
// never stopped at a question.
QStringList CliArgs(const Club& club, const QStringList& args) {
    return QStringList{QStringLiteral(ARVELLE_CLI_PATH), "--workdir", club.app.dir.path(), "--yes"} + args;
}

int RunCli(const Club& club, const QStringList& args) {
    QProcess p;
    const QStringList all = CliArgs(club, args);
    p.start(all.first(), all.mid(1));
    p.waitForFinished(60000);
    return p.exitCode();
}

// The run's calls in order, one name each (a run without a kill).
QStringList TraceCalls(const Club& club, const QStringList& args) {
    const QString trace = club.app.Path("calls.trace");
    QProcess p;
    // Only the kill points are traced, so the list holds the same kinds of calls that RunKilledAt
    // counts.
    p.start("strace", QStringList{"-o", trace, "-e", "trace=" + kPoints} + CliArgs(club, args));
    p.waitForFinished(60000);
    QStringList calls;
    QFile file(trace);
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Each strace line starts with the call's name followed by '('. Lines starting "+++" or
        // "---" report exits and signals, not calls, so they are skipped.
        const qsizetype paren = line.indexOf('(');
        if (paren > 0 && !line.startsWith("+++") && !line.startsWith("---"))
            calls << QString::fromLatin1(line.left(paren));
    }
    QFile::remove(trace);
    return calls;
}

// The run's calls with their arguments, one line each (a run without a kill).
QStringList TraceCallLines(const Club& club, const QStringList& args, const QString& points) {
    const QString trace = club.app.Path("calls.trace");
    QProcess p;
    p.start("strace", QStringList{"-o", trace, "-e", "trace=" + points} + CliArgs(club, args));
    p.waitForFinished(60000);
    QStringList lines;
    QFile file(trace);
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.indexOf('(') > 0 && !line.startsWith("+++") && !line.startsWith("---"))
                lines << QString::fromUtf8(line);
    QFile::remove(trace);
    return lines;
}

// Kills the command at the `index`-th call of a run like the traced one; false when it did not die.
bool RunKilledAt(const Club& club, const QStringList& args, const QStringList& calls, int index) {
    const QString call = calls[index];
    // nth is how many times this call name has appeared up to and including `index`. For the calls
    // {write, fsync, write, rename} with index 2, that is the 2nd write, and strace's inject kills
    // at the 2nd write it sees. This only holds if the killed run repeats the traced run's order
    // of calls.
    const int nth = int(calls.mid(0, index + 1).count(call));
    QProcess p;
    p.start("strace", QStringList{"-o", "/dev/null", "-e", "trace=" + call, "-e",
                                  QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(call).arg(nth)} +
                          CliArgs(club, args));
    p.waitForFinished(60000);
    // A run that finishes normally exits with 0 and gives false. This happens, for example, when
    // the run makes fewer calls of that name than nth.
    return p.exitCode() != 0;
}

// Returns the first row of SQLite's integrity check, which is "ok" for a sound file, or "cannot
// open".
QString IntegrityOf(const QString& path) {
    sqlite3* db = nullptr;
    QString result = "cannot open";
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "pragma integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed either
    // way. Closing or finalizing a null pointer does nothing.
    sqlite3_close(db);
    return result;
}

// Loads the table from its file, not the one held in memory, so the checks see what the killed and
// restarted runs left on disk.
std::unique_ptr<Table> SavedTable(const Club& club, TableId id) {
    auto table = std::make_unique<Table>(TableName(id));
    table->Load(TablePath(*club.app.ctx, id));
    return table;
}

// A club with four entries waiting in its folder, every table on file.
std::unique_ptr<Club> MakeClub(QMap<QString, QByteArray>* pictures = nullptr) {
    auto club = std::make_unique<Club>();
    const QStringList names{"o1-smith john-harbour.jpg", "o2-smith john-fog.jpg", "m1-lee ann-rain.jpg",
                            "m2-lee ann-dusk.jpg"};
    for (int i = 0; i < names.size(); ++i) {
        const QString path = club->AddFile(names[i], i + 1);
        EditTags(path,
                 [](Exiv2::Image& image) { image.exifData()["Exif.Image.Artist"] = std::string("Jo"); });
        if (pictures)
            pictures->insert(names[i], ReadBytes(path));
    }
    for (TableId id : kAllTables)
        club->app.ctx->db.Get(id).Save(TablePath(*club->app.ctx, id));
    return club;
}

// Integrity must be "ok" for every table file. The runs never add members or categories, so both
// must still hold exactly two rows.
void CheckTables(const Club& club, int atLeastEntries) {
    for (TableId id : kAllTables)
        EXPECT_EQ(IntegrityOf(TablePath(*club.app.ctx, id)), "ok") << TableName(id).toStdString();
    EXPECT_GE(SavedTable(club, TableId::Entries)->TotalCount(), atLeastEntries);
    EXPECT_EQ(SavedTable(club, TableId::Members)->TotalCount(), 2);
    EXPECT_EQ(SavedTable(club, TableId::Categories)->TotalCount(), 2);
}

// Every picture once, whole (as sent or cleaned), and every file of a category folder with its row.
void CheckPictures(const Club& club, const QMap<QString, QByteArray>& pictures) {
    const std::unique_ptr<Table> saved = SavedTable(club, TableId::Entries);
    Table& entries = *saved;
    QMap<QString, int> seen;
    QDirIterator it(club.folder, {"*.jpg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = it.fileName();
        if (path.contains("/Judge/"))
            continue;
        ++seen[name];
        ASSERT_TRUE(pictures.contains(name)) << path.toStdString();
        const QByteArray bytes = ReadBytes(path);
        EXPECT_TRUE(bytes == pictures[name] || bytes == *WithoutUserDetails(pictures[name]))
            << path.toStdString() << " is cut or changed (" << bytes.size() << " bytes)";
        if (path.contains("/Categories/")) {
            entries.SetFilter(Predicate::Eq("FileName", name) &&
                              Predicate::Eq("DirLocation", it.fileInfo().path() + "/"));
            EXPECT_EQ(entries.RecordCount(), 1) << path.toStdString() << " has no row";
        }
    }
    // Every picture counted exactly once: none lost and none left in two places.
    for (const QString& name : pictures.keys())
        EXPECT_EQ(seen.value(name), 1) << name.toStdString();
}

// Every test skips when strace is not on the PATH.
bool HaveStrace() {
    return !QStandardPaths::findExecutable("strace").isEmpty();
}

TEST(KillSafety, IntakeKilledAnywhereLosesNoPictureAndNoRow) {
    if (!HaveStrace())
        GTEST_SKIP() << "strace is not installed";
    const QStringList args{"add-entries", "--month", "2026-03"};
    QStringList calls;
    {
        // The traced club is thrown away at the end of the block, so each trial starts from a new
        // club.
        auto club = MakeClub();
        calls = TraceCalls(*club, args + QStringList{club->folder});
        ASSERT_EQ(SavedTable(*club, TableId::Entries)->TotalCount(), 4) << "the traced run adds the folder";
    }
    // With at least 21 calls, the eight kill points are distinct. For 21 calls the indices are 2,
    // 4, 7, 9, 11, 14, 16 and 18.
    ASSERT_GT(calls.size(), 20);
    const int trials = 8;
    int killed = 0;
    for (int t = 1; t <= trials; ++t) {
        // The trials spread evenly between the first and the last call. For 90 calls, t=1 gives 10
        // and t=8 gives 80. qint64 keeps the product from overflowing.
        const int index = int(qint64(calls.size()) * t / (trials + 1));
        SCOPED_TRACE(QStringLiteral("killed at call %1 of %2 (%3)")
                         .arg(index)
                         .arg(calls.size())
                         .arg(calls[index])
                         .toStdString());
        QMap<QString, QByteArray> pictures;
        auto club = MakeClub(&pictures);
        killed += RunKilledAt(*club, args + QStringList{club->folder}, calls, index);
        // The "init" run is the next start, which must settle whatever the kill interrupted.
        ASSERT_EQ(RunCli(*club, {"init"}), 0) << "the restart";
        // A kill can land before any row is added, so no entries is allowed here.
        CheckTables(*club, 0);
        CheckPictures(*club, pictures);
        // A second run adds whatever the first left.
        EXPECT_EQ(RunCli(*club, args + QStringList{club->folder}), 0);
        EXPECT_EQ(SavedTable(*club, TableId::Entries)->TotalCount(), 4);
        CheckPictures(*club, pictures);
    }
    // At least four of the eight kills must really land; a run that outlived its kill point proves
    // nothing.
    EXPECT_GE(killed, trials / 2) << "most trials must really have been killed";
}

TEST(KillSafety, ScoreAndImportKilledAnywhereKeepEveryTableSound) {
    if (!HaveStrace())
        GTEST_SKIP() << "strace is not installed";
    struct Operation {
        const char* name;
        QStringList args;
    };
    // Adds the four entries, then writes a sheet scoring the harbour picture 24 with Gold and the
    // rain picture 21.
    const auto prepare = [](Club& club) {
        ASSERT_EQ(club.Run().added, 4);
        QFile sheet(club.app.Path("data.csv"));
        ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
        sheet.write("Filename,Judge,Score,Votes,MonthPos,Award\r\n"
                    "o1-smith john-harbour.jpg,Ann,24,2,1,Gold\r\n"
                    "m1-lee ann-rain.jpg,Ann,21,0,,\r\n");
    };
    for (const Operation& op : {Operation{"score", {"score", "1", "--judges", "Ann", "--marks", "23"}},
                                Operation{"import", {"import-scores", "--month", "2026-03", "data.csv"}}}) {
        SCOPED_TRACE(op.name);
        QStringList calls;
        {
            auto club = MakeClub();
            prepare(*club);
            QStringList args = op.args;
            // The regex is anchored, so only an argument that is exactly "data.csv" becomes the
            // path in this club's own folder.
            args.replaceInStrings(QRegularExpression("^data\\.csv$"), club->app.Path("data.csv"));
            calls = TraceCalls(*club, args);
        }
        ASSERT_GT(calls.size(), 5);
        const int trials = 3;
        for (int t = 1; t <= trials; ++t) {
            // Three trials kill at a quarter, half and three quarters of the calls. For 6 calls
            // that is 1, 3 and 4.
            const int index = int(qint64(calls.size()) * t / (trials + 1));
            SCOPED_TRACE(
                QStringLiteral("killed at call %1 of %2").arg(index).arg(calls.size()).toStdString());
            auto club = MakeClub();
            prepare(*club);
            QStringList args = op.args;
            args.replaceInStrings(QRegularExpression("^data\\.csv$"), club->app.Path("data.csv"));
            // Whether this run really died is not counted here; only the state after the restart
            // is checked.
            RunKilledAt(*club, args, calls, index);
            ASSERT_EQ(RunCli(*club, {"init"}), 0) << "the restart";
            CheckTables(*club, 4);
            const std::unique_ptr<Table> entries = SavedTable(*club, TableId::Entries);
            // Each saved Mark must be 0 for unscored, or a value one of the operations writes: 21
            // or 24 from the sheet, 23 from the score command. Any other value would mean a
            // partial write.
            for (int r = 0; r < entries->RecordCount(); ++r) {
                const int mark = int(entries->GetValue(r, "Mark").AsInt());
                EXPECT_TRUE(mark == 0 || mark == 21 || mark == 23 || mark == 24) << mark;
            }
        }
    }
}

// A club whose members have salon results and entries in two months: Smith's in March, Lee's in February
// and March. Every value one table keeps about another agrees with what it is kept from.
std::unique_ptr<Club> MakeSalonClub() {
    auto club = MakeClub();
    AppContext& ctx = *club->app.ctx;
    EXPECT_EQ(club->Run().added, 4);
    Table& entries = ctx.db.entries;
    entries.ClearFilter();
    EXPECT_TRUE(entries.Locate({{"FileName", "m2-lee ann-dusk.jpg"}}));
    entries.Edit();
    entries.SetValue("CompDate", QDate(2026, 2, 1));
    entries.Post();
    // Saved so that CLI runs see the dusk entry in February.
    entries.Save(TablePath(ctx, TableId::Entries));
    const qint64 paris = AppendSalon(ctx, "Paris", QDate(2026, 2, 28));
    const qint64 berlin = AppendSalon(ctx, "Berlin", QDate(2025, 10, 1));
    EXPECT_TRUE(AddSalonResult(ctx, paris, 1, 3, 1));
    EXPECT_TRUE(AddSalonResult(ctx, paris, 2, 2, 0));
    EXPECT_TRUE(AddSalonResult(ctx, berlin, 1, 1, 0));
    return club;
}

// What the derived values must be, worked out from the saved tables; empty when all agree.
QStringList DerivedValueFaults(const Club& club) {
    QStringList faults;
    auto salons = SavedTable(club, TableId::Salons);
    auto rows = SavedTable(club, TableId::SalonMembers);
    auto members = SavedTable(club, TableId::Members);
    auto entries = SavedTable(club, TableId::Entries);
    QHash<qint64, QString> names;
    QHash<qint64, QDate> salonDates;
    QHash<qint64, QString> salonNames;
    for (members->First(); !members->Eof(); members->Next()) {
        const QString first = members->AsString("FirstName").trimmed();
        const QString last = members->AsString("LastName").trimmed();
        names.insert(members->AsInt("MemberID"), first.isEmpty() ? last : last + ", " + first);
    }
    for (salons->First(); !salons->Eof(); salons->Next()) {
        salonNames.insert(salons->AsInt("SalonID"), salons->AsString("SalName"));
        salonDates.insert(salons->AsInt("SalonID"), salons->AsDate("SalDate"));
    }
    QHash<qint64, qint64> count;
    QHash<qint64, qint64> total;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const qint64 salon = rows->AsInt("SalonID");
        const qint64 member = rows->AsInt("MemberID");
        ++count[salon];
        total[member] += rows->AsInt("AccCnt") + rows->AsInt("MerCnt");
        if (!salonNames.contains(salon))
            faults << QStringLiteral("a result of salon %1, which does not exist").arg(salon);
        else if (rows->AsString("SalName") != salonNames.value(salon) ||
                 rows->AsDate("SalDate") != salonDates.value(salon))
            faults << QStringLiteral("a result of salon %1 with another name or date").arg(salon);
        // A result whose member has no row is not checked against a name.
        if (names.contains(member) && rows->AsString("MemName") != names.value(member))
            faults << QStringLiteral("a result of member %1 named %2")
                          .arg(member)
                          .arg(rows->AsString("MemName"));
    }
    for (salons->First(); !salons->Eof(); salons->Next())
        if (salons->AsInt("MemCnt") != count.value(salons->AsInt("SalonID")))
            faults << QStringLiteral("MemCnt of salon %1").arg(salons->AsInt("SalonID"));
    QHash<qint64, QDate> latest;
    for (entries->First(); !entries->Eof(); entries->Next()) {
        QDate& l = latest[entries->AsInt("MemberID")];
        l = std::max(l, entries->AsDate("CompDate"));
    }
    for (members->First(); !members->Eof(); members->Next()) {
        const qint64 id = members->AsInt("MemberID");
        if (members->AsInt("SalonAcc") != total.value(id))
            faults << QStringLiteral("SalonAcc of member %1").arg(id);
        // Members with no entries have no LastEntry to compare.
        if (latest.contains(id) && members->AsDate("LastEntry") != latest.value(id))
            faults << QStringLiteral("LastEntry of member %1").arg(id);
    }
    // After the restart has settled everything, no journal may be left behind.
    if (QFileInfo::exists(club.app.Path("Table Update.journal")))
        faults << "the journal is still there";
    return faults;
}

TEST(KillSafety, EveryCommandSavingSeveralTablesKilledAtEachSaveIsSettledAtTheNextStart) {
    if (!HaveStrace())
        GTEST_SKIP() << "strace is not installed";
    struct Operation {
        const char* name;
        QStringList args;
    };
    // "members.csv" is the member file, written by the preparation of the operation that reads it.
    const Operation operations[] = {
        {"salon-delete", {"salon-delete", "1"}},
        {"salon-edit", {"salon-edit", "1", "--name", "Paris Salon", "--closing", "2026-03-01"}},
        {"salon-result-add", {"salon-result-add", "2", "2", "--acceptances", "4", "--merits", "1"}},
        {"salon-result-delete", {"salon-result-delete", "1", "2"}},
        {"member-edit", {"member-edit", "2", "--last", "Leigh"}},
        {"import-members", {"import-members", "members.csv"}},
        {"import-salons", {"import-salons", "salons.csv"}},
        {"entries-delete", {"entries-delete", "--month", "2026-03"}},
    };
    // For each import, the club exports its data and changes it ("Lee" to "Leigh", "Berlin" to
    // "Berlin Open"), so the import has something to write.
    const auto prepare = [](const Operation& op) {
        auto club = MakeSalonClub();
        if (op.args.first() == "import-members") {
            EXPECT_EQ(RunCli(*club, {"export-members", club->app.Path("members.csv")}), 0);
            QByteArray text = ReadBytes(club->app.Path("members.csv"));
            text.replace("Lee", "Leigh");
            WriteBytes(club->app.Path("members.csv"), text);
        }
        if (op.args.first() == "import-salons") {
            EXPECT_EQ(RunCli(*club, {"export-salons", club->app.Path("salons.csv")}), 0);
            QByteArray text = ReadBytes(club->app.Path("salons.csv"));
            text.replace("Berlin", "Berlin Open");
            WriteBytes(club->app.Path("salons.csv"), text);
        }
        return club;
    };
    // Turns a bare members.csv or salons.csv into that file in the club's folder. \1 keeps the
    // name that matched.
    const auto argsIn = [](const Club& club, QStringList args) {
        args.replaceInStrings(QRegularExpression("^(members|salons)\\.csv$"),
                              club.app.dir.path() + "/\\1.csv");
        return args;
    };
    // The kill points: before every sync, rename and removal of a table file, its journal or ours.
    const QString points = "fsync,fdatasync,unlink,unlinkat,rename,renameat,renameat2";
    for (const Operation& op : operations) {
        SCOPED_TRACE(op.name);
        QStringList lines;
        {
            auto club = prepare(op);
            // The values must agree before and after a run that is not killed, so a fault found
            // after a kill can only come from the kill.
            ASSERT_TRUE(DerivedValueFaults(*club).isEmpty())
                << DerivedValueFaults(*club).join("; ").toStdString();
            lines = TraceCallLines(*club, argsIn(*club, op.args), points);
            ASSERT_TRUE(DerivedValueFaults(*club).isEmpty())
                << DerivedValueFaults(*club).join("; ").toStdString();
        }
        QStringList calls;
        QList<int> saves;
        // `calls` keeps only the names, in the form RunKilledAt counts. `saves` keeps the indices
        // of calls whose line names a .cds table file or a .journal file.
        for (const QString& line : lines) {
            calls << line.left(line.indexOf('('));
            if (line.contains(".cds") || line.contains(".journal"))
                saves << int(calls.size()) - 1;
        }
        // Fewer than two such calls would mean the operation does not save several tables.
        ASSERT_GE(saves.size(), 2) << lines.join('\n').toStdString();
        int killed = 0;
        for (int index : saves) {
            SCOPED_TRACE(lines[index].toStdString());
            auto club = prepare(op);
            killed += RunKilledAt(*club, argsIn(*club, op.args), calls, index);
            ASSERT_EQ(RunCli(*club, {"init"}), 0) << "the restart";
            for (TableId id : kAllTables)
                EXPECT_EQ(IntegrityOf(TablePath(*club->app.ctx, id)), "ok") << TableName(id).toStdString();
            const QStringList faults = DerivedValueFaults(*club);
            EXPECT_TRUE(faults.isEmpty()) << faults.join("; ").toStdString();
        }
        EXPECT_GE(killed, int(saves.size()) / 2) << "most trials must really have been killed";
    }
}

} // namespace

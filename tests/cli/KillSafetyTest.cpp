// arvelle-cli killed at chosen system calls of intake, score saves and score import, then started again:
// after each kill every picture is whole, every moved file has its row and every table is sound.
#include "intake/AddEntriesFixture.h"
#include "metadata/MetadataRemoval.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sqlite3.h>

#include <memory>

using namespace intake_test;

namespace {

// The calls a kill lands before: every write, rename, sync and removal of the main thread.
const QString kPoints =
    QStringLiteral("write,pwrite64,rename,renameat,renameat2,fsync,fdatasync,unlink,unlinkat");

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
    p.start("strace", QStringList{"-o", trace, "-e", "trace=" + kPoints} + CliArgs(club, args));
    p.waitForFinished(60000);
    QStringList calls;
    QFile file(trace);
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype paren = line.indexOf('(');
        if (paren > 0 && !line.startsWith("+++") && !line.startsWith("---"))
            calls << QString::fromLatin1(line.left(paren));
    }
    QFile::remove(trace);
    return calls;
}

// Kills the command at the `index`-th call of a run like the traced one; false when it did not die.
bool RunKilledAt(const Club& club, const QStringList& args, const QStringList& calls, int index) {
    const QString call = calls[index];
    const int nth = int(calls.mid(0, index + 1).count(call));
    QProcess p;
    p.start("strace", QStringList{"-o", "/dev/null", "-e", "trace=" + call, "-e",
                                  QStringLiteral("inject=%1:signal=SIGKILL:when=%2").arg(call).arg(nth)} +
                          CliArgs(club, args));
    p.waitForFinished(60000);
    return p.exitCode() != 0;
}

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
    sqlite3_close(db);
    return result;
}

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
    for (const QString& name : pictures.keys())
        EXPECT_EQ(seen.value(name), 1) << name.toStdString();
}

bool HaveStrace() {
    return !QStandardPaths::findExecutable("strace").isEmpty();
}

TEST(KillSafety, IntakeKilledAnywhereLosesNoPictureAndNoRow) {
    if (!HaveStrace())
        GTEST_SKIP() << "strace is not installed";
    const QStringList args{"add-entries", "--month", "2026-03"};
    QStringList calls;
    {
        auto club = MakeClub();
        calls = TraceCalls(*club, args + QStringList{club->folder});
        ASSERT_EQ(SavedTable(*club, TableId::Entries)->TotalCount(), 4) << "the traced run adds the folder";
    }
    ASSERT_GT(calls.size(), 20);
    const int trials = 8;
    int killed = 0;
    for (int t = 1; t <= trials; ++t) {
        const int index = int(qint64(calls.size()) * t / (trials + 1));
        SCOPED_TRACE(QStringLiteral("killed at call %1 of %2 (%3)")
                         .arg(index)
                         .arg(calls.size())
                         .arg(calls[index])
                         .toStdString());
        QMap<QString, QByteArray> pictures;
        auto club = MakeClub(&pictures);
        killed += RunKilledAt(*club, args + QStringList{club->folder}, calls, index);
        ASSERT_EQ(RunCli(*club, {"init"}), 0) << "the restart";
        CheckTables(*club, 0);
        CheckPictures(*club, pictures);
        // A second run adds whatever the first left.
        EXPECT_EQ(RunCli(*club, args + QStringList{club->folder}), 0);
        EXPECT_EQ(SavedTable(*club, TableId::Entries)->TotalCount(), 4);
        CheckPictures(*club, pictures);
    }
    EXPECT_GE(killed, trials / 2) << "most trials must really have been killed";
}

TEST(KillSafety, ScoreAndImportKilledAnywhereKeepEveryTableSound) {
    if (!HaveStrace())
        GTEST_SKIP() << "strace is not installed";
    struct Operation {
        const char* name;
        QStringList args;
    };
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
            args.replaceInStrings(QRegularExpression("^data\\.csv$"), club->app.Path("data.csv"));
            calls = TraceCalls(*club, args);
        }
        ASSERT_GT(calls.size(), 5);
        const int trials = 3;
        for (int t = 1; t <= trials; ++t) {
            const int index = int(qint64(calls.size()) * t / (trials + 1));
            SCOPED_TRACE(
                QStringLiteral("killed at call %1 of %2").arg(index).arg(calls.size()).toStdString());
            auto club = MakeClub();
            prepare(*club);
            QStringList args = op.args;
            args.replaceInStrings(QRegularExpression("^data\\.csv$"), club->app.Path("data.csv"));
            RunKilledAt(*club, args, calls, index);
            ASSERT_EQ(RunCli(*club, {"init"}), 0) << "the restart";
            CheckTables(*club, 4);
            const std::unique_ptr<Table> entries = SavedTable(*club, TableId::Entries);
            for (int r = 0; r < entries->RecordCount(); ++r) {
                const int mark = int(entries->GetValue(r, "Mark").AsInt());
                EXPECT_TRUE(mark == 0 || mark == 21 || mark == 23 || mark == 24) << mark;
            }
        }
    }
}

} // namespace

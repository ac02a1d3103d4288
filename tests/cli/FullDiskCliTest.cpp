// Every command that writes, run on a disk with no room: it exits 1, says so, and every file it would
// have replaced (settings, tables, an export, the error log, the backups, the pictures) keeps its contents.
#include "admin/SalonRecords.h"
#include "intake/AddEntriesFixture.h"
#include "support/CompetitionYearSeed.h"

#include <QDirIterator>
#include <QProcess>

using namespace intake_test;

namespace {

// The exit code stays -1 until the process reports one, and the output is kept as one unsplit
// text.
struct CliRun {
    int exitCode = -1;
    QString out;
};

// No file of the command may grow (as on a full disk); the shell keeps the signal from ending it instead.
CliRun RunOnFullDisk(const Club& club, const QStringList& args) {
    QProcess p;
    // The script's "sh" fills $0, so the CLI path and its arguments become "$@". exec replaces the
    // shell with the CLI, so the exit code read back is the CLI's own, and --yes answers every
    // confirmation.
    p.start("/bin/sh",
            QStringList{"-c", "trap '' XFSZ; ulimit -f 0; exec \"$@\"", "sh",
                        QStringLiteral(ARVELLE_CLI_PATH), "--workdir", club.app.dir.path(), "--yes"} +
                args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

// Every file below the work folder with its contents.
QMap<QString, QByteArray> Snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    // Hidden and system files are included so that lock or dot files also count as changes.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are paths relative to the folder, keeping their leading "/", so snapshots taken of
        // the same folder can be compared key by key.
        files.insert(path.mid(folder.size()), ReadBytes(path));
    }
    return files;
}

TEST(FullDisk, EveryCommandThatCannotSaveExitsOneAndChangesNoFile) {
    Club club;
    club.AddFile("o1-smith john-harbour.jpg", 1);
    club.AddFile("m1-lee ann-rain.jpg", 2);
    ASSERT_EQ(club.Run().added, 2);
    // Every table is saved so that it exists on disk and is part of the snapshot.
    for (TableId id : kAllTables)
        club.app.ctx->db.Get(id).Save(TablePath(*club.app.ctx, id));
    // Logging a line first means the error log already exists and its contents must survive.
    club.app.ctx->LogError("a line of an earlier run");
    WriteBytes(club.app.Path("Arvelle.ini"), "[General]\nClubName=Old Club\n");
    WriteBytes(club.app.Path("other.ini"), "[General]\nClubName=New Club\n");
    WriteBytes(club.app.Path("export.csv"), "an earlier export\r\n");
    WriteBytes(club.app.Path("data.csv"), "Filename,Judge,Score,Votes,MonthPos,Award\r\n"
                                          "o1-smith john-harbour.jpg,Ann,24,2,1,Gold\r\n");
    // One backup folder exists beforehand; the check below requires that this stays the only one.
    ASSERT_TRUE(QDir().mkpath(club.app.Path("Database Backups/2026-03-01  10-00-00")));
    // The next month's pictures wait in a folder of their own.
    club.AddFile("o2-smith john-fog.jpg", 3);
    const QMap<QString, QByteArray> before = Snapshot(club.app.dir.path());

    struct Case {
        QStringList args;
        QString shown; // a line the command prints about its failure
    };
    // Each case pairs a command with a piece of text it must print when saving fails.
    const Case cases[] = {
        {{"settings-import", club.app.Path("other.ini")}, "The settings could not be written to "},
        {{"subject-set", "2026-04", "Water"}, "Add Subject - "},
        {{"score", "1", "--judges", "Ann", "--marks", "23"}, "Error: "},
        {{"votes", "1", "3"}, "Error: "},
        {{"export-scores", "--month", "2026-03", club.app.Path("export.csv")},
         "Error while exporting scores: "},
        {{"import-scores", "--month", "2026-03", club.app.Path("data.csv")},
         "Error while saving the imported scores: "},
        {{"backup"}, "Database Backup failed: "},
        {{"add-entries", "--month", "2026-03", club.folder}, " Copy Errors occured"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun r = RunOnFullDisk(club, c.args);
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.shown)) << r.out.toStdString();
        // A score must not be reported as stored when it could not be saved.
        EXPECT_FALSE(r.out.contains("Mark: ")) << "no result is printed that was not saved";
        const QMap<QString, QByteArray> after = Snapshot(club.app.dir.path());
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString() << " changed or lost";
        // New files are tolerated only under a Judge folder or as .pdf or .csv files; anything
        // else new counts as left behind.
        for (const QString& name : after.keys())
            if (!before.contains(name) && !name.contains("/Judge/") && !name.endsWith(".pdf") &&
                !name.endsWith(".csv"))
                ADD_FAILURE() << "left behind: " << name.toStdString();
        EXPECT_EQ(QDir(club.app.Path("Database Backups")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
                  1);
    }
}

} // namespace

namespace {
// A club year with a salon, beside a folder of earlier outputs.
struct OutputsClub {
    // The earlier outputs in "out" carry the names the commands below write to, so an overwritten
    // or truncated file shows up in the snapshot. picture.jpg is a copy of the first entry's
    // picture and is the input of "render".
    OutputsClub() {
        CompetitionYearSeed{}.Seed(*app.ctx);
        for (TableId id : kAllTables)
            app.ctx->db.Get(id).Save(TablePath(*app.ctx, id));
        salon = AppendSalon(*app.ctx, "Paris", QDate(2026, 2, 28));
        EXPECT_TRUE(AddSalonResult(*app.ctx, salon, 1, 2, 1));
        QDir().mkpath(app.Path("out"));
        for (const char* name :
             {"report.pdf", "report.csv", "stats.png", "pattern.png", "banner.png", "render.png",
              "entries.pdf", "shortcuts.pdf", "members.csv", "salons.csv", "scores.csv", "list.txt"})
            WriteBytes(app.Path("out/") + name, QByteArray("an earlier ") + name);
        WriteBytes(app.Path("picture.jpg"), ReadBytes(PictureOfAnEntry()));
    }
    // The filter is cleared and the first row is read, and a '/' is added to the folder only when
    // it has none.
    QString PictureOfAnEntry() const {
        Table& entries = app.ctx->db.entries;
        entries.ClearFilter();
        entries.First();
        const QString dir = entries.AsString("DirLocation");
        return (dir.endsWith('/') ? dir : dir + '/') + entries.AsString("FileName");
    }
    QString Out(const char* name) const { return app.Path("out/") + name; }
    TestApp app;
    qint64 salon = 0;
};
} // namespace

TEST(FullDisk, EveryOutputAndEveryCommandOnSeveralTablesKeepsTheOldFilesWhole) {
    OutputsClub club;
    const QString work = club.app.dir.path();
    // The same full-disk run as RunOnFullDisk, for a club that is not an intake Club.
    const auto run = [&](const QStringList& args) {
        QProcess p;
        p.start("/bin/sh", QStringList{"-c", "trap '' XFSZ; ulimit -f 0; exec \"$@\"", "sh",
                                       QStringLiteral(ARVELLE_CLI_PATH), "--workdir", work, "--yes"} +
                               args);
        p.waitForFinished(60000);
        return CliRun{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
    };
    const QString salon = QString::number(club.salon);
    // These cover the file outputs and commands that change tables; report.pdf is the target of
    // two of them.
    const QList<QStringList> commands = {
        {"report", "--kind", "summary", "--from", "2025-04", "--to", "2026-03", "--format", "pdf",
         club.Out("report.pdf")},
        {"report", "--kind", "summary", "--from", "2025-04", "--to", "2026-03", "--format", "csv",
         club.Out("report.csv")},
        {"report", "--kind", "member-positions", "--from", "2025-04", "--to", "2026-03", "--format", "pdf",
         club.Out("report.pdf")},
        {"draw", "stats", "--month", "2026-03", "--size", "640x480", "--out", club.Out("stats.png")},
        {"draw", "test-pattern", "--size", "640x480", "--out", club.Out("pattern.png")},
        {"draw", "banner", "--size", "640x480", "--caption", "Open", "--out", club.Out("banner.png")},
        {"render", club.app.Path("picture.jpg"), "--size", "320x240", "--out", club.Out("render.png")},
        {"entries-pdf", "--month", "2026-03", club.Out("entries.pdf")},
        {"shortcuts-pdf", club.Out("shortcuts.pdf")},
        {"export-members", club.Out("members.csv")},
        {"export-member-list", club.Out("list.txt")},
        {"export-salons", club.Out("salons.csv")},
        {"export-scores", "--month", "2026-03", club.Out("scores.csv")},
        {"salon-add", "Berlin", "--closing", "2025-10-01"},
        {"salon-edit", salon, "--name", "Paris Salon"},
        {"salon-result-add", salon, "2", "--acceptances", "1", "--merits", "0"},
        {"salon-result-delete", salon, "1"},
        {"salon-delete", salon},
        {"member-edit", "1", "--last", "Renamed"},
        {"judge-set", "--month", "2026-03", "Ann Smith"},
        {"entries-delete", "--month", "2026-03"},
    };
    const QMap<QString, QByteArray> before = Snapshot(work);
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun r = run(args);
        EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
        // No "Written:" line may claim an output that could not be saved.
        EXPECT_FALSE(r.out.contains("Written:")) << r.out.toStdString();
        const QMap<QString, QByteArray> after = Snapshot(work);
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString() << " changed or lost";
        for (const QString& name : after.keys())
            if (!before.contains(name) && !name.endsWith("Arvelle.lock"))
                ADD_FAILURE() << "left behind: " << name.toStdString();
    }
}

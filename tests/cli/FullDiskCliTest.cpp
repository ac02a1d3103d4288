// Every command that writes, run on a disk with no room: it exits 1, says so, and every file it would
// have replaced (settings, tables, an export, the error log, the backups, the pictures) keeps its contents.
#include "intake/AddEntriesFixture.h"

#include <QDirIterator>
#include <QProcess>

using namespace intake_test;

namespace {

struct CliRun {
    int exitCode = -1;
    QString out;
};

// No file of the command may grow (as on a full disk); the shell keeps the signal from ending it instead.
CliRun RunOnFullDisk(const Club& club, const QStringList& args) {
    QProcess p;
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
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path.mid(folder.size()), ReadBytes(path));
    }
    return files;
}

TEST(FullDisk, EveryCommandThatCannotSaveExitsOneAndChangesNoFile) {
    Club club;
    club.AddFile("o1-smith john-harbour.jpg", 1);
    club.AddFile("m1-lee ann-rain.jpg", 2);
    ASSERT_EQ(club.Run().added, 2);
    for (TableId id : kAllTables)
        club.app.ctx->db.Get(id).Save(TablePath(*club.app.ctx, id));
    club.app.ctx->LogError("a line of an earlier run");
    WriteBytes(club.app.Path("Arvelle.ini"), "[General]\nClubName=Old Club\n");
    WriteBytes(club.app.Path("other.ini"), "[General]\nClubName=New Club\n");
    WriteBytes(club.app.Path("export.csv"), "an earlier export\r\n");
    WriteBytes(club.app.Path("data.csv"), "Filename,Judge,Score,Votes,MonthPos,Award\r\n"
                                          "o1-smith john-harbour.jpg,Ann,24,2,1,Gold\r\n");
    ASSERT_TRUE(QDir().mkpath(club.app.Path("Database Backups/2026-03-01  10-00-00")));
    // The next month's pictures wait in a folder of their own.
    club.AddFile("o2-smith john-fog.jpg", 3);
    const QMap<QString, QByteArray> before = Snapshot(club.app.dir.path());

    struct Case {
        QStringList args;
        QString shown; // a line the command prints about its failure
    };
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
        EXPECT_FALSE(r.out.contains("Mark: ")) << "no result is printed that was not saved";
        const QMap<QString, QByteArray> after = Snapshot(club.app.dir.path());
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString() << " changed or lost";
        for (const QString& name : after.keys())
            if (!before.contains(name) && !name.contains("/Judge/") && !name.endsWith(".pdf") &&
                !name.endsWith(".csv"))
                ADD_FAILURE() << "left behind: " << name.toStdString();
        EXPECT_EQ(QDir(club.app.Path("Database Backups")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
                  1);
    }
}

} // namespace

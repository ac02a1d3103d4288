#include "core/WholeFileWrite.h"
#include "core/IniFile.h"
#include "core/SettingsFile.h"
#include "core/SettingsImport.h"
#include "interchange/CsvTextFile.h"
#include "support/FileSizeLimit.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// The folder to make read-only the next time a written file is synced to disk: that is the moment after
// the last byte is written and before the commit gives the file its name.
static QString gReadOnlyAtSync;

// Takes the place of the C library's for this test program; Qt's save file syncs through it.
extern "C" int fdatasync(int fd) {
    if (!gReadOnlyAtSync.isEmpty()) {
        ::chmod(QFile::encodeName(gReadOnlyAtSync).constData(), 0555);
        gReadOnlyAtSync.clear();
    }
    return int(::syscall(SYS_fdatasync, fd));
}

namespace {

// Root passes over folder permissions: while this lives, this thread does not.
class FolderPermissionsBind {
public:
    FolderPermissionsBind() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        ::syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        ::syscall(SYS_capset, &header_, lowered);
    }
    ~FolderPermissionsBind() { ::syscall(SYS_capset, &header_, saved_); }
    FolderPermissionsBind(const FolderPermissionsBind&) = delete;
    FolderPermissionsBind& operator=(const FolderPermissionsBind&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
};

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Each whole-file writer, on a disk that takes no more than 64 bytes per file: the old file keeps its
// contents, the failure is reported, and no temporary file is left beside it.
TEST(WholeFileWrite, AFullDiskKeepsTheOldFileAndReportsTheFailure) {
    const QByteArray big(4000, 'x');
    struct Case {
        const char* name;
        std::function<bool(const QString&)> write;
    };
    const Case cases[] = {
        {"bytes", [&](const QString& p) { return WriteWholeFile(p, big); }},
        // Small enough to sit in Qt's write buffer, where the failure only shows at the flush.
        {"small bytes", [&](const QString& p) { return WriteWholeFile(p, QByteArray(100, 'y')); }},
        {"text lines",
         [&](const QString& p) {
             return WriteTextLines(p, {QString(2000, 'z'), "b"});
         }},
        {"settings",
         [&](const QString& p) {
             IniFile ini(p);
             ini.WriteString("General", "ClubName", QString(500, 'c'));
             return ini.Ok();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        const QString path = app.Path("file.txt");
        Write(path, "[General]\nold=contents\n");
        bool written = true;
        {
            FileSizeLimit full(64);
            written = c.write(path);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(Read(path), QByteArray("[General]\nold=contents\n"));
        EXPECT_EQ(QDir(app.Path("")).entryList(QDir::Files | QDir::Hidden), QStringList({"file.txt"}));
        EXPECT_TRUE(c.write(path)) << "with room again the write goes through";
    }
}

// The folder turns read-only after the file is written and before its commit: the commit fails, the old
// file stays as it was, and the writer says so.
TEST(WholeFileWrite, ACommitThatFailsKeepsTheOldFileAndSaysSo) {
    struct Case {
        const char* name;
        std::function<bool(const QString&, QString&)> write;
    };
    const Case cases[] = {
        {"bytes",
         [](const QString& p, QString& error) { return WriteWholeFile(p, "[General]\nnew=1\n", &error); }},
        {"settings",
         [](const QString& p, QString& error) {
             IniFile ini(p);
             ini.WriteString("General", "ClubName", "New Club");
             error = ini.LastError();
             return ini.Ok();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        const QString folder = app.Path("locked");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + "/file.txt";
        Write(path, "[General]\nold=contents\n");
        bool written = true;
        QString error;
        {
            FolderPermissionsBind bind;
            gReadOnlyAtSync = folder;
            written = c.write(path, error);
            gReadOnlyAtSync.clear();
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_FALSE(written);
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_EQ(Read(path), QByteArray("[General]\nold=contents\n"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"file.txt"}));
        QString again;
        EXPECT_TRUE(c.write(path, again)) << "with the folder writable again the write goes through";
    }
}

TEST(WholeFileWrite, TheErrorLogKeepsItsLinesOnAFullDisk) {
    TestApp app;
    app.ctx->LogError("first line");
    const QString log = app.ctx->log.TodaysFile();
    const QByteArray before = Read(log);
    ASSERT_TRUE(before.contains("first line"));
    {
        FileSizeLimit full(64);
        app.ctx->LogError("second line");
    }
    EXPECT_EQ(Read(log), before);
}

TEST(WholeFileWrite, ASettingsImportOnAFullDiskSaysSoAndKeepsTheSettings) {
    TestApp app;
    const QString own = SettingsFilePath(*app.ctx);
    Write(own, "[General]\nClubName=Old Club\n");
    const QString source = app.Path("other.ini");
    Write(source, "[General]\nClubName=Quillon Camera Club\nLoopSlideShow=0\n");
    LoadSettings(*app.ctx);
    app.ui.Answer(MsgButton::Yes);
    app.ui.Choose(source);
    int imported = 0;
    {
        FileSizeLimit full(16);
        imported = ImportSettings(*app.ctx);
    }
    EXPECT_EQ(imported, -1);
    EXPECT_TRUE(app.ui.LastMessage().startsWith("The settings could not be written to " + own + ": "))
        << app.ui.LastMessage().toStdString();
    EXPECT_EQ(Read(own), QByteArray("[General]\nClubName=Old Club\n"));
}

TEST(WholeFileWrite, AnUnreadableSettingsFileIsKeptAsideBeforeANewOneIsWritten) {
    TestApp app;
    const QString own = SettingsFilePath(*app.ctx);
    const QByteArray damaged("[General]\nClubName=Ol\0\0\0\0\0\0", 24);
    Write(own, damaged);
    IniFile ini(own);
    ini.WriteString("General", "LastEntryDir", "/photos/");
    ASSERT_TRUE(ini.Ok()) << ini.LastError().toStdString();
    EXPECT_EQ(Read(own), QByteArray("[General]\nLastEntryDir=/photos/\n"));
    const QStringList aside = QDir(app.Path("")).entryList({"Arvelle.ini.*.damaged"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(Read(app.Path(aside[0])), damaged);
}

} // namespace

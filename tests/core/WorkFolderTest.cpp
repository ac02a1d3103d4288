/*
 * Tests how the work folder is resolved from an explicit option, the ARVELLE_WORKDIR variable, a
 * remembered folder file under the XDG configuration folder, and the XDG documents folder as the
 * default. FreshHome isolates each test's environment, so results depend only on the files the
 * test writes.
 */
#include "core/WorkFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Points HOME and the XDG configuration at a fresh folder for one test and puts them back after.
class FreshHome {
public:
    FreshHome()
        : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")),
          oldWorkdir_(qgetenv("ARVELLE_WORKDIR")) {
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/.config").toUtf8());
        // Unset so that a value from the outer environment cannot override the folder under test.
        qunsetenv("ARVELLE_WORKDIR");
        QDir().mkpath(home_.path() + "/.config");
    }
    ~FreshHome() {
        qputenv("HOME", oldHome_);
        Restore("XDG_CONFIG_HOME", oldConfig_);
        Restore("ARVELLE_WORKDIR", oldWorkdir_);
    }
    QString Path(const QString& relative) const { return home_.path() + "/" + relative; }
    void WriteFile(const QString& relative, const QByteArray& text) const {
        QFile f(Path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

private:
    // qgetenv gives a null array for an unset variable. That case unsets the variable again
    // instead of setting it to an empty value.
    static void Restore(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QTemporaryDir home_;
    QByteArray oldHome_, oldConfig_, oldWorkdir_;
};
} // namespace

TEST(WorkFolder, DefaultFollowsTheXdgDocumentsFolder) {
    FreshHome home;
    home.WriteFile(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    QDir().mkpath(home.Path("Dokumente"));
    // An empty option falls back to the documents folder named in user-dirs.dirs, with $HOME
    // expanded. The app subfolder is created there.
    EXPECT_EQ(ResolveWorkFolder(QString()), home.Path("Dokumente/Arvelle/"));
    EXPECT_TRUE(QDir(home.Path("Dokumente/Arvelle")).exists());
}

TEST(WorkFolder, TheRememberedClubFolderComesAfterTheOptionAndTheEnvironment) {
    FreshHome home;
    const QString club = home.Path("Club Files");
    QDir().mkpath(club);
    EXPECT_EQ(RememberedWorkFolderFile(), home.Path(".config/Arvelle/WorkFolder.txt"));
    ASSERT_TRUE(RememberWorkFolder(club));
    // The remembered folder applies only when no option and no variable are given. The next two
    // checks show both of them take precedence.
    EXPECT_EQ(ResolveWorkFolder(QString()), club + "/");
    EXPECT_EQ(ResolveWorkFolder(home.Path("given")), home.Path("given/"));
    qputenv("ARVELLE_WORKDIR", home.Path("env").toUtf8());
    EXPECT_EQ(ResolveWorkFolder(QString()), home.Path("env/"));
    qunsetenv("ARVELLE_WORKDIR");

    // What the file may hold that is not a folder to open: the default applies.
    const QByteArray odd[] = {"", "\n", "relative/path\n", QFile::encodeName(home.Path("gone")) + "\n",
                              QByteArray(5000, 'x')};
    // Each odd content (empty, a blank line, a relative path, a folder that does not exist,
    // over-long text) is rejected, and resolution falls back to the default folder.
    for (const QByteArray& text : odd) {
        home.WriteFile(".config/Arvelle/WorkFolder.txt", text);
        EXPECT_EQ(RememberedWorkFolder(), QString()) << text.left(40).toStdString();
        EXPECT_TRUE(ResolveWorkFolder(QString()).endsWith("/Arvelle/"));
    }
}

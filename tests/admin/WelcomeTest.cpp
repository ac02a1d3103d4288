/*
 * Tests the first-start welcome flow by driving RunWelcome with a scripted dialog that plays back
 * queued choices and form edits. Each test then reads back what was left on disk: the tables, the
 * settings file and the remembered-folder file. The Welcome struct bundles a TestApp, the scripted
 * dialog and the remember-file path, so a test builds one, fills in `choices` and `typing`, and
 * calls Run. Rows, TableFilesIn and SettingsIn read results back the way a later start of the
 * program would. Direct calls cover StartNewClub, MakeDemoMonth, the demo picture drawing and
 * entry filename composition.
 */
#include "admin/Welcome.h"
#include "admin/DemoMonth.h"
#include "admin/DemoPictures.h"
#include "core/FirstStart.h"
#include "core/LoadDataSets.h"
#include "core/SettingsFile.h"
#include "core/StartupLoading.h"
#include "core/WorkFolder.h"
#include "db/TableDefs.h"
#include "intake/AddEntries.h"
#include "intake/ParseEntryFilename.h"
#include "pictures/JpegCodec.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {
// The welcome window as a script: the choices in turn (Quit once they run out), and what the user types
// into the new club's form. Like the window, OK is taken only once the checks pass.
class ScriptedWelcome : public WelcomeDialog {
public:
    // Popped from the front, one per Choose call; once the queue is empty Choose answers Quit,
    // which is how every scripted run ends.
    std::deque<WelcomeChoice> choices;
    // When unset, EditNewClub returns false at once, as if the form were cancelled without typing.
    std::function<void(NewClubForm&)> typing;
    QStringList formProblems; // what the form's checks said before OK was taken
    // A copy of the form as RunWelcome handed it in, before any typing, so tests can check the
    // prefilled month and blank name.
    NewClubForm opened;

    WelcomeChoice Choose() override {
        if (choices.empty())
            return WelcomeChoice::Quit;
        const WelcomeChoice c = choices.front();
        choices.pop_front();
        return c;
    }
    // Records the incoming form, applies the scripted typing, then runs the same CheckNewClubForm
    // the real window uses; a non-empty problem is appended to formProblems and the form is
    // refused. There is one attempt per call, so a refused form returns control to RunWelcome.
    bool EditNewClub(NewClubForm& form) override {
        opened = form;
        if (!typing)
            return false;
        typing(form);
        const QString problem = CheckNewClubForm(form);
        if (!problem.isEmpty()) {
            formProblems << problem;
            return false;
        }
        return true;
    }
};

// Loads the table file and returns one string per record in table order, with the requested fields
// joined by '|'; for example {"CompDate", "Subject"} gives "2026-03-01|Doors". An empty table
// gives an empty list.
QStringList Rows(const QString& path, const QString& name, const QStringList& fields) {
    Table t(name);
    t.Load(path);
    QStringList rows;
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList cells;
        for (const QString& f : fields)
            cells << t.GetValue(f).AsString();
        rows << cells.join('|');
    }
    return rows;
}

// Counts only *.cds table files, sorted by name, so the settings file Arvelle.ini never shows up
// here.
QStringList TableFilesIn(const QString& folder) {
    return QDir(folder).entryList({"*.cds"}, QDir::Files, QDir::Name);
}

// The settings the folder's settings file holds, as the program reads them.
Settings SettingsIn(const QString& workFolder) {
    // A fresh context reads the settings file from disk, so the result reflects what was written,
    // not the in-memory settings of the run under test.
    ScriptedUi ui;
    AppContext ctx(workFolder, ui);
    LoadSettings(ctx);
    return ctx.settings;
}

struct Welcome {
    // The remembered-folder file lives under the test app's config path; several tests check that
    // it stays absent while the club uses the default folder.
    Welcome() { rememberFile = app.Path("config/Arvelle/WorkFolder.txt"); }
    WelcomeResult Run() { return RunWelcome(*app.ctx, dialog, rememberFile); }
    TestApp app; // today is 15 March 2026: the entries page opens on March (turn day 25)
    ScriptedWelcome dialog;
    QString rememberFile;
};
} // namespace

TEST(Welcome, NewClubLeavesItsNameCategoriesAndTheEntriesPagesSubject) {
    Welcome w;
    ASSERT_TRUE(HoldsNoTableFile(*w.app.ctx));
    // The padded name and subject test trimming. Hotkey "t" tests upper-casing. Unticking category
    // 2 tests that unused starters are not written.
    w.dialog.choices = {WelcomeChoice::NewClub};
    w.dialog.typing = [](NewClubForm& f) {
        f.clubName = "  Riverside Camera Club ";
        f.categories[1].hotkey = "t"; // Nature on T
        f.categories[2].use = false;  // no Monochrome
        f.subject = " Doors ";
    };
    const WelcomeResult r = w.Run();
    EXPECT_EQ(r.choice, WelcomeChoice::NewClub);
    EXPECT_EQ(r.workFolder, w.app.ctx->workFolder);
    // The form opens on the month of today's date, here 15 March 2026 giving 1 March 2026.
    EXPECT_EQ(w.dialog.opened.month, QDate(2026, 3, 1));
    EXPECT_TRUE(w.dialog.opened.clubName.isEmpty());

    const QString dir = w.app.ctx->workFolder;
    // One file for each of the seven tables, even those left empty.
    EXPECT_EQ(TableFilesIn(dir).size(), 7);
    EXPECT_EQ(SettingsIn(dir).ClubName, "Riverside Camera Club");
    // Monochrome is absent, Nature's lower-case "t" was stored as "T", and only Set Subject is
    // linked to the month's subject.
    EXPECT_EQ(Rows(dir + "db_categories.cds", "Categories",
                   {"CatName", "EntryInd", "Hotkey", "Folder", "SubjLink"}),
              QStringList({"Open|o|O|Open|No", "Nature|n|T|Nature|No", "Set Subject|s|S|Set Subject|Yes"}));
    // A single subject row for the opening month, with the surrounding spaces trimmed.
    EXPECT_EQ(Rows(dir + "db_subjects.cds", "Subjects", {"CompDate", "Subject"}),
              QStringList({"2026-03-01|Doors"}));
    EXPECT_TRUE(Rows(dir + "db_members.cds", "Members", {"LastName"}).isEmpty());
    EXPECT_FALSE(QFile::exists(w.rememberFile)) << "the club's folder is the default one";

    // The next start finds a club: no welcome, no missing-tables question, the March page ready for intake.
    TestApp next;
    // A new context on the same folder shares the first run's clock, so startup lands on the same
    // month as the form did.
    AppContext ctx(dir, next.ui);
    ctx.clock = w.app.ctx->clock;
    LoadSettings(ctx);
    EXPECT_FALSE(HoldsNoTableFile(ctx));
    EXPECT_EQ(RunStartupLoading(ctx, {}).outcome, StartupLoadingResult::Outcome::Ready);
    // No messages at all means no missing-tables question and no other prompt during startup.
    EXPECT_TRUE(next.ui.Messages().isEmpty()) << next.ui.Messages().join('\n').toStdString();
    EXPECT_EQ(ctx.state.entryFilter.month, QDate(2026, 3, 1));
    EXPECT_EQ(ctx.settings.ClubName, "Riverside Camera Club");
}

TEST(Welcome, NewClubFormChecksKeepTheFormOpenAndWriteNothing) {
    const struct {
        const char* what;
        std::function<void(NewClubForm&)> edit;
        QString problem;
    } cases[] = {
        {"no name", [](NewClubForm& f) { f.clubName = "   "; }, "Please capture the Club's Name."},
        {"name of 61", [](NewClubForm& f) { f.clubName = QString(61, 'x'); },
         "The Club's Name may not be longer than 60 characters."},
        {"indicator twice", [](NewClubForm& f) { f.categories[1].indicator = "O"; },
         "Category \"Nature\": The entered Entry Indicator is already in use - please enter a different "
         "Entry "
         "Indicator."},
        {"viewer's own letter", [](NewClubForm& f) { f.categories[0].hotkey = "a"; },
         "Category \"Open\": Please select a Hotkey for this category."},
        {"hotkey twice", [](NewClubForm& f) { f.categories[3].hotkey = "N"; },
         "Category \"Set Subject\": Please select a Hotkey for this category."},
        {"name of 16", [](NewClubForm& f) { f.categories[0].name = "Open Photography"; },
         "Category \"Open Photography\": The Category Name may not be longer than 15 characters."},
        {"nothing ticked",
         [](NewClubForm& f) {
             for (StarterCategory& c : f.categories)
                 c.use = false;
         },
         "Please tick at least one Category to start with."},
        {"no subject", [](NewClubForm& f) { f.subject = " "; }, "Please capture the Subject for Mar 2026."},
    };
    // Each case builds a fresh Welcome with a new temporary folder, so nothing written by one case
    // can affect the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Welcome w;
        w.dialog.choices = {WelcomeChoice::NewClub};
        // Starts from a form that passes the checks, then applies the single edit that should
        // trigger the case's one problem.
        w.dialog.typing = [&](NewClubForm& f) {
            f.clubName = "Riverside Camera Club";
            f.subject = "Doors";
            c.edit(f);
        };
        // The refused form sends the flow back to Choose, whose queue is now empty, so the run
        // ends in Quit.
        EXPECT_EQ(w.Run().choice, WelcomeChoice::Quit);
        // Exactly one problem per attempt: the checks report the first failure they meet.
        EXPECT_EQ(w.dialog.formProblems, QStringList{c.problem});
        EXPECT_TRUE(TableFilesIn(w.app.ctx->workFolder).isEmpty());
        // A refused form writes neither the tables nor the settings file.
        EXPECT_FALSE(QFile::exists(w.app.ctx->workFolder + "Arvelle.ini"));
    }
    // The edges that pass: a name of 60, a category of 15, a hotkey typed in lower case.
    NewClubForm f = NewClubFormFor(*Welcome().app.ctx);
    // Exactly at the limits: 60 characters for the club name and 15 for a category name pass,
    // while the cases above show that 61 and 16 fail.
    f.clubName = QString(60, 'x');
    f.categories[0].name = QString(15, 'y');
    f.categories[0].hotkey = "q";
    f.subject = "Doors";
    EXPECT_EQ(CheckNewClubForm(f), QString());
}

TEST(Welcome, NewClubNeverStartsOverAnExistingTable) {
    Welcome w;
    const QString members = w.app.ctx->workFolder + "db_members.cds";
    {
        // Writes an empty but fully defined Members table, so the folder holds exactly one club
        // table.
        Table t("Members");
        t.Define(TableFields(TableId::Members));
        t.Save(members);
    }
    // The file's bytes are captured so the test can prove that the refused call left it untouched.
    const QByteArray before = [&] {
        QFile f(members);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    NewClubForm f = NewClubFormFor(*w.app.ctx);
    f.clubName = "Riverside Camera Club";
    f.subject = "Doors";
    // Called directly, bypassing the dialog, to test the guard in StartNewClub itself.
    EXPECT_FALSE(StartNewClub(*w.app.ctx, f));
    EXPECT_TRUE(w.app.ui.LastMessage().endsWith("already holds club tables - no new club was started."));
    QFile file(members);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // Only the pre-existing file remains, so none of the other six tables was created either.
    EXPECT_EQ(TableFilesIn(w.app.ctx->workFolder), QStringList{"db_members.cds"});
}

TEST(Welcome, OpenExistingTakesOnlyAClubFolderAndRemembersIt) {
    Welcome w;
    const QString empty = w.app.Path("empty");
    const QString club = w.app.Path("club");
    QDir().mkpath(empty);
    QDir().mkpath(club);
    // A zero-length table file is enough: the folder check goes by the presence of a club file
    // name, not by its contents.
    QFile(club + "/db_entries.cds").open(QIODevice::WriteOnly);
    // Cancelled, then a folder without club files (refused), then the club.
    w.dialog.choices = {WelcomeChoice::OpenFolder, WelcomeChoice::OpenFolder, WelcomeChoice::OpenFolder};
    w.app.ui.Choose(QString());
    w.app.ui.Choose(empty);
    w.app.ui.Choose(club);
    const WelcomeResult r = w.Run();
    EXPECT_EQ(r.choice, WelcomeChoice::OpenFolder);
    // The chosen folder is returned with a trailing slash added.
    EXPECT_EQ(r.workFolder, club + "/");
    EXPECT_EQ(w.app.ui.lastFolderTitle, "Open an existing club folder");
    // Only the refused empty folder produces a message; the cancelled picker shows nothing.
    ASSERT_EQ(w.app.ui.Messages().size(), 1);
    EXPECT_TRUE(w.app.ui.Messages().first().startsWith("The folder " + empty + "/ holds no club tables"));
    // A folder other than the default is written to the remember file.
    EXPECT_EQ(RememberedWorkFolder(w.rememberFile), club + "/");
    EXPECT_TRUE(TableFilesIn(w.app.ctx->workFolder).isEmpty()) << "the first folder stays as it was";

    // A folder holding only the settings file counts too; a remembered folder since removed is forgotten.
    Welcome again;
    // Creates only the settings file, which is enough for the folder to count as a club folder.
    QFile(empty + "/Arvelle.ini").open(QIODevice::WriteOnly);
    again.dialog.choices = {WelcomeChoice::OpenFolder};
    again.app.ui.Choose(empty);
    EXPECT_EQ(again.Run().workFolder, empty + "/");
    // After the remembered folder is removed, RememberedWorkFolder reports nothing rather than the
    // stale path.
    QDir(empty).removeRecursively();
    EXPECT_EQ(RememberedWorkFolder(again.rememberFile), QString());
}

TEST(Welcome, DemoMonthIsMadeBesideTheClubAndPassesTheIntake) {
    Welcome w;
    w.dialog.choices = {WelcomeChoice::Demo};
    const WelcomeResult r = w.Run();
    ASSERT_EQ(r.choice, WelcomeChoice::Demo);
    const QString demoFolder = DemoWorkFolder(w.app.ctx->workFolder);
    EXPECT_EQ(r.workFolder, demoFolder);
    // The demo folder sits beside the club folder: the work folder without its trailing slash,
    // plus " Demo/".
    EXPECT_EQ(demoFolder, QDir::cleanPath(w.app.ctx->workFolder) + " Demo/");
    EXPECT_TRUE(TableFilesIn(w.app.ctx->workFolder).isEmpty()) << "the club's own folder is left alone";
    EXPECT_FALSE(QFile::exists(w.rememberFile)) << "a rehearsal is not the club";
    ASSERT_EQ(w.app.ui.Messages().size(), 1);
    EXPECT_TRUE(w.app.ui.Messages().first().startsWith("The demo month is ready in " + demoFolder));

    EXPECT_EQ(TableFilesIn(demoFolder).size(), 7);
    QStringList ratings = Rows(demoFolder + "db_members.cds", "Members", {"Rating"});
    ratings.sort();
    // Twelve members, two for each rating from 1 to 5 and two rated M; the list is sorted because
    // table order is not part of the check.
    EXPECT_EQ(ratings, QStringList({"1", "1", "2", "2", "3", "3", "4", "4", "5", "5", "M", "M"}));
    EXPECT_EQ(Rows(demoFolder + "db_categories.cds", "Categories", {"CatName", "EntryInd"}),
              QStringList({"Open|o", "Nature|n", "Set Subject|s"}));
    EXPECT_EQ(Rows(demoFolder + "db_subjects.cds", "Subjects", {"CompDate"}), QStringList({"2026-03-01"}));

    // The pictures: JPEG files of 3000 x 2000 and more, both ways up, named in the club's format.
    const QString pictures = demoFolder + "Demo Entries 2026-03/";
    // LastEntryDir points at the pictures folder, so the intake later in this test finds them.
    EXPECT_EQ(SettingsIn(demoFolder).LastEntryDir, pictures);
    EXPECT_EQ(SettingsIn(demoFolder).ClubName, kDemoClubName);
    // Only JPEG files are counted, and there must be exactly kDemoPictureCount of them.
    const QStringList files = QDir(pictures).entryList({"*.jpg"}, QDir::Files);
    ASSERT_EQ(files.size(), kDemoPictureCount);
    int portrait = 0, landscape = 0;
    for (const QString& name : files) {
        QFile f(pictures + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const JpegHeader h = ReadJpegHeader(f.readAll());
        ASSERT_TRUE(h.ok) << name.toStdString();
        // The long side must be at least 3000 pixels and the short side at least 2000, whichever
        // way up the picture is.
        EXPECT_GE(std::max(h.width, h.height), 3000) << name.toStdString();
        EXPECT_GE(std::min(h.width, h.height), 2000) << name.toStdString();
        // A square picture counts as neither portrait nor landscape.
        portrait += h.height > h.width;
        landscape += h.width > h.height;
    }
    EXPECT_GE(portrait, 3);
    EXPECT_GE(landscape, 8);

    // The month goes through "Add Entries" without one problem entry.
    TestApp intake;
    // A fresh context with the first run's clock, started the way the program would start on the
    // demo folder.
    AppContext demo(demoFolder, intake.ui);
    demo.clock = w.app.ctx->clock;
    LoadSettings(demo);
    ASSERT_EQ(RunStartupLoading(demo, {}).outcome, StartupLoadingResult::Outcome::Ready);
    EXPECT_TRUE(intake.ui.Messages().isEmpty()) << intake.ui.Messages().join('\n').toStdString();
    // These queue the Yes answer to the entry-date question and the folder that AddEntries will
    // pick, in that order.
    intake.ui.Answer(MsgButton::Yes);
    intake.ui.Choose(pictures);
    const AddEntriesResult added = AddEntries(demo);
    EXPECT_EQ(added.outcome, AddEntriesOutcome::Added) << added.errorList.join('\n').toStdString();
    EXPECT_EQ(added.added, kDemoPictureCount);
    EXPECT_TRUE(added.copyErrors.isEmpty()) << added.copyErrors.join('\n').toStdString();
    // No Errors subfolder means the intake moved no picture aside as a problem entry.
    EXPECT_FALSE(QDir(pictures + "Errors").exists());

    // A second rehearsal opens the demo as it was left.
    Welcome second;
    // The context is replaced with one on the first run's work folder, so DemoWorkFolder resolves
    // to the same demo folder.
    second.app.ctx = std::make_unique<AppContext>(w.app.ctx->workFolder, second.app.ui);
    second.dialog.choices = {WelcomeChoice::Demo};
    EXPECT_EQ(second.Run().workFolder, demoFolder);
    // No message because the existing demo is opened rather than made again; the unchanged entry
    // count shows that its tables were kept.
    EXPECT_TRUE(second.app.ui.Messages().isEmpty());
    EXPECT_EQ(Rows(demoFolder + "db_entries.cds", "Entries", {"EntryID"}).size(), kDemoPictureCount);
}

TEST(Welcome, DemoIsNeverMadeOverClubFiles) {
    TestApp app;
    // A settings file alone counts as club files and is enough to make MakeDemoMonth refuse.
    QFile(app.Path("Arvelle.ini")).open(QIODevice::WriteOnly);
    const DemoMonthResult r = MakeDemoMonth(*app.ctx, QDate(2026, 3, 1));
    EXPECT_FALSE(r.made);
    EXPECT_TRUE(app.ui.LastMessage().endsWith("already holds club files - the demo month is made only in a "
                                              "folder without them."));
    EXPECT_TRUE(TableFilesIn(app.ctx->workFolder).isEmpty());
}

TEST(Welcome, DemoLandscapesDifferBySeedAndRepeatForTheSame) {
    // The same seed and size must give the same image, and eight different seeds must give eight
    // pairwise different images.
    const QImage a = DrawDemoLandscape(1, QSize(300, 200));
    EXPECT_EQ(a, DrawDemoLandscape(1, QSize(300, 200)));
    QList<QImage> seen;
    for (int seed = 0; seed < 8; ++seed) {
        const QImage image = DrawDemoLandscape(seed, QSize(300, 200));
        EXPECT_FALSE(seen.contains(image)) << seed;
        seen << image;
    }
}

TEST(Welcome, EntryNamesFollowTheClubsFormat) {
    // The default format lower-cases the name and title and puts the indicator and entry number
    // first. The custom format keeps its own order, upper-cases every part, and the ".jpg"
    // extension is added in both cases.
    EXPECT_EQ(ComposeEntryFilename(DefaultEntryFormatString, 2, "o", 2, "abbott grace", "Morning Lake"),
              "o2-abbott grace-morning lake.jpg");
    EXPECT_EQ(ComposeEntryFilename("%PHOTO_TITLE%_%MEMBER_ENTRY_NAME%_%CATEGORY_AND_ENTRY_NUMBER%", 1, "n", 1,
                                   "doyle owen", "Far Horizon"),
              "FAR HORIZON_DOYLE OWEN_N1.jpg");
}

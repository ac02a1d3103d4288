/*
 * Tests the file-choice step shared by imports and exports. ChooseInterchangeFile shows the open
 * or save dialog an InterchangeDialog describes, starting in the folder remembered under that
 * dialog's settings key, and returns the chosen absolute path or an empty string. A scripted UI
 * from TestApp takes each test's choices and answers before the call and records everything it
 * showed. An in-memory settings store records reads and writes. The tests cover cancelling,
 * falling back when the remembered folder is gone, the replace question on save, the added default
 * extension, and the fields each dialog factory fills.
 */
#include "interchange/InterchangeFileChoice.h"
#include "interchange/CsvTextFile.h"
#include "interchange/InterchangeDialogs.h"
#include "support/TempWorkFolder.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include "PrintQt.h"

#include <gtest/gtest.h>

namespace {

// Settings kept in memory; section and key names without regard to case.
class MemoryIniStore : public IniStore {
public:
    // A read falls back to def only when the key was never written; a stored empty string is
    // returned as it is.
    QString ReadString(const QString& section, const QString& key, const QString& def) const override {
        return values.value(Key(section, key), def);
    }
    // A stored value that is not a whole number reads as def, and so does a missing key, because
    // the empty string fails toInt.
    int ReadInteger(const QString& section, const QString& key, int def) const override {
        bool ok = false;
        const int v = ReadString(section, key, QString()).toInt(&ok);
        return ok ? v : def;
    }
    // Booleans are stored as integers, so any non-zero stored number reads as true.
    bool ReadBool(const QString& section, const QString& key, bool def) const override {
        return ReadInteger(section, key, def ? 1 : 0) != 0;
    }
    bool KeyExists(const QString& section, const QString& key) const override {
        return values.contains(Key(section, key));
    }
    // Counts every write, including those made through WriteInteger and WriteBool, so a test can
    // prove that nothing was saved.
    void WriteString(const QString& section, const QString& key, const QString& value) override {
        values.insert(Key(section, key), value);
        ++writes;
    }
    void WriteInteger(const QString& section, const QString& key, int value) override {
        WriteString(section, key, QString::number(value));
    }
    void WriteBool(const QString& section, const QString& key, bool value) override {
        WriteInteger(section, key, value ? 1 : 0);
    }
    // Lower-casing both parts makes a lookup match whatever the case, and the slash keeps section
    // and key apart.
    static QString Key(const QString& section, const QString& key) {
        return section.toLower() + QLatin1Char('/') + key.toLower();
    }

    QMap<QString, QString> values;
    // Counts all writes since construction, including the ones a test makes itself to seed a
    // value.
    int writes = 0;
};

// Fixture that pairs a TestApp, whose ui scripts the dialogs, with the in-memory settings passed
// to ChooseInterchangeFile.
class FileChoiceFlow : public testing::Test {
protected:
    // Creates the folder under the app's temporary root and returns it with a trailing slash, the
    // form in which remembered folders are compared.
    QString Folder(const QString& name) {
        const QString path = app.Path(name);
        QDir().mkpath(path);
        return path + QLatin1Char('/');
    }
    // Returns "<unset>" for a key that was never written, so a missing write can be told apart
    // from an empty one.
    QString Remembered(const QString& key = QStringLiteral("LastImpExpSalonDir"),
                       const QString& section = QStringLiteral("General")) const {
        return settings.ReadString(section, key, QStringLiteral("<unset>"));
    }
    // Uses the overload that takes the settings store; the dialog itself names the section and key
    // to use.
    QString Choose(const InterchangeDialog& dialog) {
        return ChooseInterchangeFile(app.ui, settings, app.ctx->workFolder, dialog);
    }

    TestApp app;
    MemoryIniStore settings;
};

// With no choice scripted the UI cancels: one save dialog is shown, no message appears and no
// setting is written.
TEST_F(FileChoiceFlow, CancelEndsTheOperationAndChangesNothing) {
    EXPECT_EQ(Choose(SalonExportDialog()), QString());
    EXPECT_EQ(settings.writes, 0);
    EXPECT_TRUE(app.ui.Messages().isEmpty());
    ASSERT_EQ(app.ui.shown.size(), 1);
    EXPECT_EQ(app.ui.shown[0].kind, QStringLiteral("save"));
}

// Seeds the remembered folder first, so the dialog should open there with the dialog's default
// name.
TEST_F(FileChoiceFlow, DialogStartsInTheRememberedFolderWithTheDefaultName) {
    const QString salons = Folder(QStringLiteral("salons"));
    settings.WriteString(QStringLiteral("General"), QStringLiteral("LastImpExpSalonDir"), salons);
    Choose(SalonImportDialog());
    const FileChoice& shown = app.ui.lastFileChoice;
    EXPECT_EQ(shown.title, QStringLiteral("Select .csv file containing Salon data"));
    EXPECT_EQ(shown.filter, QStringLiteral("Comma separated files|*.csv|Text files|*.txt|All files|*.*"));
    EXPECT_EQ(shown.defaultExt, QStringLiteral("csv"));
    EXPECT_EQ(shown.initialFolder, salons);
    EXPECT_EQ(shown.initialFolder + shown.defaultName, salons + QStringLiteral("Salon Data.csv"));
    EXPECT_EQ(app.ui.shown.last().kind, QStringLiteral("open"));
}

// The remembered folder does not exist, so the dialog opens in the work folder instead; the folder
// of the new choice then replaces the stale one.
TEST_F(FileChoiceFlow, MissingRememberedFolderFallsBackToTheWorkFolderAndTheNewChoiceIsRemembered) {
    settings.WriteString(QStringLiteral("General"), QStringLiteral("LastImpExpSalonDir"), app.Path("gone/"));
    const QString other = Folder(QStringLiteral("other"));
    app.ui.Choose(other + QStringLiteral("Salon Data.csv"));
    EXPECT_EQ(Choose(SalonExportDialog()), other + QStringLiteral("Salon Data.csv"));
    EXPECT_EQ(app.ui.lastFileChoice.initialFolder, app.ctx->workFolder);
    EXPECT_EQ(Remembered(), other);
}

// Uses the overload that takes a RememberedFolder of two callbacks: the getter returns nothing,
// and the setter records how many writes had happened when it ran.
TEST_F(FileChoiceFlow, RememberedFolderIsWrittenAtOnceWithATrailingSeparator) {
    const QString other = Folder(QStringLiteral("nested/deeper"));
    int writesWhenAsked = -1;
    RememberedFolder folder{[] { return QString(); },
                            [&](const QString& value) {
                                settings.WriteString("General", "LastMemExportDir", value);
                                writesWhenAsked = settings.writes;
                            }};
    app.ui.Choose(other + QStringLiteral("x.csv"));
    EXPECT_EQ(ChooseInterchangeFile(app.ui, app.ctx->workFolder, MemberImportDialog(), folder),
              other + QStringLiteral("x.csv"));
    // Exactly one write had happened when the setter ran, so the folder is saved during the choice
    // itself rather than later.
    EXPECT_EQ(writesWhenAsked, 1);
    EXPECT_EQ(Remembered(QStringLiteral("LastMemExportDir")), other);
    EXPECT_TRUE(Remembered(QStringLiteral("LastMemExportDir")).endsWith(QLatin1Char('/')));
}

// The chosen file exists, yet opening it raises no replace question.
TEST_F(FileChoiceFlow, OpenNeverAsksAboutReplacing) {
    const QString path = app.Path(QStringLiteral("Salon Data.csv"));
    ASSERT_TRUE(WriteTextLines(path, {"SalonName,SalonDate,MemberCount"}));
    app.ui.Choose(path);
    EXPECT_EQ(Choose(SalonImportDialog()), path);
    EXPECT_TRUE(app.ui.Messages().isEmpty());
}

// Answer script for the replace question: interclub picks the dialog whose default answer is No,
// answers are queued in order, and proceeds says whether the old file should end up replaced.
struct ReplaceCase {
    const char* name;
    bool interclub;
    QList<MsgButton> answers; // empty: the default button
    bool proceeds;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.name;
}

// Combines the file-choice fixture with a parameter, so each answer case gets a fresh app and
// fresh settings.
class ReplaceQuestion : public FileChoiceFlow, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceQuestion, AskedWithItsDefaultButtonAndOldFileKeptOnNo) {
    const ReplaceCase& c = GetParam();
    const QString out = Folder(QStringLiteral("out"));
    const QString path = out + QStringLiteral("data.csv");
    // An existing file, so the save dialog has to ask before replacing it.
    ASSERT_TRUE(WriteTextLines(path, {"old"}));
    app.ui.Choose(path);
    for (MsgButton b : c.answers)
        app.ui.Answer(b);

    const InterchangeDialog dialog =
        c.interclub ? InterclubExportDialog(QDate(2026, 3, 15)) : SalonExportDialog();
    const QString chosen = Choose(dialog);
    // What the export does with the answer: write only when it may.
    if (!chosen.isEmpty())
        ASSERT_TRUE(WriteTextLines(chosen, {"new"}));

    // Two things are shown: the save dialog, then the question.
    ASSERT_EQ(app.ui.shown.size(), 2) << c.name;
    const ScriptedUi::Shown& asked = app.ui.shown[1];
    EXPECT_EQ(asked.text,
              QStringLiteral("A file with the same name already exists and will be overwritten. Continue?"));
    EXPECT_EQ(asked.caption, QStringLiteral("Confirm file replace"));
    EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
    // With no scripted answer the UI takes this default, which is why the two cases with no
    // answers end differently.
    EXPECT_EQ(asked.defaultButton, c.interclub ? MsgButton::No : MsgButton::Yes);

    QStringList now;
    ASSERT_TRUE(ReadTextLines(path, now));
    EXPECT_EQ(now, QStringList{c.proceeds ? QStringLiteral("new") : QStringLiteral("old")}) << c.name;
    EXPECT_EQ(chosen.isEmpty(), !c.proceeds);
    // The folder is remembered even when the replacement is declined.
    EXPECT_EQ(c.interclub ? Remembered(QStringLiteral("LastICExportDir"), QStringLiteral("Interclub"))
                          : Remembered(),
              out);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplaceQuestion,
                         testing::Values(ReplaceCase{"yes", false, {MsgButton::Yes}, true},
                                         ReplaceCase{"no", false, {MsgButton::No}, false},
                                         ReplaceCase{"default is yes", false, {}, true},
                                         ReplaceCase{"interclub default is no", true, {}, false},
                                         ReplaceCase{"interclub yes", true, {MsgButton::Yes}, true}));

// Each pair gives the typed name and the expected result. A name with an extension keeps it, and
// one without gets the dialog's default extension. The fourth name holds a dot yet still gets
// .csv, so what follows that dot is not taken as an extension.
TEST_F(FileChoiceFlow, DefaultExtensionIsAddedToANameWithoutOne) {
    const QString out = Folder(QStringLiteral("out"));
    const std::pair<InterchangeDialog, std::pair<QString, QString>> cases[] = {
        {SalonExportDialog(), {"Salons", "Salons.csv"}},
        {SalonExportDialog(), {"Salons.txt", "Salons.txt"}},
        {InterclubExportDialog(QDate(2026, 3, 1)), {"IC", "IC.csv"}},
        {FilteredEntriesExportDialog("x"),
         {"Export - Judge = 'J. Smith'", "Export - Judge = 'J. Smith'.csv"}},
        {WebExportDialog(QDate(2026, 3, 1)), {"WebEx202603", "WebEx202603.zip"}},
    };
    for (const auto& [dialog, names] : cases) {
        app.ui.Choose(out + names.first);
        EXPECT_EQ(Choose(dialog), out + names.second);
    }
}

// A name typed without its extension finds the existing file that has the dialog's default
// extension.
TEST_F(FileChoiceFlow, OpenFindsATypedNameWithoutItsExtension) {
    const QString path = app.Path(QStringLiteral("Member Data.csv"));
    ASSERT_TRUE(WriteTextLines(path, {"h"}));
    app.ui.Choose(app.Path(QStringLiteral("Member Data")));
    EXPECT_EQ(Choose(MemberImportDialog()), path);
}

// A relative choice is resolved against the current directory, and that directory, with a trailing
// slash, is what gets remembered.
TEST_F(FileChoiceFlow, RelativeChoicesBecomeAbsolute) {
    app.ui.Choose(QStringLiteral("relative.csv"));
    const QString chosen = Choose(SalonExportDialog());
    EXPECT_TRUE(QDir::isAbsolutePath(chosen));
    EXPECT_EQ(Remembered(), QDir::currentPath() + QLatin1Char('/'));
}

// Month and date arguments feed the titles and default names, and the English locale fixes how the
// month is abbreviated in the titles.
TEST(InterchangeDialogs, TitlesNamesAndKeys) {
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    const QDate month(2026, 3, 1);
    const QDate today(2026, 3, 15);

    InterchangeDialog d = CompetitionDataExportDialog(month, english);
    EXPECT_EQ(d.title, QStringLiteral("Export Competition data for Mar 2026"));
    EXPECT_EQ(d.defaultName, QStringLiteral("Competition Data - 202603.csv"));
    EXPECT_EQ(d.folderKey, QStringLiteral("LastImpExpScoreDir"));
    EXPECT_EQ(d.kind, FileDialogKind::Save);

    d = MemberExportDialog(today);
    EXPECT_EQ(d.defaultName, QStringLiteral("Member Data 20260315.csv"));
    EXPECT_EQ(d.folderKey, QStringLiteral("LastMemExportDir"));

    d = ScoreVerificationDialog();
    EXPECT_EQ(
        d.filter,
        QStringLiteral("QPC website export (HTML)|*.xls;*php|Comma separated files|*.csv|All files|*.*"));
    EXPECT_EQ(d.defaultExt, QStringLiteral("xls"));
    EXPECT_EQ(d.defaultName, QStringLiteral("export data.csv"));
    EXPECT_EQ(d.kind, FileDialogKind::Open);

    d = MemberListExportDialog();
    EXPECT_EQ(d.filter, QStringLiteral("Text files|*.txt|All files|*.*"));
    EXPECT_EQ(d.folderKey, QStringLiteral("LastMemListExportDir"));

    d = InterclubExportDialog(today);
    EXPECT_EQ(d.defaultName, QStringLiteral("Interclub Entries - 202603.csv"));
    EXPECT_EQ(d.folderSection, QStringLiteral("Interclub"));
    EXPECT_EQ(d.folderKey, QStringLiteral("LastICExportDir"));
    EXPECT_EQ(d.replaceDefault, MsgButton::No);

    d = WebExportDialog(month, english);
    EXPECT_EQ(d.title, QStringLiteral("Website Export - Entries for Mar 2026"));
    EXPECT_EQ(d.defaultName, QStringLiteral("WebEx202603.zip"));
    EXPECT_EQ(d.filter, QStringLiteral("PKZIP Compressed files|*.zip|All files|*.*"));
    EXPECT_EQ(d.folderKey, QStringLiteral("LastWebExportDir"));
}

} // namespace

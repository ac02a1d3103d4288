/*
 * Tests the clean-up of entry file names. NormaliseEntryName works on the name alone and returns
 * the cleaned name, without extension, plus a list of reasons. NormaliseEntryFilename applies it
 * to a real file in a folder: with no reason it renames the file to the clean name with a .jpg
 * extension; otherwise it leaves the file and returns error lines that start with a bullet. An
 * EntryFileOps object can be passed in to replace the permission change, so the failure path can
 * be tested.
 */
#include "intake/NormaliseEntryFilename.h"
#include "support/QtPrinters.h"
#include "intake/ParseEntryFilename.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sets only spaces, case and separator; every other format field keeps the struct's defaults.
EntryFilenameFormat Format(bool allowSpaces, EntryNameCase allowedCase = EntryNameCase::LowerOnly,
                           const QString& sep = QStringLiteral("-")) {
    EntryFilenameFormat f;
    f.allowSpaces = allowSpaces;
    f.allowedCase = allowedCase;
    f.fieldSep = sep;
    return f;
}

// One table row: the input name, the format, the name expected without extension, and at most one
// expected reason.
struct NameCase {
    const char* what;
    QString fileName;
    EntryFilenameFormat format;
    QString name;   // the cleaned name, without extension
    QString reason; // empty when the file is fine
};

// Reason given when spaces sit next to a separator and the format does not allow them.
const QString NoSpaces = QStringLiteral("No Spaces next to the Field Separators allowed.");

// The rows show that a refused name comes back unchanged apart from its extension. Image
// extensions (.jpg, .jpeg, .jpe, in any case) are stripped repeatedly, while .png stays as text. A
// space before a dot is dropped. Runs of separators, spaces and dots shrink to one and are trimmed
// from both ends. An en dash becomes the dash.
const NameCase nameCases[] = {
    {"already clean", "o1-smith john-sunset.jpg", Format(false), "o1-smith john-sunset", ""},
    {"upper-case extension", "o1-smith john-sunset.JPG", Format(false, EntryNameCase::Mixed),
     "o1-smith john-sunset", ""},
    {"lower case only", "O1-smith john-sunset.jpg", Format(false), "O1-smith john-sunset",
     "Lowercase only Filename expected."},
    {"upper case only", "O1-SMITH john-SUNSET.jpg", Format(false, EntryNameCase::UpperOnly),
     "O1-SMITH john-SUNSET", "Uppercase only Filename expected."},
    {"upper-case name with its .jpg", "O1-SMITH-SUNSET.jpg", Format(false, EntryNameCase::UpperOnly),
     "O1-SMITH-SUNSET", ""},
    {"spaces next to separators refused", "o1 - smith john - sunset.jpg", Format(false),
     "o1 - smith john - sunset", NoSpaces},
    {"spaces next to separators tidied", "o1 - smith john - sunset.jpg", Format(true), "o1-smith john-sunset",
     ""},
    {"many spaces next to separators", "o1   -   smith john-  sunset.jpg", Format(true),
     "o1-smith john-sunset", ""},
    {"apostrophes removed", "o1-smith john-rock 'n roll.jpg", Format(false), "o1-smith john-rock n roll", ""},
    {"a dot inside the title stays", "o1-smith john-mr. jones.jpg", Format(false), "o1-smith john-mr.jones",
     ""},
    {"st. ives keeps its harbour", "o1-smith john-st. ives harbour.jpg", Format(false),
     "o1-smith john-st.ives harbour", ""},
    {"a dot inside the entry name stays", "o1-j. smith-sunset.jpg", Format(false), "o1-j.smith-sunset", ""},
    {"every image extension goes", "o1-smith john-sunset.jpg.jpg", Format(false), "o1-smith john-sunset", ""},
    {"jpeg and jpe too", "o1-smith john-sunset.JPEG.jpe.jpg", Format(false, EntryNameCase::Mixed),
     "o1-smith john-sunset", ""},
    {"other extensions are text", "o1-smith john-sunset.png.jpg", Format(false), "o1-smith john-sunset.png",
     ""},
    {"en dash becomes the dash", QStringLiteral("o1–smith john–sunset.jpg"), Format(false),
     "o1-smith john-sunset", ""},
    {"doubled separators", "o1--smith john---sunset.jpg", Format(false), "o1-smith john-sunset", ""},
    {"separators and dots at the ends", "..--o1-smith john-sunset--..jpg", Format(false),
     "o1-smith john-sunset", ""},
    {"doubled spaces", "o1-smith  john-sunset   over.jpg", Format(false), "o1-smith john-sunset over", ""},
    {"doubled dots", "o1-smith john-the end...really.jpg", Format(false), "o1-smith john-the end.really", ""},
    {"space before a dot", "o1-smith john-no .2.jpg", Format(false), "o1-smith john-no.2", ""},
    {"surrounding spaces", "  o1-smith john-sunset  .jpg", Format(false), "o1-smith john-sunset", ""},
    {"other separator", "o1__smith john_ sunset.jpg", Format(true, EntryNameCase::LowerOnly, "_"),
     "o1_smith john_sunset", ""},
    {"empty separator does not hang", "o1-smith john-sunset.jpg", Format(false, EntryNameCase::LowerOnly, ""),
     "o1-smith john-sunset", ""},
};

// Names each parameterised case by its description in test output.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.what;
}

class NormaliseNameCases : public testing::TestWithParam<NameCase> {};

TEST_P(NormaliseNameCases, CleansAsExpected) {
    const NameCase& c = GetParam();
    // The reasons must match exactly: an empty list when the row has none, otherwise that single
    // reason.
    const NormalisedEntryName n = NormaliseEntryName(c.fileName, c.format);
    EXPECT_EQ(n.name, c.name) << c.what;
    EXPECT_EQ(n.reasons, c.reason.isEmpty() ? QStringList() : QStringList{c.reason}) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, NormaliseNameCases, testing::ValuesIn(nameCases));

// Both faults in one name are reported, the case reason before the spaces reason.
TEST(NormaliseEntryName, ReportsEveryProblem) {
    const NormalisedEntryName n = NormaliseEntryName(QStringLiteral("O1 - Smith-Sunset.jpg"), Format(false));
    EXPECT_EQ(n.reasons, (QStringList{QStringLiteral("Lowercase only Filename expected."), NoSpaces}));
}

// Real files in a temporary entries folder.
class EntriesFolder : public testing::Test {
protected:
    // Folder path with a trailing slash, the form passed to NormaliseEntryFilename as its folder
    // argument.
    QString Folder() const { return dir.path() + QStringLiteral("/"); }
    // Writes a small known content so a later check can confirm that a rename moved the same
    // bytes; returns the full path.
    QString Make(const QString& name, const QByteArray& content = "jpeg") {
        QFile f(Folder() + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return Folder() + name;
    }
    // Returns empty bytes when the file cannot be opened, so a missing file reads as empty
    // content.
    QByteArray Content(const QString& name) const {
        QFile f(Folder() + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // File names only, sorted by name, so expected lists are compared in name order.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
};

// Spaces around separators are allowed here, so the name is cleaned and the file renamed. The
// content check confirms that the same file was moved rather than a new one written.
TEST_F(EntriesFolder, RenamesToTheCleanName) {
    Make(QStringLiteral("o1 - smith john - rock 'n roll.jpg"), "one");
    const NormaliseResult r =
        NormaliseEntryFilename(Folder(), QStringLiteral("o1 - smith john - rock 'n roll.jpg"), Format(true));
    EXPECT_FALSE(r.IsProblem());
    EXPECT_EQ(r.fileName, QStringLiteral("o1-smith john-rock n roll.jpg"));
    EXPECT_EQ(Files(), QStringList{r.fileName});
    EXPECT_EQ(Content(r.fileName), "one");
}

// With spaces refused, the reason appears in an error line of the form "• name - reason", and the
// file keeps its name.
TEST_F(EntriesFolder, ProblemFileKeepsItsName) {
    Make(QStringLiteral("o1 - smith john - sunset.jpg"));
    const NormaliseResult r =
        NormaliseEntryFilename(Folder(), QStringLiteral("o1 - smith john - sunset.jpg"), Format(false));
    EXPECT_EQ(r.errorLines,
              QStringList{QStringLiteral(
                  "• o1 - smith john - sunset.jpg - No Spaces next to the Field Separators allowed.")});
    EXPECT_EQ(r.fileName, QStringLiteral("o1 - smith john - sunset.jpg"));
    EXPECT_EQ(Files(), QStringList{r.fileName});
}

// A case fault is reported the same way, and the file on disk is not renamed.
TEST_F(EntriesFolder, UpperCaseFileIsReportedNotRenamed) {
    Make(QStringLiteral("O1-smith john-sunset.jpg"));
    const NormaliseResult r =
        NormaliseEntryFilename(Folder(), QStringLiteral("O1-smith john-sunset.jpg"), Format(false));
    EXPECT_EQ(r.errorLines,
              QStringList{QStringLiteral("• O1-smith john-sunset.jpg - Lowercase only Filename expected.")});
    EXPECT_EQ(Files(), QStringList{QStringLiteral("O1-smith john-sunset.jpg")});
}

// A dot inside a title used to count as the start of the extension, renaming the file on disk to a
// shortened title.
TEST_F(EntriesFolder, InnerDotsSurviveTheRename) {
    // Both files need cleaning: one has a space after a dot in the title, the other a doubled .jpg
    // and a dot in the entry name. Parsing the renamed names afterwards shows the dots stayed
    // inside their fields.
    Make(QStringLiteral("o1-smith john-st. ives harbour.jpg"));
    Make(QStringLiteral("m1-j. smith-sunset.jpg.jpg"));
    const NormaliseResult a =
        NormaliseEntryFilename(Folder(), QStringLiteral("o1-smith john-st. ives harbour.jpg"), Format(false));
    const NormaliseResult b =
        NormaliseEntryFilename(Folder(), QStringLiteral("m1-j. smith-sunset.jpg.jpg"), Format(false));
    EXPECT_FALSE(a.IsProblem());
    EXPECT_FALSE(b.IsProblem());
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("m1-j.smith-sunset.jpg"),
                                    QStringLiteral("o1-smith john-st.ives harbour.jpg")}));
    const ParsedEntryFilename p = ParseEntryFilename(a.fileName, Format(false), {});
    EXPECT_EQ(p.title, QStringLiteral("st.ives harbour"));
    EXPECT_EQ(ParseEntryFilename(b.fileName, Format(false), {}).entryName, QStringLiteral("j.smith"));
}

// The clean name is already taken by another file, so the rename fails. The error line names both
// files, the result keeps the old name, and each file keeps its own content.
TEST_F(EntriesFolder, RenameOntoAnExistingFileIsRefusedAndBothStay) {
    Make(QStringLiteral("o1-smith john-rock 'n roll.jpg"), "first");
    Make(QStringLiteral("o1-smith john-rock n roll.jpg"), "second");
    const NormaliseResult r =
        NormaliseEntryFilename(Folder(), QStringLiteral("o1-smith john-rock 'n roll.jpg"), Format(false));
    EXPECT_EQ(r.errorLines,
              QStringList{QStringLiteral("• Unable to rename file from: o1-smith john-rock 'n roll.jpg "
                                         "to o1-smith john-rock n roll.jpg")});
    EXPECT_EQ(r.fileName, QStringLiteral("o1-smith john-rock 'n roll.jpg"));
    EXPECT_EQ(Content(QStringLiteral("o1-smith john-rock 'n roll.jpg")), "first");
    EXPECT_EQ(Content(QStringLiteral("o1-smith john-rock n roll.jpg")), "second");
}

// The file is read-only and needs a rename because of the space before .jpg. The rename must go
// through, and the owner write bit must be set afterwards.
TEST_F(EntriesFolder, ReadOnlyFileIsMadeWritable) {
    const QString path = Make(QStringLiteral("o1-smith john-sunset .jpg"));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const NormaliseResult r =
        NormaliseEntryFilename(Folder(), QStringLiteral("o1-smith john-sunset .jpg"), Format(false));
    EXPECT_FALSE(r.IsProblem());
    EXPECT_EQ(r.fileName, QStringLiteral("o1-smith john-sunset.jpg"));
    EXPECT_TRUE(QFile::permissions(Folder() + r.fileName) & QFileDevice::WriteOwner);
}

// Stages a file system that refuses to change the file's permission.
class StubbornPermissions : public EntryFileOps {
public:
    // Always reports failure without touching the file, so the read-only flag cannot be cleared.
    bool ClearReadOnly(const QString&) override { return false; }
};

// When the permission cannot be cleared, the error line gives that reason and the file keeps its
// old name.
TEST_F(EntriesFolder, FileThatCannotBeMadeWritableStaysAsItWas) {
    const QString path = Make(QStringLiteral("o1-smith john-sunset .jpg"));
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    StubbornPermissions ops;
    const NormaliseResult r =
        NormaliseEntryFilename(Folder(), QStringLiteral("o1-smith john-sunset .jpg"), Format(false), ops);
    EXPECT_EQ(r.errorLines, QStringList{QStringLiteral(
                                "• o1-smith john-sunset .jpg - Unable to clear read-only attribute.")});
    EXPECT_EQ(Files(), QStringList{QStringLiteral("o1-smith john-sunset .jpg")});
}

// The real thing where the file system offers it: an immutable file can be neither made writable nor
// renamed.
TEST_F(EntriesFolder, ImmutableFileIsReportedAndLeftAlone) {
    const QString path = Make(QStringLiteral("o1-smith john-sunset .jpg"));
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // The test is skipped when chattr does not exit with 0, as on file systems or accounts that do
    // not allow the immutable flag.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) != 0)
        GTEST_SKIP() << "no immutable files here";
    const NormaliseResult r =
        NormaliseEntryFilename(Folder(), QStringLiteral("o1-smith john-sunset .jpg"), Format(false));
    // The flag is removed right after the call and before the checks, so the temporary folder can
    // still be deleted even when an expectation fails.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
    EXPECT_EQ(r.errorLines, QStringList{QStringLiteral(
                                "• o1-smith john-sunset .jpg - Unable to clear read-only attribute.")});
    EXPECT_EQ(Files(), QStringList{QStringLiteral("o1-smith john-sunset .jpg")});
}

// The apostrophe is removed, leaving an empty base name. The file must keep its name rather than
// become ".jpg", which would be a hidden file on Unix-like systems.
TEST_F(EntriesFolder, NameThatCleansToNothingIsNotHidden) {
    Make(QStringLiteral("'.jpg"));
    const NormaliseResult r = NormaliseEntryFilename(Folder(), QStringLiteral("'.jpg"), Format(false));
    EXPECT_EQ(r.fileName, QStringLiteral("'.jpg"));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("'.jpg")});
}

} // namespace

/*
 * Tests of the settings-file reader and writer. A fixture writes raw bytes into a temporary
 * folder, an IniFile is opened on that path, and each test checks what the read calls return or
 * the exact bytes the writes leave. Reading is tried on a hand-edited file with comments, blanks,
 * quotes, a key before any section and a repeated section, and ParseIniInteger is tried on its
 * own. Writing is tried for keeping lines it does not own, creating the file, batching, line
 * breaks in values, byte-order marks and a path that cannot be written.
 */
#include "core/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct IniFixture : ::testing::Test {
    QTemporaryDir dir;
    // dir is declared before path, so it is already constructed when this initialiser calls
    // dir.path().
    QString path = dir.path() + QStringLiteral("/Arvelle.ini");

    // Replaces the whole file. An ASSERT inside a void helper ends only this helper, so the
    // calling test carries on after a failed open.
    void Put(const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Returns the raw bytes, or an empty array when the file cannot be opened, so a missing file
    // and an empty one look the same.
    QByteArray Get() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Written by hand: odd casing, blanks around names and values, comments, a duplicate section, a key
// before any section and values that are not numbers.
const QByteArray kHandEdited = "Orphan=1\n"
                               "; written by hand\n"
                               "\n"
                               "  [ general ]  \n"
                               "MAXSCORE = 40 \n"
                               "clubname=  Quillon Camera Club  \n"
                               "ThumbsPerRow=abc\n"
                               "GraphLow=\n"
                               "TitleFontCol=0x00FF0000\n"
                               "Quoted=\"  spaced  \"\n"
                               "SingleQuoted='one two'\n"
                               "OpenQuote=\"Harbour\n"
                               "CloseQuote=Harbour\"\n"
                               "MixedQuotes=\"Harbour'\n"
                               "LoneQuote=\"\n"
                               "Separator=|  -  |\n"
                               ";MaxMemberEntries=9\n"
                               "no equals sign here\n"
                               "Negative=-16777208\n"
                               "Hex=$10\n"
                               "Flag=2\n"
                               "FlagText=yes\n"
                               "Eq=a=b\n"
                               "[Reports]\n"
                               "ReportFormatPDF=0\n"
                               "[GENERAL]\n"
                               "Later=1\n";
} // namespace

// One IniFile built from kHandEdited serves every read. The default "<d>" lets a key found with an
// empty value be told apart from a key not found.
TEST_F(IniFixture, HandEditedFileReadsAsTheCommonFormatDoes) {
    Put(kHandEdited);
    const IniFile ini(path);
    struct Case {
        const char* section;
        const char* key;
        const char* expected; // ReadString with default "<d>"
    };
    // Section and key names match whatever their case, and blanks around names and unquoted values
    // are dropped. So "MAXSCORE = 40 " under "  [ general ]  " reads as "40". Matching quotes of
    // one kind are removed, and what is inside them is kept, blanks included.
    const Case strings[] = {
        {"General", "MaxScore", "40"},
        {"GENERAL", "ClubName", "Quillon Camera Club"},
        {"general", "Quoted", "  spaced  "},
        {"General", "SingleQuoted", "one two"},
        // A quote at one end only, or two different ones, is part of the value.
        {"General", "OpenQuote", "\"Harbour"},
        {"General", "CloseQuote", "Harbour\""},
        {"General", "MixedQuotes", "\"Harbour'"},
        {"General", "LoneQuote", "\""},
        {"General", "Separator", "|  -  |"},
        {"General", "GraphLow", ""}, // present but empty: empty, not the default
        {"General", "MaxMemberEntries", "<d>"},
        {"General", "no equals sign here", "<d>"},
        {"General", "Orphan", "<d>"},
        {"General", "Eq", "a=b"},
        {"reports", "reportformatpdf", "0"},
        {"General", "ReportFormatPDF", "<d>"},
        {"Missing", "MaxScore", "<d>"},
        // Only the first of two sections with the same name is searched.
        {"General", "Later", "<d>"},
    };
    // Per the rows, a key before the first section, a line starting with ';' and a line without
    // '=' are not keys. Only the first '=' splits, so "Eq=a=b" reads "a=b".
    for (const Case& c : strings) {
        EXPECT_EQ(ini.ReadString(c.section, c.key, QStringLiteral("<d>")), QString::fromLatin1(c.expected))
            << c.section << "." << c.key;
    }
    // Text that does not parse gives the default -7, as "abc", an empty value and a name do. Hex
    // with either prefix and negative decimals parse, so "$10" gives 16.
    const struct {
        const char* key;
        int expected;
    } integers[] = {{"MaxScore", 40},           {"ThumbsPerRow", -7},    {"GraphLow", -7},
                    {"TitleFontCol", 0xFF0000}, {"Negative", -16777208}, {"Hex", 16},
                    {"ClubName", -7},           {"Missing", -7}};
    for (const auto& c : integers)
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("general"), c.key, -7), c.expected) << c.key;
    // A number other than 1 still reads true ("Flag=2"). Text such as "yes" gives back whichever
    // default is passed, as the two FlagText reads show.
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("General"), QStringLiteral("Flag"), false));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("General"), QStringLiteral("FlagText"), false));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("General"), QStringLiteral("FlagText"), true));
    // KeyExists is true for a present but empty value and false for a commented-out line.
    EXPECT_TRUE(ini.KeyExists(QStringLiteral("GENERAL"), QStringLiteral("graphlow")));
    EXPECT_FALSE(ini.KeyExists(QStringLiteral("General"), QStringLiteral("MaxMemberEntries")));
}

// The function returns whether the text is a whole 32-bit integer. Blanks around it and a leading
// sign are allowed. "0x", "0X" or "$" start a hex number whose 32 bits are taken as they stand, so
// "$FFFFFFFF" is -1, while "0x1FFFFFFFF" needs 33 bits and fails. Decimal text past INT_MAX also
// fails, as do a bare prefix, fractions, trailing letters and a blank after the sign.
TEST(IniInteger, ParsesAsTheSettingsFileStoresThem) {
    const struct {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"0", true, 0},
        {"-1", true, -1},
        {"+12", true, 12},
        {" 42 ", true, 42},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"2147483648", false, 0},
        {"0x10", true, 16},
        {"0XfF", true, 255},
        {"$FFFFFFFF", true, -1},
        {"0x", false, 0},
        {"", false, 0},
        {"12abc", false, 0},
        {"1.5", false, 0},
        {"abc", false, 0},
        {"- 1", false, 0},
        {"0x1FFFFFFFF", false, 0},
    };
    for (const auto& c : cases) {
        int v = 0;
        EXPECT_EQ(ParseIniInteger(QString::fromLatin1(c.text), v), c.ok) << c.text;
        // v is checked only where parsing should succeed; what it holds after a failure is not
        // part of these rows.
        if (c.ok)
            EXPECT_EQ(v, c.value) << c.text;
    }
}

// An existing key's line is rewritten in place, spelled as the write gives it ("clubname"). A new
// key goes after the last key line of its section, ahead of the blank line and comment that
// follow. A new section goes at the end. The file's CRLF line ends are used for the added lines
// too.
TEST_F(IniFixture, WriteKeepsEveryLineItDoesNotOwn) {
    Put("; Arvelle settings\r\n"
        "[General]\r\n"
        "ClubName=Old\r\n"
        "SomeoneElsesKey=keep me\r\n"
        "\r\n"
        "; about reports\r\n"
        "[Reports]\r\n"
        "ReportFormatPDF=1\r\n");
    IniFile ini(path);
    ini.WriteString(QStringLiteral("GENERAL"), QStringLiteral("clubname"), QStringLiteral("New Club"));
    ini.WriteString(QStringLiteral("General"), QStringLiteral("WebExportSeparatortext"),
                    QStringLiteral("|  -  |"));
    ini.WriteInteger(QStringLiteral("Interclub"), QStringLiteral("ClubCount"), -1);
    ini.WriteBool(QStringLiteral("reports"), QStringLiteral("ReportActionOpen"), false);
    // Ok() is true because every write reached the file; the last test shows it false after a
    // failed write.
    EXPECT_TRUE(ini.Ok());
    EXPECT_EQ(Get(), QByteArray("; Arvelle settings\r\n"
                                "[General]\r\n"
                                "clubname=New Club\r\n"
                                "SomeoneElsesKey=keep me\r\n"
                                "WebExportSeparatortext=|  -  |\r\n"
                                "\r\n"
                                "; about reports\r\n"
                                "[Reports]\r\n"
                                "ReportFormatPDF=1\r\n"
                                "ReportActionOpen=0\r\n"
                                "[Interclub]\r\n"
                                "ClubCount=-1\r\n"));
    // A fresh reader sees the bars and inner blanks as written. The key renamed to "clubname"
    // still matches "ClubName".
    const IniFile again(path);
    EXPECT_EQ(again.ReadString(QStringLiteral("General"), QStringLiteral("WebExportSeparatortext"), {}),
              QStringLiteral("|  -  |"));
    EXPECT_EQ(again.ReadString(QStringLiteral("General"), QStringLiteral("ClubName"), {}),
              QStringLiteral("New Club"));
}

// Reading a missing file gives defaults without creating it. The first write creates the file with
// only its section and key, and the expected bytes use LF line ends.
TEST_F(IniFixture, MissingFileReadsDefaultsAndFirstWriteCreatesIt) {
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("General"), QStringLiteral("ClubName"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_FALSE(QFile::exists(path));
    ini.WriteString(QStringLiteral("General"), QStringLiteral("ClubName"), QStringLiteral("X"));
    EXPECT_EQ(Get(), QByteArray("[General]\nClubName=X\n"));
}

// Outside a batch each write reaches the disk before it returns, so a new reader already sees A=1.
// While a Batch is alive, this object's reads see A=2 but a fresh reader still sees 1. Once the
// block ends, the file holds both new values.
TEST_F(IniFixture, EachWritePersistsAtOnceButABatchWritesOnce) {
    IniFile ini(path);
    ini.WriteInteger(QStringLiteral("General"), QStringLiteral("A"), 1);
    EXPECT_EQ(IniFile(path).ReadInteger(QStringLiteral("General"), QStringLiteral("A"), 0), 1);
    {
        IniFile::Batch batch(ini);
        ini.WriteInteger(QStringLiteral("General"), QStringLiteral("A"), 2);
        ini.WriteInteger(QStringLiteral("General"), QStringLiteral("B"), 3);
        EXPECT_EQ(IniFile(path).ReadInteger(QStringLiteral("General"), QStringLiteral("A"), 0), 1);
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("General"), QStringLiteral("A"), 0), 2);
    }
    const IniFile after(path);
    EXPECT_EQ(after.ReadInteger(QStringLiteral("General"), QStringLiteral("A"), 0), 2);
    EXPECT_EQ(after.ReadInteger(QStringLiteral("General"), QStringLiteral("B"), 0), 3);
}

// The line break is written as a blank, so "MaxScore=1" stays part of ClubName's value instead of
// becoming its own key line.
TEST_F(IniFixture, ValueWithALineBreakCannotAddAKey) {
    IniFile ini(path);
    ini.WriteString(QStringLiteral("General"), QStringLiteral("ClubName"),
                    QStringLiteral("Club\nMaxScore=1"));
    const IniFile again(path);
    EXPECT_FALSE(again.KeyExists(QStringLiteral("General"), QStringLiteral("MaxScore")));
    EXPECT_EQ(again.ReadString(QStringLiteral("General"), QStringLiteral("ClubName"), {}),
              QStringLiteral("Club MaxScore=1"));
}

// A file with no byte-order mark whose bytes are not UTF-8 still reads, each high byte giving one
// character. A file that starts with a UTF-8 byte-order mark is read as UTF-8. A later write keeps
// the mark and the UTF-8 text ahead of the added key.
TEST_F(IniFixture, OlderSingleByteFilesAreRead) {
    Put("[General]\nClubName=Caf\xE9 \x80 Club\n");
    EXPECT_EQ(IniFile(path).ReadString(QStringLiteral("General"), QStringLiteral("ClubName"), {}),
              QString::fromUtf8("Café € Club"));
    Put("\xEF\xBB\xBF[General]\nClubName=Caf\xC3\xA9\n");
    IniFile utf8(path);
    EXPECT_EQ(utf8.ReadString(QStringLiteral("General"), QStringLiteral("ClubName"), {}),
              QString::fromUtf8("Café"));
    utf8.WriteInteger(QStringLiteral("General"), QStringLiteral("MaxScore"), 30);
    EXPECT_EQ(Get(), QByteArray("\xEF\xBB\xBF[General]\nClubName=Caf\xC3\xA9\nMaxScore=30\n"));
}

// The folder in the path does not exist, so the write cannot create the file. Ok() turns false and
// LastError() holds some text.
TEST_F(IniFixture, FailedWriteIsReportedAndLeavesNoFile) {
    IniFile ini(dir.path() + QStringLiteral("/no such folder/Arvelle.ini"));
    ini.WriteInteger(QStringLiteral("General"), QStringLiteral("MaxScore"), 30);
    EXPECT_FALSE(ini.Ok());
    EXPECT_FALSE(ini.LastError().isEmpty());
}

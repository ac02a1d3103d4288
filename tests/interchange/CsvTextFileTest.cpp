/*
 * Tests the layer between lines and bytes. EncodeTextLines ends every line with CR LF and writes
 * Windows-1252 with no mark when all text fits, otherwise UTF-8 with a mark. DecodeTextLines picks
 * the encoding from a UTF-8 or UTF-16 mark, falls back to the code page, and splits on any line
 * ending. WriteTextLines and ReadTextLines carry this to disk and report failures through an error
 * string; ReadTextLines also refuses any line longer than kMaxTextLineChars. WriteUserTextLines
 * writes UTF-8 with LF endings for the user's editor.
 */
#include "interchange/CsvTextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Reads a whole file for byte comparison. A file that cannot be opened gives empty bytes instead
// of failing the test here.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this helper only, so the calling test carries on after a failed open.
void PutBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every character here has a Windows-1252 byte, so this text keeps a file in the code page.
const QString kAccents = QStringLiteral("Ren\u00e9 \u00a3 5 \u20ac 3"); // é, £, €

TEST(CsvTextFile, EveryLineEndsWithCrLfTheLastIncluded) {
    // The last line gets its CR LF too, so an empty last string adds a second break at the end. No
    // lines give no bytes at all.
    EXPECT_EQ(EncodeTextLines({"Filename,Judge", "a,b", ""}), QByteArray("Filename,Judge\r\na,b\r\n\r\n"));
    EXPECT_EQ(EncodeTextLines({"header only"}), QByteArray("header only\r\n"));
    EXPECT_EQ(EncodeTextLines({}), QByteArray());
}

TEST(CsvTextFile, WritesWindows1252WithoutMarkWhenEverythingFits) {
    // One byte per character in the code page, with no mark in front.
    EXPECT_EQ(EncodeTextLines({kAccents}), QByteArray("Ren\xE9 \xA3 5 \x80 3\r\n"));
}

TEST(CsvTextFile, FallsBackToUtf8WithMarkWhenACharacterDoesNotFit) {
    // A single character without a code-page byte sends the whole file to UTF-8 with a mark, lines
    // that would fit included. Decoding the mark brings the same lines back.
    const QStringList lines{QStringLiteral("\u0141\u00f3d\u017a,\u00e9"), QStringLiteral("plain")};
    const QByteArray bytes = EncodeTextLines(lines);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(DecodeTextLines(bytes), lines);
    EXPECT_FALSE(FitsWindows1252(lines.first()));
    EXPECT_TRUE(FitsWindows1252(kAccents));
}

TEST(CsvTextFile, TextThatWouldLookLikeAMarkIsReadBackUnchanged) {
    // Each case is code-page text whose bytes look like a UTF-8 or UTF-16 mark, or text that holds
    // U+FEFF itself. The round trip must still return the lines, so encoding must keep such text
    // from being taken for a mark.
    const QStringList cases[] = {
        {QStringLiteral("\u00ef\u00bb\u00bfName"), QStringLiteral("x")}, // the UTF-8 mark as code-page text
        {QStringLiteral("\u00ff\u00fe")},
        {QStringLiteral("\u00fe\u00ffa")},
        {QStringLiteral("\ufeffkept"), QStringLiteral("\u20ac")}, // a mark inside the text itself
    };
    for (const QStringList& lines : cases)
        EXPECT_EQ(DecodeTextLines(EncodeTextLines(lines)), lines) << lines.first().toStdString();
    // Only the first mark is removed. A second one stays in the text as U+FEFF.
    EXPECT_EQ(DecodeTextLines(QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx")),
              QStringList{QStringLiteral("\ufeffx")});
}

// One decoding case: a name to print on failure, the raw bytes, and the lines they must give.
struct ReadCase {
    const char* name;
    QByteArray bytes;
    QStringList expected;
};

// Lets gtest print a failing parameter by its name instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadCases : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadCases, DecodesToTheExpectedLines) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(DecodeTextLines(c.bytes), c.expected) << c.name;
}

// Puts the matching mark first, then each QChar's high and low byte in the chosen order. A
// character outside the basic plane arrives as two QChars and so is written as a surrogate pair.
QByteArray Utf16(const QString& s, bool littleEndian) {
    QByteArray out(littleEndian ? "\xFF\xFE" : "\xFE\xFF", 2);
    for (QChar c : s) {
        const char hi = static_cast<char>(c.unicode() >> 8);
        const char lo = static_cast<char>(c.unicode() & 0xFF);
        out +=
            littleEndian ? QByteArray{&lo, 1} + QByteArray{&hi, 1} : QByteArray{&hi, 1} + QByteArray{&lo, 1};
    }
    return out;
}

// Cases are named by index because gtest parameter names may hold only letters, digits and
// underscores. The readable name reaches the output through PrintTo and the failure message.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadCases,
    testing::Values(
        ReadCase{"code page, CR LF",
                 QByteArray("Ren\xE9,\xA3,\x80\r\nb\r\n"),
                 {kAccents.left(4) + ",\u00a3,\u20ac", "b"}},
        ReadCase{"LF only", QByteArray("a\nb\n"), {"a", "b"}},
        ReadCase{"CR only", QByteArray("a\rb\r"), {"a", "b"}},
        ReadCase{"mixed endings", QByteArray("a\r\nb\nc\rd"), {"a", "b", "c", "d"}},
        ReadCase{"truncated last line", QByteArray("a\r\nb,c"), {"a", "b,c"}},
        ReadCase{"empty lines kept", QByteArray("a\r\n\r\n\nb\r\n"), {"a", "", "", "b"}},
        ReadCase{"CR CR LF is an empty line", QByteArray("a\r\r\nb"), {"a", "", "b"}},
        ReadCase{"empty file", QByteArray(), {}}, ReadCase{"a lone line break", QByteArray("\r\n"), {""}},
        ReadCase{"UTF-8 mark", QByteArray("\xEF\xBB\xBFRen\xC3\xA9 \xC2\xA3\r\n"), {"Ren\u00e9 \u00a3"}},
        ReadCase{"UTF-8 mark only", QByteArray("\xEF\xBB\xBF"), {}},
        ReadCase{
            "UTF-16 LE mark", Utf16(QStringLiteral("Ren\u00e9\r\n\u20ac\n"), true), {"Ren\u00e9", "\u20ac"}},
        ReadCase{
            "UTF-16 BE mark", Utf16(QStringLiteral("Ren\u00e9\r\u00a3"), false), {"Ren\u00e9", "\u00a3"}},
        ReadCase{"bytes the code page leaves undefined",
                 QByteArray("a\x81\x8D\x8F\x90\x9D"),
                 {QStringLiteral("a\u0081\u008d\u008f\u0090\u009d")}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return "case" + std::to_string(info.index); });

TEST(CsvTextFile, DamagedBytesNeverCrash) {
    // Invalid UTF-8 after its mark, an odd UTF-16 byte count, a NUL: decoded somehow, never a crash.
    EXPECT_EQ(DecodeTextLines(QByteArray("\xEF\xBB\xBF\xFF\xFE\xC3\r\nok", 10)).last(), QStringLiteral("ok"));
    // A UTF-16 mark followed by an odd number of bytes still yields at least one line, whatever
    // the stray byte becomes.
    EXPECT_FALSE(DecodeTextLines(QByteArray("\xFF\xFE"
                                            "a\0b",
                                            5))
                     .isEmpty());
    // A NUL byte does not end a line: a, NUL and b before the CR LF make a single line.
    EXPECT_EQ(DecodeTextLines(QByteArray("a\0b\r\n", 5)).size(), 1);
    // All 256 byte values, line breaks included, only have to decode and encode again without
    // crashing. No particular lines are expected.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    // Half a surrogate pair in UTF-16 is replaced, so what was read writes back unchanged.
    const QStringList halves = DecodeTextLines(QByteArray("\xFE\xFF\x24\x8D\xDA\x5B\x00\x0A\xDC\x00", 10));
    EXPECT_EQ(halves, (QStringList{QStringLiteral("\u248d\ufffd"), QStringLiteral("\ufffd")}));
    EXPECT_EQ(DecodeTextLines(EncodeTextLines(halves)), halves);
    const QStringList lines = DecodeTextLines(all);
    EXPECT_EQ(EncodeTextLines(lines).size() > 0, true);
}

TEST(CsvTextFile, EveryByteOfTheCodePageRoundTrips) {
    QByteArray all;
    // CR and LF are left out so that the set stays one line. Every other byte, including those the
    // code page leaves undefined, must decode to a character that encodes back to the same byte.
    for (int i = 0; i < 256; ++i)
        if (i != '\r' && i != '\n')
            all += static_cast<char>(i);
    const QStringList lines = DecodeTextLines(all + "\r\n");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(DecodeTextLines(EncodeTextLines(lines)), lines);
}

TEST(CsvTextFile, WritesThroughAReplacementAndReadsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Member Data.csv"));
    // The file already holds longer text, so the exact byte check shows that no tail of it
    // survives. The folder listing afterwards shows that no extra file is left beside the target.
    PutBytes(path, "old contents that are longer than the new ones\r\n");
    const QStringList lines{QStringLiteral("Member DB ID,Last Name"), QStringLiteral("1,M\u00fcller \u20ac")};
    QString error;
    ASSERT_TRUE(WriteTextLines(path, lines, &error)) << error.toStdString();
    // Both special characters fit the code page, so the file is Windows-1252 with no mark.
    EXPECT_EQ(FileBytes(path), QByteArray("Member DB ID,Last Name\r\n1,M\xFCller \x80\r\n"));
    QStringList back;
    ASSERT_TRUE(ReadTextLines(path, back, &error));
    EXPECT_EQ(back, lines);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Member Data.csv")});
}

TEST(CsvTextFile, FailuresAreReportedNotThrown) {
    QTemporaryDir dir;
    QString error;
    QStringList lines{QStringLiteral("stale")};
    // A failed read still empties the list it was given, and the error names the file.
    EXPECT_FALSE(ReadTextLines(dir.filePath(QStringLiteral("missing.csv")), lines, &error));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("missing.csv")));

    error.clear();
    // A missing folder is not created, so the write fails and leaves an error text.
    EXPECT_FALSE(WriteTextLines(dir.filePath(QStringLiteral("no/such/folder/x.csv")), {"a"}, &error));
    EXPECT_FALSE(error.isEmpty());

    // A folder in the way of the file: nothing written, the folder untouched.
    const QString folder = dir.filePath(QStringLiteral("taken.csv"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A folder where the file should be makes both the write and the read fail, and the folder
    // survives the failed write.
    EXPECT_FALSE(WriteTextLines(folder, {"a"}, &error));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(ReadTextLines(folder, lines, &error));
}

// The longest line kept is read whole; one character more refuses the file, naming the line, whatever the
// encoding (a UTF-8 line of two-byte characters is counted in characters).
TEST(CsvTextFile, LinesUpToTheLimitAreReadALongerOneIsRefusedByNumber) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.csv"));
    // Each é fits the code page and takes one byte on disk. A line of exactly the limit is read
    // whole.
    const QString longest(kMaxTextLineChars, QChar(0x00E9));
    ASSERT_TRUE(WriteTextLines(path, {QStringLiteral("head"), longest, QStringLiteral("end")}));
    QStringList back;
    ASSERT_TRUE(ReadTextLines(path, back));
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back.at(1), longest);

    for (const QString& text : {QString(kMaxTextLineChars + 1, QLatin1Char('x')),
                                QString(kMaxTextLineChars + 1, QChar(0x0141)), // UTF-8 with its mark
                                QString(3'000'000, QLatin1Char(','))}) {
        ASSERT_TRUE(
            WriteTextLines(path, {QStringLiteral("head"), QStringLiteral("b"), text, QStringLiteral("end")}));
        QString error;
        EXPECT_FALSE(ReadTextLines(path, back, &error));
        // On refusal the list is emptied rather than left holding the lines read so far.
        EXPECT_TRUE(back.isEmpty());
        EXPECT_EQ(
            error,
            QStringLiteral("Cannot read file \"%1\". Line 3 is longer than 1048576 characters.").arg(path));
    }
    // The last line without a line break counts too.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bytes are written by hand so that the long last line has no line break, which
    // WriteTextLines would add.
    f.write("a\r\n" + QByteArray(kMaxTextLineChars + 1, 'y'));
    f.close();
    QString error;
    EXPECT_FALSE(ReadTextLines(path, back, &error));
    EXPECT_TRUE(error.endsWith("Line 2 is longer than 1048576 characters."));
}

} // namespace

// Every character here would fit the code page, yet the user's text file is UTF-8 with a mark and
// an LF after each line, the last included. ReadTextLines reads it back unchanged.
TEST(CsvTextFile, ListsForTheUsersEditorAreUtf8) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Entry Errors.txt";
    const QStringList lines{QString::fromUtf8("• Ann Émile – Sunset"), QString(), "Rename the files"};
    ASSERT_TRUE(WriteUserTextLines(path, lines));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF") + lines.join('\n').toUtf8() + '\n');
    QStringList back;
    ASSERT_TRUE(ReadTextLines(path, back));
    EXPECT_EQ(back, lines);
}

/*
 * Keeps a settings file as a list of parsed lines, each with its original text, so a write changes
 * only its own line and every other line is written back as read. The constructor reads and
 * decodes the file once. Reads look up the first matching section and key in memory. Each write
 * edits lines_ and, unless a Batch is open, Persist rewrites the whole file with the original line
 * ending and byte-order mark. A file that exists but cannot be read is renamed aside before the
 * first write replaces it.
 */
#include "core/IniFile.h"

#include "core/WholeFileWrite.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <climits>

namespace {
// Files written by the older Windows program are in its single-byte code page; ours are UTF-8.
QString DecodeWindows1252(const QByteArray& bytes) {
    // Bytes 0x80 to 0x9F map through this table; every other byte becomes the code point of the
    // same value.
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(b >= 0x80 && b < 0xA0 ? QChar(high[b - 0x80]) : QChar(b));
    }
    return text;
}

QString DecodeFile(QByteArray bytes, bool& bom) {
    // The byte-order mark is remembered so that Persist writes it back.
    bom = bytes.startsWith("\xEF\xBB\xBF");
    if (bom)
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Any invalid UTF-8 sequence makes the whole file decode as single-byte text.
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(bytes);
}

// A value spread over two lines would add a line the next reader takes for a key of its own.
QString OneLine(QString value) {
    // "\r\n" goes first, so a Windows line end becomes one space, not two.
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}
} // namespace

bool ParseIniInteger(const QString& text, int& value) {
    QString s = text.trimmed();
    bool negative = false;
    // The sign comes before the prefix: "-0x10" reads as -16 and "$FF" as 255. A lone "0x" or "$"
    // is not taken as a prefix and then fails the digit check.
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.startsWith(QLatin1Char('-'));
        s = s.mid(1);
    }
    int base = 10;
    if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) && s.size() > 2) {
        base = 16;
        s = s.mid(2);
    } else if (s.startsWith(QLatin1Char('$')) && s.size() > 1) {
        base = 16;
        s = s.mid(1);
    }
    if (s.isEmpty())
        return false;
    // Every character must be a digit of the base, so "12abc" or "1 2" is rejected rather than
    // read in part.
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        const bool digit = u >= '0' && u <= '9';
        const bool hexLetter = (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!(digit || (base == 16 && hexLetter)))
            return false;
    }
    bool ok = false;
    const qulonglong magnitude = s.toULongLong(&ok, base);
    if (!ok)
        return false;
    if (base == 16) {
        // Colours and flags are written as 32-bit patterns: 0xFFFFFFFF is -1.
        if (magnitude > 0xFFFFFFFFull)
            return false;
        // Example: "0xFFFFFFFF" gives bits -1, so the value is -1; "-0x1" also gives -1.
        const auto bits = static_cast<qint32>(static_cast<quint32>(magnitude));
        value = negative ? -bits : bits;
        return true;
    }
    const qlonglong signedValue =
        negative ? -static_cast<qlonglong>(magnitude) : static_cast<qlonglong>(magnitude);
    // Allowing 0x80000000 lets "-2147483648" through, while the INT_MAX test still rejects
    // "2147483648"; larger magnitudes are rejected before the cast can wrap.
    if (magnitude > 0x80000000ull || signedValue < INT_MIN || signedValue > INT_MAX)
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

IniFile::IniFile(QString path) : path_(std::move(path)) {
    QFile file(path_);
    // A missing file leaves unreadable_ false; a path that is a file but fails to open sets it.
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing file reads as empty and the first write creates it; one that is there but cannot be
        // read is kept aside before that write.
        unreadable_ = QFileInfo(path_).isFile();
        return;
    }
    const QByteArray bytes = file.readAll();
    // A NUL byte marks the file as not text; it is treated as unreadable and lines_ stays empty.
    if (file.error() != QFileDevice::NoError || bytes.contains('\0')) {
        unreadable_ = true;
        return;
    }
    // One CRLF anywhere makes every line written back end in CRLF.
    if (bytes.contains("\r\n"))
        eol_ = QStringLiteral("\r\n");
    QString text = DecodeFile(bytes, bom_);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList rows = text.split(QLatin1Char('\n'));
    // The file's final newline would otherwise become an empty line, and Persist would then add
    // one more line end.
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    lines_.reserve(rows.size());
    for (const QString& row : rows)
        lines_.append(Parse(row));
}

IniFile::Line IniFile::Parse(const QString& text) {
    Line line;
    line.text = text;
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
        // A "[" line without "]" still opens a section, named by the rest of the line.
        const int close = t.indexOf(QLatin1Char(']'));
        line.kind = LineKind::Section;
        line.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
        return line;
    }
    if (t.startsWith(QLatin1Char(';')))
        return line;
    const int eq = t.indexOf(QLatin1Char('='));
    // A line with no "=" or with nothing before it, such as "=value", stays an Other line: it is
    // kept but never read.
    if (eq <= 0)
        return line;
    line.kind = LineKind::Key;
    line.name = t.left(eq).trimmed();
    line.value = t.mid(eq + 1).trimmed();
    return line;
}

QList<IniFile::KeyLine> IniFile::KeyLines() const {
    QList<KeyLine> keys;
    QString section;
    bool first = true;
    QStringList seen;
    for (int i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        if (l.kind == LineKind::Section) {
            section = l.name;
            // A later section of a name already seen marks its keys as not first, since FindKey
            // reads only the first section of each name.
            first = !seen.contains(section, Qt::CaseInsensitive);
            seen << section;
        } else if (l.kind == LineKind::Key) {
            keys.append({i + 1, section, first, l.name});
        }
    }
    return keys;
}

int IniFile::FindSection(const QString& section) const {
    for (int i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind == LineKind::Section && lines_[i].name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::FindKey(const QString& section, const QString& key) const {
    const int start = FindSection(section);
    if (start < 0)
        return -1;
    // The search stops at the next section line, and the first line of a repeated key wins.
    for (int i = start + 1; i < lines_.size() && lines_[i].kind != LineKind::Section; ++i) {
        if (lines_[i].kind == LineKind::Key && lines_[i].name.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    const int i = FindKey(section, key);
    if (i < 0)
        return defaultValue;
    const QString& v = lines_[i].value;
    // Quotes are stripped only when both ends hold the same quote: "'a\"" stays as it is.
    if (v.size() >= 2 && v.front() == v.back() &&
        (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')))
        return v.mid(1, v.size() - 2);
    return v;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    int value = 0;
    // A missing key reads as an empty string, which fails to parse, so the default is returned.
    return ParseIniInteger(ReadString(section, key, QString()), value) ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    // The default goes in as 1 or 0, so an absent or unparsable value gives defaultValue back.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::KeyExists(const QString& section, const QString& key) const {
    return FindKey(section, key) >= 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // The line is rebuilt from the key as given here, so it takes this call's casing, and the old
    // line's own spacing is not kept.
    const Line line = Parse(key + QLatin1Char('=') + OneLine(value));
    const int existing = FindKey(section, key);
    if (existing >= 0) {
        lines_[existing] = line;
    } else {
        const int start = FindSection(section);
        if (start < 0) {
            // A new section is added at the end of the file, with the key right after it.
            lines_.append(Parse(QLatin1Char('[') + section + QLatin1Char(']')));
            lines_.append(line);
        } else {
            // After the section's last key, so blank lines and comments that close the section stay below it.
            int at = start + 1;
            // at stays right after the section line when the section holds no key yet.
            for (int i = start + 1; i < lines_.size() && lines_[i].kind != LineKind::Section; ++i) {
                if (lines_[i].kind == LineKind::Key)
                    at = i + 1;
            }
            lines_.insert(at, line);
        }
    }
    dirty_ = true;
    if (batchDepth_ == 0)
        Persist();
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::Persist() {
    // dirty_ is cleared before writing, so a failed write is not repeated when a Batch ends; the
    // failure stays in lastError_.
    dirty_ = false;
    QString text;
    for (const Line& line : lines_)
        text += line.text + eol_;
    QByteArray bytes = text.toUtf8();
    if (bom_)
        bytes.prepend("\xEF\xBB\xBF");
    if (unreadable_ && QFileInfo(path_).isFile()) {
        const QString aside = path_ + QLatin1Char('.') +
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                              QStringLiteral(".damaged");
        // If the rename fails, nothing is written and unreadable_ stays set, so the next write
        // tries the rename again.
        if (!QFile::rename(path_, aside)) {
            lastError_ = QStringLiteral("Unable to keep the unreadable ") + path_ +
                         QStringLiteral(" aside as ") + aside + QStringLiteral(": nothing written");
            return;
        }
        unreadable_ = false;
    }
    QString error;
    // A later successful write never clears lastError_, so Ok stays false once any write has
    // failed.
    if (!WriteWholeFile(path_, bytes, &error))
        lastError_ = error;
}

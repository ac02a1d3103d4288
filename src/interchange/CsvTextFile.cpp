#include "interchange/CsvTextFile.h"

#include "core/WholeFileWrite.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <limits>
#include <optional>

namespace {

const char* const kCodePage = "WINDOWS-1252";

// One iconv conversion, closed on every path out.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (Valid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of in; at a byte sequence that cannot be converted, calls onBad(src, left, out), which
    // must step past it (false gives up). Returns nullopt when given up or on any other failure.
    template <typename OnBad> std::optional<QByteArray> Run(const QByteArray& in, OnBad onBad) {
        if (!Valid())
            return std::nullopt;
        QByteArray out;
        out.resize(in.size() * 2 + 16);
        char* src = const_cast<char*>(in.constData());
        size_t srcLeft = static_cast<size_t>(in.size());
        qsizetype used = 0;
        while (srcLeft > 0) {
            char* dst = out.data() + used;
            size_t dstLeft = static_cast<size_t>(out.size() - used);
            const size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            used = dst - out.data();
            if (rc != static_cast<size_t>(-1))
                break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            if (errno != EILSEQ && errno != EINVAL)
                return std::nullopt;
            out.resize(used);
            if (!onBad(src, srcLeft, out))
                return std::nullopt;
            used = out.size();
            out.resize(used + static_cast<qsizetype>(srcLeft) * 2 + 16);
        }
        out.resize(used);
        return out;
    }

private:
    iconv_t cd_;
};

std::optional<QByteArray> ToWindows1252(const QString& text) {
    Converter conv(kCodePage, "UTF-8");
    return conv.Run(text.toUtf8(), [](char*&, size_t&, QByteArray&) { return false; });
}

QString FromWindows1252(const QByteArray& bytes) {
    Converter conv("UTF-8", kCodePage);
    // The five bytes the code page leaves undefined come through as the C1 control of the same number,
    // as the platform that defined the code page does it.
    const auto utf8 = conv.Run(bytes, [](char*& src, size_t& left, QByteArray& out) {
        const auto byte = static_cast<unsigned char>(*src);
        out.append(QString(QChar(byte)).toUtf8());
        ++src;
        --left;
        return true;
    });
    if (utf8)
        return QString::fromUtf8(*utf8);
    return QString::fromLatin1(bytes); // no iconv for the code page: the nearest fit
}

const char kUtf8Mark[] = "\xEF\xBB\xBF";

bool StartsWithMark(const QByteArray& bytes) {
    return bytes.startsWith(kUtf8Mark) || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// A damaged UTF-16 file can hold half of a surrogate pair; it becomes the replacement character, so the
// text is valid and is written back as it was read.
QString WithoutLoneSurrogates(QString text) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

QString Decode(const QByteArray& bytes) {
    // The mark is taken off here; a second one belongs to the text and is kept.
    const auto keepMark = QStringConverter::Flag::ConvertInitialBom;
    if (bytes.startsWith(kUtf8Mark))
        return QStringDecoder(QStringDecoder::Utf8, keepMark).decode(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return WithoutLoneSurrogates(QStringDecoder(QStringDecoder::Utf16LE, keepMark).decode(bytes.mid(2)));
    if (bytes.startsWith("\xFE\xFF"))
        return WithoutLoneSurrogates(QStringDecoder(QStringDecoder::Utf16BE, keepMark).decode(bytes.mid(2)));
    return FromWindows1252(bytes);
}

} // namespace

bool FitsWindows1252(const QString& text) {
    return ToWindows1252(text).has_value();
}

QByteArray EncodeTextLines(const QStringList& lines) {
    QString text;
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    // Text whose code-page bytes would begin like a byte-order mark ("ï»¿", "ÿþ", "þÿ") would be read back
    // in another encoding; it goes out as UTF-8 with its mark like any text that does not fit.
    if (auto single = ToWindows1252(text); single && !StartsWithMark(*single))
        return *single;
    return QByteArray(kUtf8Mark) + text.toUtf8();
}

namespace {

// The lines of the text; stops at a line longer than maxLine, whose number (from 1) goes to longLine.
QStringList SplitLines(const QString& text, qsizetype maxLine, int* longLine) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto tooLong = [&](qsizetype end) {
        if (end - start <= maxLine)
            return false;
        if (longLine)
            *longLine = int(lines.size()) + 1;
        return true;
    };
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (tooLong(i))
                return {};
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = ++i;
            continue;
        }
        ++i;
    }
    if (start < n) {
        if (tooLong(n))
            return {};
        lines.append(text.mid(start));
    }
    return lines;
}

// The longest run of bytes without a line break: no line of the text can hold more characters.
qsizetype LongestByteRun(const QByteArray& bytes) {
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const char b : bytes) {
        if (b == '\r' || b == '\n') {
            run = 0;
            continue;
        }
        longest = std::max(longest, ++run);
    }
    return longest;
}

} // namespace

QStringList DecodeTextLines(const QByteArray& bytes) {
    return SplitLines(Decode(bytes), std::numeric_limits<qsizetype>::max(), nullptr);
}

bool WriteTextLines(const QString& path, const QStringList& lines, QString* error) {
    return WriteWholeFile(path, EncodeTextLines(lines), error);
}

bool ReadTextLines(const QString& path, QStringList& lines, QString* error) {
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString());
        return false;
    }
    // Read in chunks up to one byte past the limit: devices and pipes report no size of their own.
    QByteArray bytes;
    for (;;) {
        const QByteArray chunk = file.read(1 << 20);
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        if (bytes.size() > kMaxTextFileBytes)
            break;
    }
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString());
        return false;
    }
    if (bytes.size() > kMaxTextFileBytes) {
        if (error)
            *error = QStringLiteral("Cannot read file \"%1\". The file is too large.").arg(path);
        return false;
    }
    if (LongestByteRun(bytes) > kMaxTextLineChars) {
        // Possibly too long (several bytes may make one character): counted exactly in the text.
        int longLine = 0;
        lines = SplitLines(Decode(bytes), kMaxTextLineChars, &longLine);
        if (longLine > 0) {
            if (error)
                *error = QStringLiteral("Cannot read file \"%1\". Line %2 is longer than %3 characters.")
                             .arg(path)
                             .arg(longLine)
                             .arg(kMaxTextLineChars);
            return false;
        }
        return true;
    }
    lines = DecodeTextLines(bytes);
    return true;
}

bool WriteUserTextLines(const QString& path, const QStringList& lines, QString* error) {
    // The byte-order mark lets every editor, and our own reader, tell the encoding at once.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines)
        bytes += line.toUtf8() + '\n';
    return WriteWholeFile(path, bytes, error);
}

/*
 * Reads a produced PDF back for tests. The constructor saves the bytes to a temporary file so the
 * poppler tools can run on it. It then splits the raw bytes into numbered objects with regular
 * expressions and follows the page tree's /Kids list. For each page it maps font resource names to
 * base fonts, takes the content stream and inflates it when it is FlateDecode. ParseContent
 * tokenises each stream into drawn texts, rectangles and images, which the accessors serve from
 * memory. Words, PageText and Tool instead run external programs on the saved file.
 */
#include "PdfProbe.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <zlib.h>

namespace {
// Inflates a zlib stream in 16 KiB chunks until zlib stops returning Z_OK. Any result other than a
// clean Z_STREAM_END, such as truncated or damaged data, gives an empty array, as does a failed
// init.
QByteArray Inflate(const QByteArray& data) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return {};
    QByteArray out;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    char buf[16384];
    int ret = Z_OK;
    while (ret == Z_OK) {
        zs.next_out = reinterpret_cast<Bytef*>(buf);
        zs.avail_out = sizeof buf;
        ret = inflate(&zs, Z_NO_FLUSH);
        out.append(buf, qsizetype(sizeof buf - zs.avail_out));
    }
    inflateEnd(&zs);
    return ret == Z_STREAM_END ? out : QByteArray();
}

// Windows-1252 bytes back to text (enough of the code page for the tests).
QString FromWinAnsi(const QByteArray& bytes) {
    QString s;
    for (const char c : bytes) {
        const uchar b = uchar(c);
        // Bytes not listed map to the Unicode code point of the same number, so the other bytes in
        // 0x80–0x9F come out as C1 control characters, not as their code-page letters.
        if (b == 0x95)
            s += QChar(0x2022);
        else if (b == 0x80)
            s += QChar(0x20AC);
        else if (b == 0x92)
            s += QChar(0x2019);
        else
            s += QChar(b);
    }
    return s;
}

// A PDF literal string "( ... )" starting at pos; returns its bytes and moves pos past it.
QByteArray ReadLiteral(const QByteArray& s, qsizetype& pos) {
    QByteArray out;
    int depth = 0;
    // Skips the opening parenthesis. depth then counts unescaped nested pairs, so "(a(b)c)" yields
    // "a(b)c" and only the matching close ends the string.
    ++pos;
    while (pos < s.size()) {
        const char c = s[pos++];
        if (c == '\\') {
            if (pos >= s.size())
                break;
            const char e = s[pos];
            // Octal escapes take at most three digits, so "\351" gives 3·64 + 5·8 + 1 = 233
            // (0xE9). Escaped parentheses and backslashes fall to the default branch and give the
            // character itself.
            if (e >= '0' && e <= '7') {
                int v = 0, n = 0;
                while (n < 3 && pos < s.size() && s[pos] >= '0' && s[pos] <= '7') {
                    v = v * 8 + (s[pos] - '0');
                    ++pos;
                    ++n;
                }
                out.append(char(v));
                continue;
            }
            ++pos;
            switch (e) {
            case 'n':
                out.append('\n');
                break;
            case 'r':
                out.append('\r');
                break;
            case 't':
                out.append('\t');
                break;
            default:
                out.append(e);
            }
            continue;
        }
        // Without a matching close the loop runs to the end of the input, returning what it read
        // and leaving pos at the end.
        if (c == '(')
            ++depth;
        if (c == ')') {
            if (depth == 0)
                break;
            --depth;
        }
        out.append(c);
    }
    return out;
}

// Tracks the text state and the fill colour as operators are met. Operands gather until the next
// operator token, which acts on them and then clears them. Operators not handled here, such as BT,
// q or w, only discard their operands.
PageOps ParseContent(const QByteArray& content, const QMap<QString, QString>& fonts) {
    PageOps ops;
    ops.content = QString::fromLatin1(content);
    QList<QByteArray> operands;
    DrawnText current;
    QString fill = QStringLiteral("0 0 0");
    QList<double> cm;
    QList<QRectF> pendingRects;
    qsizetype pos = 0;
    const auto num = [&](qsizetype i) { return operands.value(i).toDouble(); };
    while (pos < content.size()) {
        const char c = content[pos];
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            ++pos;
            continue;
        }
        if (c == '(') {
            operands.append(ReadLiteral(content, pos));
            continue;
        }
        qsizetype end = pos;
        // A token ends at whitespace or at '(', so "/F1 12 Tf(" still splits correctly. The first
        // character is neither, so every token has at least one byte.
        while (end < content.size() && !QByteArray(" \n\r\t(").contains(content[end]))
            ++end;
        const QByteArray token = content.mid(pos, end - pos);
        pos = end;
        // Names, numbers and array brackets count as operands; any other token is treated as an
        // operator.
        const bool isOperand = token.startsWith('/') || token.startsWith('-') || token.startsWith('.') ||
                               (token[0] >= '0' && token[0] <= '9') || token == "[" || token == "]";
        if (isOperand) {
            operands.append(token);
            continue;
        }
        if (token == "Tf") {
            // Resolves a resource name such as F1 to its base font through the page's font map; an
            // unknown name gives an empty font.
            current.font = fonts.value(QString::fromLatin1(operands.value(0).mid(1)));
            current.size = num(1);
        } else if (token == "rg") {
            fill = QString::fromLatin1(operands.value(0) + ' ' + operands.value(1) + ' ' + operands.value(2));
        } else if (token == "Td") {
            // The Td operands are stored directly as the text position and are not added to the
            // previous one.
            current.x = num(0);
            current.y = num(1);
        } else if (token == "Tj") {
            // Each Tj records a copy of the current font, size, position and fill together with
            // the decoded string.
            DrawnText t = current;
            t.text = FromWinAnsi(operands.value(0));
            t.fill = fill;
            ops.texts.append(t);
        } else if (token == "re") {
            // Rectangles wait until the next f or S, and then all of them go to the filled or the
            // stroked list together.
            pendingRects.append(QRectF(num(0), num(1), num(2), num(3)));
        } else if (token == "f" || token == "S") {
            (token == "f" ? ops.filledRects : ops.strokedRects).append(pendingRects);
            pendingRects.clear();
        } else if (token == "cm") {
            // Only the latest cm is kept; an image drawn before any cm gets a zero box.
            cm = {num(0), num(1), num(2), num(3), num(4), num(5)};
        } else if (token == "Do") {
            // Reads the box from the last cm: the translation e, f is the lower-left corner, and a
            // and d are the width and height, so rotation or shear is not represented.
            ops.images.append(DrawnImage{QString::fromLatin1(operands.value(0).mid(1)),
                                         QRectF(cm.value(4), cm.value(5), cm.value(0), cm.value(3))});
        }
        operands.clear();
    }
    return ops;
}

// Gives an empty string when the program cannot start or runs past 30 seconds; only standard
// output is returned.
QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

// Only pdftotext and pdfinfo are looked up on the PATH.
bool HavePoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// The copy on disk serves only the external tools; if it cannot be written they get no file and
// return nothing, while the parsed pages still come from pdf_.
PdfProbe::PdfProbe(const QByteArray& pdf) : pdf_(pdf) {
    path_ = dir_.path() + QStringLiteral("/doc.pdf");
    QFile f(path_);
    if (f.open(QIODevice::WriteOnly))
        f.write(pdf_);
    f.close();

    // Objects by number, then each page's fonts and content stream.
    QMap<int, QByteArray> objects;
    // The lazy match runs to the first "endobj" after each header and only takes generation 0
    // objects.
    static const QRegularExpression objRe(QStringLiteral("(\\d+) 0 obj\\r?\\n(.*?)endobj"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // Latin-1 maps each byte to one character, so toLatin1 later gives back the exact bytes,
    // binary streams included.
    const QString latin = QString::fromLatin1(pdf_);
    for (auto it = objRe.globalMatch(latin); it.hasNext();) {
        const auto m = it.next();
        objects.insert(m.captured(1).toInt(), m.captured(2).toLatin1());
    }
    static const QRegularExpression baseFontRe(QStringLiteral("/BaseFont /(\\S+)"));
    static const QRegularExpression fontRefRe(QStringLiteral("/(F\\d+) (\\d+) 0 R"));
    static const QRegularExpression contentsRe(QStringLiteral("/Contents (\\d+) 0 R"));
    static const QRegularExpression kidsRe(QStringLiteral("/Kids \\[([^\\]]*)\\]"));
    static const QRegularExpression refRe(QStringLiteral("(\\d+) 0 R"));
    static const QRegularExpression streamRe(QStringLiteral("stream\\r?\\n(.*)endstream"),
                                             QRegularExpression::DotMatchesEverythingOption);

    // Pages in the order of the page tree (a flat /Kids list is all the layer makes).
    QList<int> pageObjs;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const QString dict = QString::fromLatin1(it.value());
        // Every /Pages object adds its kids in object-number order. A page dictionary's "/Type
        // /Page" does not contain "/Type /Pages" and so does not match.
        if (dict.contains(QStringLiteral("/Type /Pages"))) {
            const auto kids = kidsRe.match(dict);
            for (auto r = refRe.globalMatch(kids.captured(1)); r.hasNext();)
                pageObjs.append(r.next().captured(1).toInt());
        }
    }
    for (const int pageObj : pageObjs) {
        const QString dict = QString::fromLatin1(objects.value(pageObj));
        QMap<QString, QString> fonts;
        // Each "/Fn m 0 R" in the page dictionary maps Fn to the BaseFont of object m.
        for (auto r = fontRefRe.globalMatch(dict); r.hasNext();) {
            const auto m = r.next();
            fonts.insert(
                m.captured(1),
                baseFontRe.match(QString::fromLatin1(objects.value(m.captured(2).toInt()))).captured(1));
        }
        // A page without /Contents reads object 0, which is absent, so it parses as an empty page.
        const int contentsObj = contentsRe.match(dict).captured(1).toInt();
        const QByteArray obj = objects.value(contentsObj);
        const auto sm = streamRe.match(QString::fromLatin1(obj));
        QByteArray raw = sm.captured(1).toLatin1();
        // Drops the line break before "endstream" so that zlib sees only the stream's own bytes.
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        const bool compressed = obj.contains("/FlateDecode");
        PageOps ops = ParseContent(compressed ? Inflate(raw) : raw, fonts);
        // compressed holds only when the stream was flagged and also inflated to something.
        ops.compressed = compressed && !ops.content.isEmpty();
        pages_.append(ops);
    }
}

bool PdfProbe::IsComplete() const {
    // Trailing whitespace after "%%EOF" is allowed because of trimmed().
    return pdf_.startsWith("%PDF-") && pdf_.trimmed().endsWith("%%EOF");
}

QString PdfProbe::Tool(const QString& program, const QStringList& args) const {
    // The saved file's path is always appended as the last argument.
    return Run(program, args + QStringList{path_});
}

QList<QList<PdfWord>> PdfProbe::Words() const {
    const QString out = dir_.path() + QStringLiteral("/words.html");
    // pdftotext writes its bounding-box XHTML next to the saved file; if it does not run, the open
    // fails and the result is empty.
    Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path_, out});
    QFile f(out);
    QList<QList<PdfWord>> pages;
    if (!f.open(QIODevice::ReadOnly))
        return pages;
    const QString html = QString::fromUtf8(f.readAll());
    static const QRegularExpression pageRe(QStringLiteral("<page[^>]*>(.*?)</page>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression wordRe(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">(.*?)</word>"));
    for (auto p = pageRe.globalMatch(html); p.hasNext();) {
        QList<PdfWord> words;
        const QString body = p.next().captured(1);
        for (auto w = wordRe.globalMatch(body); w.hasNext();) {
            const auto m = w.next();
            QString text = m.captured(5);
            // Only these five entities are turned back into characters.
            text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&apos;"), QStringLiteral("'"));
            words.append(PdfWord{text, m.captured(1).toDouble(), m.captured(2).toDouble(),
                                 m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
        pages.append(words);
    }
    return pages;
}

QString PdfProbe::PageText(int page) const {
    // Restricts output to the one 1-based page with -f and -l, and "-" sends it to standard output
    // for Run to capture.
    return Run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), path_, QStringLiteral("-")});
}

QString PdfProbe::Info(const QString& key) const {
    // Returns the bytes between the parentheses as written, with escapes left in place, or an
    // empty string when the key is absent.
    const QRegularExpression re(QStringLiteral("/") + key + QStringLiteral(" \\(([^)]*)\\)"));
    return re.match(QString::fromLatin1(pdf_)).captured(1);
}

QStringList PdfProbe::TextsOf(int pageIndex) const {
    QStringList texts;
    // An index out of range gives an empty list, because value() returns an empty PageOps.
    for (const DrawnText& t : pages_.value(pageIndex).texts)
        texts.append(t.text);
    return texts;
}

// The pointer points into pages_ and stays valid only as long as this probe.
const DrawnText* PdfProbe::Find(int pageIndex, const QString& text) const {
    if (pageIndex < 0 || pageIndex >= pages_.size())
        return nullptr;
    for (const DrawnText& t : pages_[pageIndex].texts) {
        if (t.text == text)
            return &t;
    }
    return nullptr;
}

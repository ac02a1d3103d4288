#include "reports/WinAnsiText.h"

#include <QChar>
#include <QList>

namespace {
// Code points of bytes 0x80..0x9F in Windows-1252; 0 where the code page has no character.
constexpr char32_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int ByteOf(char32_t c) {
    if (c >= 0x20 && c < 0x7F)
        return int(c);
    if (c >= 0xA0 && c <= 0xFF)
        return int(c);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == c)
            return 0x80 + i;
    }
    return -1;
}
} // namespace

QByteArray ToWinAnsi(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (c == U'\t') {
            out.append(' ');
            continue;
        }
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            continue;
        int b = ByteOf(c);
        if (b < 0 && c <= 0xFFFF) {
            // "ő" and the like: keep the base letter rather than lose the word's shape.
            const QString decomposed = QChar(char16_t(c)).decomposition();
            if (!decomposed.isEmpty())
                b = ByteOf(decomposed.at(0).unicode());
        }
        out.append(b < 0 ? '?' : char(b));
    }
    return out;
}

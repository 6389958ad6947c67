/*
 * Converts between Windows-1252 bytes and UTF-16 text one unit at a time, using kHigh only for
 * 0x80..0x9F and the identical Latin-1 values everywhere else.
 */
#include "shell/Win1252.h"

#include <array>

namespace Win1252 {
namespace {

// 0x80..0x9F; 0 marks the five undefined bytes, which map to their C1 code point.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t ToUnicode(unsigned char b) {
    if (b < 0x80 || b >= 0xA0) return b;
    char16_t u = kHigh[b - 0x80];
    // For example, 0x80 gives U+20AC, while 0x81, which is undefined, gives U+0081.
    return u ? u : char16_t(b);
}

// -1 when the character has no byte.
int ToByte(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i) {
        // Undefined slots are matched as their own C1 code point, so U+0081 encodes back to 0x81.
        char16_t mapped = kHigh[i] ? kHigh[i] : char16_t(0x80 + i);
        if (mapped == u) return 0x80 + i;
    }
    return -1;
}

} // namespace

QString Decode(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) out.append(QChar(ToUnicode(static_cast<unsigned char>(c))));
    return out;
}

QByteArray Encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        int b = ToByte(c.unicode());
        // Each UTF-16 unit is tested on its own, so a character outside the BMP becomes two
        // question marks.
        out.append(b < 0 ? '?' : char(b));
    }
    return out;
}

qsizetype FirstUnencodable(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (ToByte(text[i].unicode()) < 0) return i;
    return -1;
}

bool CanEncode(const QString& text) { return FirstUnencodable(text) < 0; }

} // namespace Win1252

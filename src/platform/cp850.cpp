/*
 * Converts between code page 850 bytes and Qt characters. Decoding uses one 256-entry table built
 * at compile time. Encoding looks characters below U+0100 up in a reverse table and searches the
 * 128 upper-half entries only for characters beyond it.
 */
#include "platform/cp850.h"

#include <array>

namespace {

// Characters of the bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> upperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Character of every byte.
constexpr std::array<char16_t, 256> byteCharacters = [] {
    std::array<char16_t, 256> characters{};
    // Bytes below 0x80 keep their own value, so the lower half passes through unchanged.
    for (int b = 0; b < 256; ++b)
        characters[b] = b < 0x80 ? char16_t(b) : upperHalf[b - 0x80];
    return characters;
}();

// Byte of each character below U+0100, -1 where code page 850 has none: most text the game
// stores is in this range, so encoding is one look-up per character.
constexpr std::array<qint16, 256> latinBytes = [] {
    std::array<qint16, 256> bytes{};
    // Every Latin-1 character above 0x7F starts as -1; each upper-half entry below U+0100 then
    // writes its byte over it, and entries at U+0100 or above are left to the search in byteOf.
    for (int u = 0; u < 256; ++u)
        bytes[u] = u < 0x80 ? qint16(u) : qint16(-1);
    for (int i = 0; i < int(upperHalf.size()); ++i) {
        if (upperHalf[i] < 0x100)
            bytes[upperHalf[i]] = qint16(0x80 + i);
    }
    return bytes;
}();

int byteOf(QChar c)
{
    const char16_t u = c.unicode();
    // Characters at or above U+0100 fall through to a linear search of the upper half.
    if (u < latinBytes.size())
        return latinBytes[u];
    // The few line-drawing and other characters beyond Latin-1.
    for (size_t i = 0; i < upperHalf.size(); ++i) {
        if (upperHalf[i] == u)
            return int(0x80 + i);
    }
    return -1;
}

} // namespace

QChar Cp850::toUnicode(unsigned char byte)
{
    return QChar(byteCharacters[byte]);
}

QString Cp850::decode(const QByteArray& bytes)
{
    // Each byte becomes exactly one character, so the string is sized once and filled in place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    // The cast to unsigned char keeps bytes 0x80 and above from giving a negative index where char
    // is signed.
    for (char b : bytes)
        *out++ = QChar(byteCharacters[static_cast<unsigned char>(b)]);
    return text;
}

bool Cp850::canEncode(QChar c)
{
    return byteOf(c) >= 0;
}

QByteArray Cp850::encode(const QString& text, bool* ok)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    bool all = true;
    for (QChar c : text) {
        const int b = byteOf(c);
        // One false is enough to make ok false; the character without a byte is written as '?', so
        // the output still has one byte per character.
        all = all && b >= 0;
        *out++ = static_cast<char>(b >= 0 ? b : '?');
    }
    if (ok)
        *ok = all;
    return bytes;
}

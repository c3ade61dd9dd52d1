/*
 * Converts text among UTF-8, Windows-1251 and UTF-16 into well-formed UTF-8. decodeAt is the one
 * UTF-8 check that isUtf8, utf8LengthAt, codePoints and the replacement helpers all build on.
 * readableText passes valid UTF-8 through. Otherwise it sets aside leading byte-order marks and
 * then either replaces stray bytes or reads the rest as Windows-1251. fileText turns UTF-16 that
 * begins with its mark into UTF-8 behind the UTF-8 mark, block by block.
 */
#include "TextEncoding.h"

#include <array>
#include <cstddef>

namespace litrion {

namespace {

// `c` is meaningful only when `length` is non-zero.
struct Decoded {
    char32_t c;
    std::size_t length;  // 0 when the bytes at the position are not well-formed
};

bool continuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// One character of UTF-8 at `pos`, with the limits that rule out overlong forms,
// surrogates and values past U+10FFFF.
Decoded decodeAt(std::string_view bytes, std::size_t pos)
{
    // Requires pos < bytes.size(). A lead byte below 0x80 is a one-byte character.
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    // Lead bytes 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only values
    // past U+10FFFF, so all of them fall to the malformed branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        return {0, 0};
    }
    // A sequence cut off by the end of the bytes counts as malformed.
    if (bytes.size() - pos < length)
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[pos + i]);
        if (!continuation(b))
            return {0, 0};
        // Each continuation byte adds 6 bits. For D0 90, the lead gives 0x10, then (0x10 << 6) |
        // 0x10 = 0x410.
        c = (c << 6) | (b & 0x3F);
    }
    // E0 80 80 decodes to 0, which is below the minimum 0x800, so it is rejected as overlong.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {0, 0};
    return {c, length};
}

// 0x80 to 0xBF; from 0xC0 on the letters А to я follow in order. 0 marks 0x98, which has no character.
constexpr std::array<char16_t, 64> Windows1251Upper = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    0,         u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',
};

char32_t windows1251Char(unsigned char b)
{
    if (b < 0x80)
        return b;
    // From 0xC0 up, each byte maps to consecutive code points: 0xC0 gives U+0410 and 0xC5 gives
    // U+0415.
    if (b >= 0xC0)
        return 0x0410 + (b - 0xC0);
    // Covers 0x80 to 0xBF; the table's 0 marks 0x98.
    return Windows1251Upper[b - 0x80];
}

} // namespace

std::size_t utf8LengthAt(std::string_view bytes, std::size_t pos)
{
    return decodeAt(bytes, pos).length;
}

bool isUtf8(std::string_view bytes)
{
    // Walks one sequence at a time and stops at the first malformed one. Empty input counts as
    // UTF-8.
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Decoded d = decodeAt(bytes, pos);
        if (d.length == 0)
            return false;
        pos += d.length;
    }
    return true;
}

std::string utf8Of(char32_t c)
{
    std::string out;
    // The number of bytes follows from the value's range. For example, 0x410 gives 0xD0 then 0x90.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string fromWindows1251(std::string_view bytes)
{
    std::string text;
    // Cyrillic letters take two bytes each in UTF-8; this is only a capacity hint.
    text.reserve(bytes.size() * 2);
    for (char byte : bytes) {
        const char32_t c = windows1251Char(static_cast<unsigned char>(byte));
        // Only the table's 0 turns into U+FFFD; a real 0 byte stays 0.
        text += utf8Of(c == 0 && byte != 0 ? U'\uFFFD' : c);
    }
    return text;
}

namespace {

bool hasMultiByteCharacter(std::string_view bytes)
{
    // A byte of 0x80 or above that begins a well-formed sequence is taken as a sign of UTF-8.
    for (std::size_t pos = 0; pos < bytes.size(); ++pos)
        if (static_cast<unsigned char>(bytes[pos]) >= 0x80 && decodeAt(bytes, pos).length > 1)
            return true;
    return false;
}

std::string withReplacements(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 2);
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = decodeAt(bytes, pos).length;
        // Each malformed byte becomes its own U+FFFD, and decoding moves on by one byte.
        text += length == 0 ? utf8Of(U'\uFFFD') : bytes.substr(pos, length);
        pos += length == 0 ? 1 : length;
    }
    return text;
}

} // namespace

std::string_view withoutByteOrderMarks(std::string_view bytes)
{
    // Loops, so several marks in a row are all removed.
    while (bytes.starts_with(ByteOrderMark))
        bytes.remove_prefix(ByteOrderMark.size());
    return bytes;
}

std::string readableText(std::string_view bytes)
{
    // The whole input is checked first, so valid UTF-8 with a mark stays exactly as it is.
    if (isUtf8(bytes))
        return std::string(bytes);
    const std::string_view text = withoutByteOrderMarks(bytes);
    // The marks are split off and put back unchanged. They must be removed before deciding,
    // because a mark is itself a multi-byte sequence and would make every line look like UTF-8.
    const std::string_view marks = bytes.substr(0, bytes.size() - text.size());
    return std::string(marks) + (hasMultiByteCharacter(text) ? withReplacements(text) : fromWindows1251(text));
}

namespace {

bool bigEndianMark(std::string_view bytes)
{
    // FE FF marks big-endian; FF FE marks little-endian.
    return bytes.starts_with("\xFE\xFF");
}

} // namespace

bool isUtf16WithMark(std::string_view bytes)
{
    return bytes.starts_with("\xFF\xFE") || bigEndianMark(bytes);
}

std::string fileText(std::string bytes)
{
    // Any other bytes are returned as they were passed in.
    if (!isUtf16WithMark(bytes))
        return bytes;
    const bool big = bigEndianMark(bytes);
    std::string text(ByteOrderMark);
    // Two bytes give at most three of UTF-8, a pair of four bytes four.
    text.reserve(bytes.size() / 2 * 3);
    // Decoded a block at a time, so that a big file is not held a third time as UTF-16.
    constexpr std::size_t BlockUnits = 1 << 16;
    std::u16string units;
    units.reserve(BlockUnits + 1);
    // Starts at 2 to skip the two-byte mark, which is replaced by the UTF-8 mark already in
    // `text`.
    std::size_t pos = 2;
    for (; pos + 1 < bytes.size(); pos += 2) {
        const auto first = static_cast<unsigned char>(bytes[pos]);
        const auto second = static_cast<unsigned char>(bytes[pos + 1]);
        // Little-endian bytes 10 04 give the unit 0x0410; big-endian takes them in the other
        // order.
        units += static_cast<char16_t>(big ? (first << 8 | second) : (second << 8 | first));
        // Never between the halves of a pair.
        if (units.size() >= BlockUnits && !(units.back() >= 0xD800 && units.back() <= 0xDBFF)) {
            text += utf8Of(units);
            units.clear();
        }
    }
    text += utf8Of(units);
    // One odd trailing byte is left over and becomes U+FFFD.
    if (pos < bytes.size())
        text += utf8Of(U'\uFFFD');
    return text;
}

std::string utf8Of(std::u16string_view text)
{
    const auto high = [](char32_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    const auto low = [](char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A pair combines, for example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        // The low half is consumed by ++i.
        if (high(c) && i + 1 < text.size() && low(text[i + 1]))
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (high(c) || low(c))
            c = U'\uFFFD';
        out += utf8Of(c);
    }
    return out;
}

std::u32string codePoints(std::string_view utf8)
{
    std::u32string text;
    // There are never more code points than bytes, so this reserve is enough.
    text.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Decoded d = decodeAt(utf8, pos);
        // Same rule as withReplacements: a malformed byte becomes one U+FFFD and decoding advances
        // one byte.
        text += d.length == 0 ? U'\uFFFD' : d.c;
        pos += d.length == 0 ? 1 : d.length;
    }
    return text;
}

} // namespace litrion

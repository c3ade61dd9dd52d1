/*
 * Pins down how raw file bytes become text. isUtf8 rejects malformed sequences, fileText turns
 * UTF-16 led by a mark into UTF-8, readableText shows each line either as UTF-8 or as
 * Windows-1251, and withoutByteOrderMarks and codePoints handle marks and broken bytes. Each table
 * pairs input bytes with the exact text expected, and a failing row reports its name.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "TextCase.h"
#include "TextEncoding.h"

using namespace std::string_view_literals;
using litrion::isUtf8;
using litrion::readableText;

namespace {

TEST(TextEncodingTest, TellsWellFormedUtf8)
{
    // The empty view counts as well-formed, and so do an embedded NUL and a leading UTF-8 mark.
    for (std::string_view good : {""sv, "Отмерьте 4 л."sv, "a\0b"sv, "\xEF\xBB\xBF" "BOM"sv, "\xF0\x9F\x92\xA7"sv})
        EXPECT_TRUE(isUtf8(good)) << good;
    const std::string_view bad[] = {
        "\xCE\xF2\xEC\xE5\xF0\xFC\xF2\xE5",  // "Отмерьте" in Windows-1251
        "\xD0",                              // cut short
        "\xC0\xAF",                          // overlong "/"
        "\xED\xA0\x80",                      // a surrogate
        "\xF4\x90\x80\x80",                  // past U+10FFFF
        "\x80",                              // a lone continuation byte
    };
    // Every row must fail, whatever kind of malformation it holds.
    for (std::string_view b : bad)
        EXPECT_FALSE(isUtf8(b));
}

// UTF-16 led by its mark becomes UTF-8 led by the UTF-8 mark; what is not a character becomes U+FFFD.
TEST(TextEncodingTest, FileTextTakesUtf16WithAMarkAsItsCharacters)
{
    // Pairs of bytes are read in the order the mark gives. An unpaired surrogate or an odd
    // trailing byte each become one U+FFFD, and the output always starts with the UTF-8 mark.
    const TextCase cases[] = {
        {"little-endian", std::string("\xFF\xFE\x1F\x04\x35\x04\x39\x04", 8), "\xEF\xBB\xBFПей"},
        {"big-endian", std::string("\xFE\xFF\x04\x1F\x04\x35\x04\x39", 8), "\xEF\xBB\xBFПей"},
        {"mark only", "\xFF\xFE", "\xEF\xBB\xBF"},
        {"a pair", std::string("\xFF\xFE\x3D\xD8\xA7\xDC", 6), "\xEF\xBB\xBF\xF0\x9F\x92\xA7"},
        {"a lone high surrogate", std::string("\xFF\xFE\x3D\xD8" "A\0", 6), "\xEF\xBB\xBF\xEF\xBF\xBD" "A"},
        {"a lone low surrogate", std::string("\xFF\xFE\xA7\xDC", 4), "\xEF\xBB\xBF\xEF\xBF\xBD"},
        {"an odd last byte", std::string("\xFF\xFE" "A\0B", 5), "\xEF\xBB\xBF" "A\xEF\xBF\xBD"},
        {"NUL stays", std::string("\xFF\xFE\0\0", 4), std::string("\xEF\xBB\xBF\0", 4)},
        // Without a mark nothing is guessed: bytes that look like UTF-16 stay bytes.
        {"no mark", std::string("A\0B\0", 4), std::string("A\0B\0", 4)},
        {"UTF-8 mark", "\xEF\xBB\xBF" "A", "\xEF\xBB\xBF" "A"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(litrion::fileText(c.bytes), c.text) << c.name;
}

TEST(TextEncodingTest, DecodesEachLineByOneRule)
{
    // Views suffice here because every row is a literal that lives for the whole test.
    struct Case {
        const char* name;
        std::string_view bytes;
        std::string_view shown;
    };
    // A line holding valid multi-byte UTF-8 keeps it and turns stray bytes into U+FFFD. A line
    // with no such characters is read as Windows-1251, which is why the ASCII row ending in a high
    // byte shows a letter there.
    const Case cases[] = {
        {"UTF-8 stays", "Отмерьте 4 л.", "Отмерьте 4 л."},
        {"Windows-1251", "\xCE\xF2\xEC\xE5\xF0\xFC\xF2\xE5 4 \xEB.", "Отмерьте 4 л."},
        {"Windows-1251 beyond А..я", "\xA8\xEB\xEA\xE0 \xB8\xEB\xEA\xE0 \xB9 5", "Ёлка ёлка № 5"},
        {"Windows-1251 punctuation", "\xAB\xE2\xEE\xE4\xE0\xBB \x97 \x85", "«вода» — …"},
        {"0x98 has no Windows-1251 character", "\x98\xCE", "\uFFFDО"},
        {"one stray byte in UTF-8", "Отмерьте 4 литра\xFF", "Отмерьте 4 литра\uFFFD"},
        {"stray bytes in the middle", "Отмерьте\xC0\x80 4 л", "Отмерьте\uFFFD\uFFFD 4 л"},
        {"a cut-off character", "Отмер\xD1", "Отмер\uFFFD"},
        {"ASCII with a stray byte is no UTF-8", "A->B\xFF", "A->Bя"},
        {"byte-order mark kept, UTF-8", "\xEF\xBB\xBFОтмерьте\xFF", "\uFEFFОтмерьте\uFFFD"},
        {"byte-order mark kept, Windows-1251", "\xEF\xBB\xBF\xCE\xF2\xEC\xE5\xF0\xFC\xF2\xE5", "\uFEFFОтмерьте"},
    };
    for (const Case& c : cases) {
        // Whatever the input, readableText must return valid UTF-8, so each result is also checked
        // with isUtf8.
        const std::string shown = readableText(c.bytes);
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_TRUE(isUtf8(shown)) << c.name;
    }
}

TEST(TextEncodingTest, DropsOnlyLeadingByteOrderMarks)
{
    // Both leading marks are dropped, but the one after A stays.
    EXPECT_EQ(litrion::withoutByteOrderMarks("\xEF\xBB\xBF\xEF\xBB\xBF" "A\xEF\xBB\xBF"), "A\xEF\xBB\xBF");
    // A partial mark is not a mark, so the bytes pass through unchanged.
    EXPECT_EQ(litrion::withoutByteOrderMarks("\xEF\xBB" "A"), "\xEF\xBB" "A");
    EXPECT_EQ(litrion::withoutByteOrderMarks(""), "");
}

TEST(TextEncodingTest, CodePointsMarkBrokenBytes)
{
    // codePoints returns UTF-32.
    EXPECT_EQ(litrion::codePoints("Aя"), U"Aя");
    EXPECT_EQ(litrion::codePoints("A\xD0"), U"A\uFFFD");
    // Each leftover byte of a cut sequence gives its own U+FFFD, so two bytes give two.
    EXPECT_EQ(litrion::codePoints("\xE2\x82"), U"\uFFFD\uFFFD");
}

} // namespace

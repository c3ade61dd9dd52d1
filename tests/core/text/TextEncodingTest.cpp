#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "TextEncoding.h"

using namespace std::string_view_literals;
using litrion::isUtf8;
using litrion::readableText;

namespace {

TEST(TextEncodingTest, TellsWellFormedUtf8)
{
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
    for (std::string_view b : bad)
        EXPECT_FALSE(isUtf8(b));
}

TEST(TextEncodingTest, DecodesEachLineByOneRule)
{
    struct Case {
        const char* name;
        std::string_view bytes;
        std::string_view shown;
    };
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
        const std::string shown = readableText(c.bytes);
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_TRUE(isUtf8(shown)) << c.name;
    }
}

TEST(TextEncodingTest, DropsOnlyLeadingByteOrderMarks)
{
    EXPECT_EQ(litrion::withoutByteOrderMarks("\xEF\xBB\xBF\xEF\xBB\xBF" "A\xEF\xBB\xBF"), "A\xEF\xBB\xBF");
    EXPECT_EQ(litrion::withoutByteOrderMarks("\xEF\xBB" "A"), "\xEF\xBB" "A");
    EXPECT_EQ(litrion::withoutByteOrderMarks(""), "");
}

TEST(TextEncodingTest, CodePointsMarkBrokenBytes)
{
    EXPECT_EQ(litrion::codePoints("Aя"), U"Aя");
    EXPECT_EQ(litrion::codePoints("A\xD0"), U"A\uFFFD");
    EXPECT_EQ(litrion::codePoints("\xE2\x82"), U"\uFFFD\uFFFD");
}

} // namespace

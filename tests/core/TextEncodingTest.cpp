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

TEST(TextEncodingTest, DecodesWindows1251WhenTheBytesAreNotUtf8)
{
    struct Case {
        std::string_view bytes;
        std::string_view shown;
    };
    const Case cases[] = {
        {"Отмерьте 4 л.", "Отмерьте 4 л."},                                         // UTF-8 stays
        {"\xCE\xF2\xEC\xE5\xF0\xFC\xF2\xE5 4 \xEB.", "Отмерьте 4 л."},             // А..я
        {"\xA8\xEB\xEA\xE0 \xB8\xEB\xEA\xE0 \xB9 5", "Ёлка ёлка № 5"},              // the letters beyond А..я
        {"\xAB\xE2\xEE\xE4\xE0\xBB \x97 \x85", "«вода» — …"},                       // punctuation
        {"\x98\xCE", "\x98\xCE"},  // 0x98 is no character there: left for the viewer to mark
    };
    for (const Case& c : cases)
        EXPECT_EQ(readableText(c.bytes), c.shown) << c.shown;
}

TEST(TextEncodingTest, CodePointsMarkBrokenBytes)
{
    EXPECT_EQ(litrion::codePoints("Aя"), U"Aя");
    EXPECT_EQ(litrion::codePoints("A\xD0"), U"A\uFFFD");
    EXPECT_EQ(litrion::codePoints("\xE2\x82"), U"\uFFFD\uFFFD");
}

} // namespace

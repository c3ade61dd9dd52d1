#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "LineText.h"
#include "TextCase.h"

using litrion::lineFaultText;
using litrion::quotedLine;

namespace {

std::string repeated(std::string_view piece, std::size_t times, std::string_view before = {})
{
    std::string text(before);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

std::string quoted(const std::string& shown, bool cut)
{
    std::string text = "«";
    text += shown;
    text += cut ? "…»" : "»";
    return text;
}

// A line is quoted whole up to 80 characters, each of any size and encoding; a longer one
// is cut at a character's start, "…" after it.
TEST(LineTextTest, QuotesALineCutToEightyCharacters)
{
    const TextCase cases[] = {
        {"short", "пей", "«пей»"},
        {"eighty", repeated("я", 80), quoted(repeated("я", 80), false)},
        {"eighty_one", repeated("я", 81), quoted(repeated("я", 80), true)},
        {"four_bytes_each", repeated("\xF0\x9F\x92\xA7", 100), quoted(repeated("\xF0\x9F\x92\xA7", 80), true)},
        // The cut falls inside a character: the character is left out whole.
        {"cut_inside", repeated("я", 200, "a"), quoted(repeated("я", 79, "a"), true)},
        {"windows_1251", repeated("\xFF", 81), quoted(repeated("я", 80), true)},
        {"megabytes", std::string(64 << 20, 'A'), quoted(std::string(80, 'A'), true)},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(quotedLine(c.bytes), c.text) << c.name;
}

TEST(LineTextTest, AFaultOfAHugeLineStaysAShortMessage)
{
    EXPECT_EQ(lineFaultText(2, std::string(64 << 20, 'x'), "не команда"),
        "строка 2 " + quoted(std::string(80, 'x'), true) + ": не команда");
}

} // namespace

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "LineText.h"
#include "TextCase.h"

using litrion::lineFaultText;
using litrion::quotedLine;

namespace {

std::string repeated(std::string_view piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// A line is quoted whole up to 80 characters, each of any size and encoding; a longer one
// is cut at a character's start, "…" after it.
TEST(LineTextTest, QuotesALineCutToEightyCharacters)
{
    const TextCase cases[] = {
        {"short", "пей", "«пей»"},
        {"eighty", repeated("я", 80), "«" + repeated("я", 80) + "»"},
        {"eighty_one", repeated("я", 81), "«" + repeated("я", 80) + "…»"},
        {"four_bytes_each", repeated("\xF0\x9F\x92\xA7", 100), "«" + repeated("\xF0\x9F\x92\xA7", 80) + "…»"},
        // The cut falls inside a character: the character is left out whole.
        {"cut_inside", "a" + repeated("я", 200), "«a" + repeated("я", 79) + "…»"},
        {"windows_1251", repeated("\xFF", 81), "«" + repeated("я", 80) + "…»"},
        {"megabytes", std::string(64 << 20, 'A'), "«" + std::string(80, 'A') + "…»"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(quotedLine(c.bytes), c.text) << c.name;
}

TEST(LineTextTest, AFaultOfAHugeLineStaysAShortMessage)
{
    EXPECT_EQ(lineFaultText(2, std::string(64 << 20, 'x'), "не команда"),
        "строка 2 «" + std::string(80, 'x') + "…»: не команда");
}

} // namespace

/*
 * Tests convertInt, which reads a 32-bit integer from text into an IntConversion with Value, ok()
 * and ErrorPos. Per the cases, leading blanks and tabs and one sign may come first. Then follows a
 * decimal number, or a prefixed one: $, 0x or x for hexadecimal, % for binary, & for octal.
 * Prefixed numbers may use all 32 bits, so $FFFFFFFF is -1, while decimal numbers are
 * range-checked as signed. On failure Value is 0 and ErrorPos is the one-based position of the
 * first rejected character, one past the end when the text runs out.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "IntegerParse.h"

using namespace std::string_view_literals;
using litrion::convertInt;

namespace {

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

struct Accepted {
    std::string_view text;
    std::int32_t value;
};

struct Rejected {
    std::string_view text;
    // One-based, as the cases show: "7 " fails at 2, the blank after the digit.
    std::size_t errorPos;
};

TEST(IntegerParseTest, AcceptsWholeNumbersInEveryBase)
{
    // "-$FFFFFFFF" gives 1 because the digits read as the bit pattern -1, which the sign then
    // negates; "-0x80000000" likewise stays Min.
    const Accepted cases[] = {
        {"0", 0},
        {"-0", 0},
        {"7", 7},
        {"+7", 7},
        {"-4", -4},
        {" 7", 7},
        {"\t7", 7},
        {" \t \t-7", -7},
        {"007", 7},
        {"00000000002147483647", Max},
        {"2147483647", Max},
        {"-2147483648", Min},
        {"$A", 10},
        {"0xA", 10},
        {"0Xff", 255},
        {"xa", 10},
        {"XaBcDeF", 0xABCDEF},
        {"$7FFFFFFF", Max},
        {"$80000000", Min},
        {"$FFFFFFFF", -1},
        {"$00000000FFFFFFFF", -1},
        {"-$1", -1},
        {"+$10", 16},
        {"-0x80000000", Min},
        {"-$FFFFFFFF", 1},
        {"%101", 5},
        {"%11111111111111111111111111111111", -1},
        {"-%10", -2},
        {"&17", 15},
        {"&37777777777", -1},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const litrion::IntConversion result = convertInt(c.text);
        // ErrorPos stays 0 on success, so 0 never collides with a real one-based position.
        EXPECT_EQ(result.ErrorPos, 0u);
        EXPECT_TRUE(result.ok());
        EXPECT_EQ(result.Value, c.value);
    }
}

TEST(IntegerParseTest, ReportsThePositionOfTheFirstRejectedCharacter)
{
    // "2147483648" fails at position 10, its last digit, because the first nine digits still fit;
    // "", at position 1, is one past the end of the empty text.
    const Rejected cases[] = {
        // Out of range: the digit that overflows is the one rejected.
        {"2147483648", 10},
        {"-2147483649", 11},
        {"99999999999999999999", 10},
        {"$100000000", 10},
        {"-0x100000000", 12},
        {"%111111111111111111111111111111111", 34},
        {"&40000000000", 12},
        // Nothing may follow the digits.
        {"7 ", 2},
        {"7\t", 2},
        {"0A", 2},
        {"12a", 3},
        {"1.5", 2},
        {"1e3", 2},
        {"7\0"sv, 2},
        {"7\r", 2},
        // Digits must belong to the base.
        {"%102", 4},
        {"&8", 2},
        {"$G", 2},
        {"0xg", 3},
        // Only one sign, before the prefix, with no blank after it.
        {"--5", 2},
        {"+-5", 2},
        {"- 5", 2},
        {"$-5", 2},
        {"0x-5", 3},
        {"$$5", 2},
        {"\n7", 1},
        {"\xFF", 1},
        {"\xD9\xA3", 1},
        // The text ends before any digit.
        {"", 1},
        {" ", 2},
        {"  \t ", 5},
        {"-", 2},
        {"+", 2},
        {" -", 3},
        {"$", 2},
        {"x", 2},
        {"0x", 3},
        {"-0X", 4},
        {"%", 2},
        {"&", 2},
    };
    for (const Rejected& c : cases) {
        // PrintToString escapes NUL and control bytes so that the trace stays readable.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        const litrion::IntConversion result = convertInt(c.text);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.ErrorPos, c.errorPos);
        EXPECT_EQ(result.Value, 0);
    }
}

} // namespace

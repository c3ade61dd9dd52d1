/*
 * Checks that the count-wording helpers choose the Russian noun form from a number's last digits,
 * and that large numbers are split into three-digit groups.
 */
#include <gtest/gtest.h>

#include <utility>

#include "CountWords.h"

namespace litrion {
namespace {

TEST(Plural, TheWordFollowsTheCountAsRussianWantsIt)
{
    // Numbers ending in 11 to 14, such as 111 and 112, take the many form even though their last
    // digit alone would not. The rest follow their last digit: 21 and 101 take the one form, and
    // 22 and 1004 take the few form.
    const std::pair<int, const char*> moves[] = {
        {0, "0 ходов"}, {1, "1 ход"}, {2, "2 хода"}, {4, "4 хода"}, {5, "5 ходов"}, {11, "11 ходов"},
        {12, "12 ходов"}, {14, "14 ходов"}, {21, "21 ход"}, {22, "22 хода"}, {24, "24 хода"}, {101, "101 ход"},
        {111, "111 ходов"}, {112, "112 ходов"}, {1004, "1004 хода"},
    };
    for (const auto& [count, text] : moves)
        EXPECT_EQ(movesText(count), text);
    // pluralForm takes the one, few and many forms in that order, and 3 picks the second.
    EXPECT_EQ(pluralForm(3, "подсказку", "подсказки", "подсказок"), "подсказки");
}

TEST(GroupedNumber, ThreeDigitGroupsPartedByNoBreakSpaces)
{
    EXPECT_EQ(groupedNumber(0), "0");
    // 100000 becomes 100, then U+00A0, then 000, so a line cannot break inside the number.
    EXPECT_EQ(groupedNumber(100000), "100\u00A0000");
}

} // namespace
} // namespace litrion

/*
 * Picks the Russian word form that goes with a count and writes counts of moves and lines with it.
 * It also groups a number's digits by threes with no-break spaces.
 */
#include "CountWords.h"

namespace litrion {

std::string_view pluralForm(std::int64_t count, std::string_view one, std::string_view few, std::string_view many)
{
    // Sign is dropped, then only the last two digits decide. 112 ends in 12, which falls in 11–14,
    // so `many`. 121 ends in 21 with last digit 1, so `one`.
    const std::int64_t lastTwo = (count < 0 ? -count : count) % 100;
    const std::int64_t last = lastTwo % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return many;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    return many;
}

std::string movesText(std::int64_t moves)
{
    return std::to_string(moves) + " " + std::string(pluralForm(moves, "ход", "хода", "ходов"));
}

std::string linesText(int lines)
{
    return std::to_string(lines) + " " + std::string(pluralForm(lines, "строка", "строки", "строк"));
}


std::string groupedNumber(std::uint64_t value)
{
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A space goes before each digit that starts a group of three counted from the right. For
        // "1234567" (7 digits), spaces go before index 1 (6 digits left) and index 4 (3 left),
        // giving "1 234 567".
        if (i != 0 && (digits.size() - i) % 3 == 0)
            grouped += "\u00A0";
        grouped += digits[i];
    }
    return grouped;
}

} // namespace litrion

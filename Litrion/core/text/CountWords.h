#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace litrion {

// The form of a word that goes with a count, as Russian wants it: `one` for 1, 21,
// 101…, `few` for 2–4, 22–24…, `many` for the rest (0, 5–20, 25–30…).
std::string_view pluralForm(std::int64_t count, std::string_view one, std::string_view few, std::string_view many);

// "1 ход", "3 хода", "6 ходов": a count of moves with the Russian plural it takes.
std::string movesText(std::int64_t moves);
// "1 строка", "3 строки", "6 строк"
std::string linesText(int lines);

// "1 234 567": groups of three parted by no-break spaces, as Russian text writes numbers.
std::string groupedNumber(std::uint64_t value);

} // namespace litrion

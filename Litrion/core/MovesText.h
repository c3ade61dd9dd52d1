#pragma once

#include <cstdint>
#include <string>

namespace litrion {

// "1 ход", "3 хода", "6 ходов": a count of moves with the Russian plural it takes.
std::string movesText(std::int64_t moves);

} // namespace litrion

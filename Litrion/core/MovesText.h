#pragma once

#include <string>

namespace litrion {

// "1 ход", "3 хода", "6 ходов": a count of moves with the Russian plural it takes.
std::string movesText(int moves);
// "1 строка", "3 строки", "6 строк"
std::string linesText(int lines);

} // namespace litrion

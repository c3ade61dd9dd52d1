#include "MovesText.h"

namespace litrion {

std::string movesText(std::int64_t moves)
{
    const std::int64_t lastTwo = moves % 100;
    const std::int64_t last = moves % 10;
    const char* word = "ходов";
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            word = "ход";
        else if (last >= 2 && last <= 4)
            word = "хода";
    }
    return std::to_string(moves) + " " + word;
}

} // namespace litrion

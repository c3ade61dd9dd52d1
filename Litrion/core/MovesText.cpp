#include "MovesText.h"

namespace litrion {

namespace {

// A count with the word of the Russian plural it takes: one of 1, 21; few of 2-4, 22-24; many otherwise.
std::string counted(int n, const char* one, const char* few, const char* many)
{
    const int lastTwo = n % 100;
    const int last = n % 10;
    const char* word = many;
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            word = one;
        else if (last >= 2 && last <= 4)
            word = few;
    }
    return std::to_string(n) + " " + word;
}

} // namespace

std::string movesText(int moves)
{
    return counted(moves, "ход", "хода", "ходов");
}

std::string linesText(int lines)
{
    return counted(lines, "строка", "строки", "строк");
}

} // namespace litrion

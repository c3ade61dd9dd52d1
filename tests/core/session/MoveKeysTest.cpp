#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MoveKeys.h"

namespace litrion {
namespace {

// The moves a run of typed characters makes, as command texts.
std::vector<std::string> movesOf(std::u32string keys)
{
    MoveKeys reader;
    std::vector<std::string> moves;
    for (char32_t key : keys)
        if (std::optional<Operation> op = reader.typed(key))
            moves.emplace_back(commandText(*op));
    return moves;
}

TEST(MoveKeys, DigitsFillAndEmptyLettersPour)
{
    const std::pair<std::u32string, std::vector<std::string>> cases[] = {
        {U"123456", {"Наполни A", "Наполни B", "Наполни C", "Вылей A", "Вылей B", "Вылей C"}},
        {U"ABACBABCCACB", {"A->B", "A->C", "B->A", "B->C", "C->A", "C->B"}},
        {U"ab", {"A->B"}},
        {U"\u0410\u0412", {"A->B"}},           // Cyrillic А В
        {U"\u0441\u0430", {"C->A"}},           // Cyrillic с а
        {U"a\u0412", {"A->B"}},                // one of each alphabet
        {U"AAB", {"A->B"}},                    // the same letter twice keeps it chosen
        {U"A1B", {"Наполни A"}},               // a digit drops the letter typed before
        {U"A B", {}},                          // so does any other key
        {U"07xD", {}},
        {U"AB1BA", {"A->B", "Наполни A", "B->A"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(movesOf(cases[i].first), cases[i].second) << "case " << i;
}

TEST(MoveKeys, TooltipTextsNameTheKeys)
{
    EXPECT_EQ(moveKeysText(Operation::FillA), "Клавиша 1");
    EXPECT_EQ(moveKeysText(Operation::EmptyC), "Клавиша 6");
    EXPECT_EQ(moveKeysText(Operation::CtoB), "Клавиши C, затем B (в русской раскладке те же клавиши: С, затем И)");
    EXPECT_TRUE(MoveKeys::isMoveKey(U'\u0421'));
    EXPECT_FALSE(MoveKeys::isMoveKey(U'7'));
}

} // namespace
} // namespace litrion

/*
 * Turns typed characters into moves and words the tooltip that names a move's keys. A digit counts
 * through the moves of MoveRule::AllMoves that do not pour. Two different vessel letters in a row
 * name a pour. Between calls, MoveKeys keeps only the vessel of a pending first letter.
 */
#include "MoveKeys.h"

#include <array>
#include <utility>

#include "Buckets.h"
#include "MoveRule.h"

namespace litrion {

namespace {

bool pours(const MoveRule::Move& move)
{
    return moveInfo(move.op).kind() == MoveKind::Pour;
}

// Fill and empty take the digits 1, 2, ... in the order of the buttons.
std::optional<Operation> moveOfDigit(char32_t key)
{
    char32_t digit = U'1';
    // The digit grows only on fill and empty moves, so digit k is the k-th non-pour move in
    // AllMoves order.
    for (const MoveRule::Move& move : MoveRule::AllMoves) {
        if (pours(move))
            continue;
        if (key == digit++)
            return move.op;
    }
    return std::nullopt;
}

std::optional<Operation> pourOf(int source, int target)
{
    for (const MoveRule::Move& move : MoveRule::AllMoves)
        if (pours(move) && move.source == source && move.target == target)
            return move.op;
    return std::nullopt;
}

// What the keys printed A, B and C type in the Russian layout.
constexpr std::array<std::string_view, 3> RussianKeyCaps = {"\u0424", "\u0418", "\u0421"};  // Ф, И, С

std::string russianKeyCap(int vessel)
{
    // at() throws for a vessel outside 0 to 2 rather than reading past the table.
    return std::string(RussianKeyCaps.at(static_cast<std::size_t>(vessel)));
}

} // namespace

bool MoveKeys::isMoveKey(char32_t key)
{
    return moveOfDigit(key) || vesselOfLetter(key, CyrillicLetters::AnyCase);
}

std::optional<Operation> MoveKeys::typed(char32_t key)
{
    const std::optional<int> vessel = vesselOfLetter(key, CyrillicLetters::AnyCase);
    if (!vessel) {
        forget();
        return moveOfDigit(key);
    }
    // The new letter is stored as pending in every case. When no letter came before it, or it
    // repeats the pending vessel, it waits as the first letter of a pour.
    const std::optional<int> first = std::exchange(pending_, vessel);
    if (!first || *first == *vessel)
        return std::nullopt;
    // Once a pour is made, the next letter starts a new pair instead of pairing with this one.
    pending_.reset();
    return pourOf(*first, *vessel);
}

std::string moveKeysText(Operation op)
{
    const MoveRule::Move& move = MoveRule::AllMoves[static_cast<std::size_t>(op)];
    if (pours(move))
        return "Клавиши " + vesselName(move.source) + ", затем " + vesselName(move.target)
            + " (в русской раскладке те же клавиши: " + russianKeyCap(move.source) + ", затем "
            + russianKeyCap(move.target) + ")";
    char32_t digit = U'1';
    // The key is found by asking moveOfDigit for each digit in turn until one gives `op`.
    while (digit < U'9' && moveOfDigit(digit) != op)
        ++digit;
    return "Клавиша " + std::string(1, static_cast<char>(digit));
}

} // namespace litrion

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Buckets.h"

namespace litrion {

// The twelve moves, in button order. A move is plain data: it can be recorded,
// undone, replayed and searched. A byte each, so a solution of millions of moves stays small.
enum class Operation : std::uint8_t {
    FillA, FillB, FillC,
    EmptyA, EmptyB, EmptyC,
    AtoB, AtoC, BtoA, BtoC, CtoA, CtoB,
};

// Filling is pouring from the tap, emptying is pouring into the drain.
inline constexpr std::uint8_t Tap = 3;
inline constexpr std::uint8_t Drain = 4;

enum class MoveKind { Fill, Empty, Pour };

struct MoveInfo {
    Operation op;
    std::string_view text;  // the command text: the line recorded and stored in algorithm files
    std::uint8_t source;    // a vessel, or Tap
    std::uint8_t target;    // a vessel, or Drain

    constexpr MoveKind kind() const
    {
        return source == Tap ? MoveKind::Fill : target == Drain ? MoveKind::Empty : MoveKind::Pour;
    }
    // The one vessel a fill or an empty works on.
    constexpr std::uint8_t vessel() const { return source == Tap ? target : source; }
    constexpr bool touchesC() const { return source == VesselC || target == VesselC; }
};

// The one table of the moves: every list of moves, texts and rules derives from it.
inline constexpr std::array<MoveInfo, 12> MoveTable = {{
    {Operation::FillA, "Наполни A", Tap, VesselA},
    {Operation::FillB, "Наполни B", Tap, VesselB},
    {Operation::FillC, "Наполни C", Tap, VesselC},
    {Operation::EmptyA, "Вылей A", VesselA, Drain},
    {Operation::EmptyB, "Вылей B", VesselB, Drain},
    {Operation::EmptyC, "Вылей C", VesselC, Drain},
    {Operation::AtoB, "A->B", VesselA, VesselB},
    {Operation::AtoC, "A->C", VesselA, VesselC},
    {Operation::BtoA, "B->A", VesselB, VesselA},
    {Operation::BtoC, "B->C", VesselB, VesselC},
    {Operation::CtoA, "C->A", VesselC, VesselA},
    {Operation::CtoB, "C->B", VesselC, VesselB},
}};

constexpr bool tableIsInEnumOrder()
{
    for (std::size_t i = 0; i < MoveTable.size(); ++i)
        if (static_cast<std::size_t>(MoveTable[i].op) != i)
            return false;
    return true;
}
static_assert(tableIsInEnumOrder(), "MoveTable is indexed by Operation");

constexpr const MoveInfo& moveInfo(Operation op) { return MoveTable[static_cast<std::size_t>(op)]; }

constexpr std::array<Operation, 12> AllOperations = [] {
    std::array<Operation, 12> ops{};
    for (std::size_t i = 0; i < MoveTable.size(); ++i)
        ops[i] = MoveTable[i].op;
    return ops;
}();

constexpr std::string_view commandText(Operation op) { return moveInfo(op).text; }

// The move whose command text is exactly `text`, if any.
std::optional<Operation> operationFromText(std::string_view text);

// Moves that touch C are refused while C is absent.
constexpr bool involvesC(Operation op) { return moveInfo(op).touchesC(); }
bool isRefused(const TBuckets& buckets, Operation op);

// Changes the amounts as the move does; the caller has checked isRefused.
void applyOperation(TBuckets& buckets, Operation op);

// What taking a move back needs besides the amounts after it: what the vessel it fills,
// empties or pours from held before it. A history keeps this and the move, not the amounts.
inline std::int32_t undoNote(const TBuckets& before, Operation op)
{
    return before[moveInfo(op).vessel()].Water;
}
// Takes back a move whose undoNote was `note`: the amounts are as before it.
void undoOperation(TBuckets& buckets, Operation op, std::int32_t note);

} // namespace litrion

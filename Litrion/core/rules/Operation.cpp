#include "Operation.h"

namespace litrion {

namespace {

// Moves water from src into dst until dst is full or src is empty, in 32-bit
// arithmetic that wraps as the capacities of a task file may make it.
void pour(TBucket& src, TBucket& dst)
{
    const std::int32_t extra = wrapSub(wrapAdd(src.Water, dst.Water), dst.MaxWater);
    if (extra > 0) {
        dst.Water = dst.MaxWater;
        src.Water = extra;
    } else {
        dst.Water = wrapAdd(dst.Water, src.Water);
        src.Water = 0;
    }
}

} // namespace

std::optional<Operation> operationFromText(std::string_view text)
{
    for (const MoveInfo& move : MoveTable)
        if (move.text == text)
            return move.op;
    return std::nullopt;
}

bool isRefused(const TBuckets& buckets, Operation op)
{
    return involvesC(op) && buckets[VesselC].MaxWater <= 0;
}

void applyOperation(TBuckets& buckets, Operation op)
{
    const MoveInfo& move = moveInfo(op);
    TBucket& vessel = buckets[move.vessel()];
    switch (move.kind()) {
    case MoveKind::Fill:
        vessel.Water = vessel.MaxWater;
        break;
    case MoveKind::Empty:
        vessel.Water = 0;
        break;
    case MoveKind::Pour:
        pour(vessel, buckets[move.target]);
        break;
    }
}

void undoOperation(TBuckets& buckets, Operation op, std::int32_t note)
{
    const MoveInfo& move = moveInfo(op);
    TBucket& vessel = buckets[move.vessel()];
    if (move.kind() == MoveKind::Pour) {
        // A pour keeps the sum (as it wraps), so what left the source went into the target.
        TBucket& target = buckets[move.target];
        target.Water = wrapSub(target.Water, wrapSub(note, vessel.Water));
    }
    vessel.Water = note;
}

} // namespace litrion

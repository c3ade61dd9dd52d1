/*
 * Maps each of the twelve moves to its command text and the vessels it touches, through one table
 * indexed by the enum's value, and applies a move to the amounts. Fills set a vessel to its
 * capacity, empties set it to zero, and pours go through pour.
 */
#include "Operation.h"

namespace litrion {

namespace {

struct OperationInfo {
    std::string_view text;
    int source;      // vessel poured from, emptied or filled
    int target;      // vessel poured into; -1 for fill and empty
    bool fills;
};

// Rows must follow the Operation enum's order, because info indexes this table by the enum value;
// reordering either one breaks every lookup.
constexpr std::array<OperationInfo, 12> Infos = {{
    {"Наполни A", VesselA, -1, true},
    {"Наполни B", VesselB, -1, true},
    {"Наполни C", VesselC, -1, true},
    {"Вылей A", VesselA, -1, false},
    {"Вылей B", VesselB, -1, false},
    {"Вылей C", VesselC, -1, false},
    {"A->B", VesselA, VesselB, false},
    {"A->C", VesselA, VesselC, false},
    {"B->A", VesselB, VesselA, false},
    {"B->C", VesselB, VesselC, false},
    {"C->A", VesselC, VesselA, false},
    {"C->B", VesselC, VesselB, false},
}};

const OperationInfo& info(Operation op)
{
    return Infos[static_cast<std::size_t>(op)];
}

} // namespace

std::string_view commandText(Operation op)
{
    return info(op).text;
}

std::optional<Operation> operationFromText(std::string_view text)
{
    for (Operation op : AllOperations)
        if (commandText(op) == text)
            return op;
    return std::nullopt;
}

bool involvesC(Operation op)
{
    const OperationInfo& i = info(op);
    return i.source == VesselC || i.target == VesselC;
}

bool isRefused(const TBuckets& buckets, Operation op)
{
    // C counts as absent when its capacity is zero or less.
    return involvesC(op) && buckets[VesselC].MaxWater <= 0;
}

void pour(TBucket& src, TBucket& dst)
{
    // extra is the combined water less dst's capacity. Example: src 5 and dst 2 of capacity 4 give
    // extra 3, so dst ends at 4 and src at 3; when extra is zero or less, everything fits in dst.
    const std::int32_t extra = wrapSub(wrapAdd(src.Water, dst.Water), dst.MaxWater);
    if (extra > 0) {
        dst.Water = dst.MaxWater;
        src.Water = extra;
    } else {
        dst.Water = wrapAdd(dst.Water, src.Water);
        src.Water = 0;
    }
}

void applyOperation(TBuckets& buckets, Operation op)
{
    const OperationInfo& i = info(op);
    TBucket& source = buckets[static_cast<std::size_t>(i.source)];
    if (i.target >= 0)
        pour(source, buckets[static_cast<std::size_t>(i.target)]);
    else
        source.Water = i.fills ? source.MaxWater : 0;
}

} // namespace litrion

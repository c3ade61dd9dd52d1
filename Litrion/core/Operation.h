#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "Buckets.h"

namespace litrion {

// The twelve moves, in button order. A move is plain data: it can be recorded,
// undone, replayed and searched.
enum class Operation {
    FillA, FillB, FillC,
    EmptyA, EmptyB, EmptyC,
    AtoB, AtoC, BtoA, BtoC, CtoA, CtoB,
};

constexpr std::array<Operation, 12> AllOperations = {
    Operation::FillA, Operation::FillB, Operation::FillC,
    Operation::EmptyA, Operation::EmptyB, Operation::EmptyC,
    Operation::AtoB, Operation::AtoC, Operation::BtoA,
    Operation::BtoC, Operation::CtoA, Operation::CtoB,
};

// The command text: the line recorded in the list and stored in algorithm files.
std::string_view commandText(Operation op);

// The move whose command text is exactly `text`, if any.
std::optional<Operation> operationFromText(std::string_view text);

// Moves that touch C are refused while C is absent.
bool involvesC(Operation op);
bool isRefused(const TBuckets& buckets, Operation op);

// Changes the amounts as the move does; the caller has checked isRefused.
void applyOperation(TBuckets& buckets, Operation op);

// Moves water from src into dst until dst is full or src is empty.
void pour(TBucket& src, TBucket& dst);

} // namespace litrion

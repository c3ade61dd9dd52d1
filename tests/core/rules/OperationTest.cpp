/*
 * Checks the pouring operations on three vessels. Each table row is first confirmed not refused,
 * then applied; the resulting amounts are compared and the capacities must stay the same. The same
 * row is then undone using only the note taken before it was applied. Further tests cover which
 * operations are refused while C is absent, the round trip between operations and command texts,
 * and the helpers that build, count and clear vessels.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Buckets.h"
#include "Operation.h"

using namespace litrion;

namespace {

// Vessels A, B and C in that order, each given as amount then capacity.
TBuckets puzzle(std::int32_t a, std::int32_t maxA, std::int32_t b, std::int32_t maxB, std::int32_t c,
                std::int32_t maxC)
{
    return {TBucket{a, maxA, "A"}, TBucket{b, maxB, "B"}, TBucket{c, maxC, "C"}};
}

struct MoveCase {
    const char* what;
    TBuckets before;
    Operation op;
    std::array<std::int32_t, 3> after;

    friend void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.what; }
};

class MoveTable : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTable, ChangesAmountsAsTheButtonsDo)
{
    const MoveCase& c = GetParam();
    TBuckets buckets = c.before;
    // Applying a refused row would test nothing, so the test stops there.
    ASSERT_FALSE(isRefused(buckets, c.op));
    applyOperation(buckets, c.op);
    EXPECT_EQ((std::array{buckets[0].Water, buckets[1].Water, buckets[2].Water}), c.after) << c.what;
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(buckets[i].MaxWater, c.before[i].MaxWater) << "capacities never change";
}

TEST_P(MoveTable, IsTakenBackFromItsNoteAlone)
{
    const MoveCase& c = GetParam();
    TBuckets buckets = c.before;
    // The note is taken before the move, and undo must restore every amount from the operation and
    // this one number, with no copy of the earlier state.
    const std::int32_t note = undoNote(buckets, c.op);
    applyOperation(buckets, c.op);
    undoOperation(buckets, c.op, note);
    EXPECT_EQ(buckets, c.before) << c.what;
}

constexpr std::int32_t Max = INT32_MAX;
constexpr std::int32_t Min = INT32_MIN;

// A pour fills the target and leaves the excess behind when source plus target minus the target's
// capacity is positive, and otherwise moves everything. For A->B on 8 and 0 with capacity 5, 8+0-5
// = 3 > 0 gives 3 and 5. For "difference wraps positive", Min+0-5 wraps to Max-4, so B fills and A
// keeps Max-4. For "extreme amounts", Min+Max-Max = Min is not positive, so A gets Min+Max = -1
// and B 0.
INSTANTIATE_TEST_SUITE_P(Moves, MoveTable, ::testing::Values(
    MoveCase{"fill A", puzzle(0, 8, 0, 5, 0, 3), Operation::FillA, {8, 0, 0}},
    MoveCase{"fill B", puzzle(8, 8, 0, 5, 0, 3), Operation::FillB, {8, 5, 0}},
    MoveCase{"fill C", puzzle(8, 8, 0, 5, 0, 3), Operation::FillC, {8, 0, 3}},
    MoveCase{"empty A", puzzle(8, 8, 1, 5, 2, 3), Operation::EmptyA, {0, 1, 2}},
    MoveCase{"empty B", puzzle(8, 8, 1, 5, 2, 3), Operation::EmptyB, {8, 0, 2}},
    MoveCase{"empty C", puzzle(8, 8, 1, 5, 2, 3), Operation::EmptyC, {8, 1, 0}},
    MoveCase{"A->B overflows", puzzle(8, 8, 0, 5, 0, 3), Operation::AtoB, {3, 5, 0}},
    MoveCase{"B->C overflows", puzzle(3, 8, 5, 5, 0, 3), Operation::BtoC, {3, 2, 3}},
    MoveCase{"C->A all goes", puzzle(3, 8, 2, 5, 3, 3), Operation::CtoA, {6, 2, 0}},
    MoveCase{"A->C", puzzle(8, 8, 0, 5, 1, 3), Operation::AtoC, {6, 0, 3}},
    MoveCase{"B->A", puzzle(4, 8, 5, 5, 0, 3), Operation::BtoA, {8, 1, 0}},
    MoveCase{"C->B", puzzle(0, 8, 4, 5, 3, 3), Operation::CtoB, {0, 5, 2}},
    MoveCase{"into a full vessel", puzzle(3, 8, 5, 5, 0, 3), Operation::AtoB, {3, 5, 0}},
    MoveCase{"from an empty vessel", puzzle(0, 8, 2, 5, 0, 3), Operation::AtoB, {0, 2, 0}},
    MoveCase{"fill a full vessel", puzzle(8, 8, 0, 5, 0, 3), Operation::FillA, {8, 0, 0}},
    MoveCase{"B absent: fill gives 0", puzzle(8, 8, 0, 0, 0, 0), Operation::FillB, {8, 0, 0}},
    MoveCase{"B absent: pour changes nothing", puzzle(8, 8, 0, 0, 0, 0), Operation::AtoB, {8, 0, 0}},
    MoveCase{"negative capacity is used as is", puzzle(8, 8, 0, -2, 0, 3), Operation::FillB, {8, -2, 0}},
    // Sums wrap as 32-bit two's complement: Max + Max - 5 = -7, not > 0, so all goes over.
    MoveCase{"sum wraps negative", puzzle(Max, Max, Max, 5, 0, 3), Operation::AtoB, {0, -2, 0}},
    MoveCase{"difference wraps positive", puzzle(Min, 8, 0, 5, 0, 3), Operation::AtoB, {Max - 4, 5, 0}},
    MoveCase{"extreme amounts", puzzle(Max, Max, Min, Min, 0, 3), Operation::BtoA, {-1, 0, 0}}
));

TEST(Refusal, MovesWithCAreRefusedWhileCIsAbsent)
{
    // C counts as absent for capacities 0, -3 and Min alike, and then exactly the operations
    // naming C are refused.
    for (std::int32_t capacityC : {0, -3, Min})
        for (Operation op : AllOperations)
            EXPECT_EQ(isRefused(puzzle(8, 8, 1, 5, 0, capacityC), op), involvesC(op)) << commandText(op);
    // An absent B refuses nothing; the table row pouring into an absent B shows that such a move
    // runs and changes nothing.
    for (Operation op : AllOperations)
        EXPECT_FALSE(isRefused(puzzle(8, 8, 1, 0, 0, 1), op)) << "B absent: " << commandText(op);
}

TEST(Moves, CommandTextsRoundTrip)
{
    const std::vector<std::string> expected = {"Наполни A", "Наполни B", "Наполни C", "Вылей A", "Вылей B", "Вылей C",
                                               "A->B", "A->C", "B->A", "B->C", "C->A", "C->B"};
    // Index i of the expected list must match the order of AllOperations, so this also pins that
    // order.
    for (std::size_t i = 0; i < AllOperations.size(); ++i) {
        EXPECT_EQ(commandText(AllOperations[i]), expected[i]);
        EXPECT_EQ(operationFromText(expected[i]), AllOperations[i]);
    }
    // Parsing is exact: a trailing space or lower-case letters give no operation.
    EXPECT_FALSE(operationFromText("A->B ").has_value());
    EXPECT_FALSE(operationFromText("a->b").has_value());
}

TEST(Buckets, CountClearAndDefault)
{
    // The default puzzle has a full A of 8 with B 5 and C 3 empty. Clearing empties every vessel
    // but keeps capacities. The count includes only positive capacities, so -1 and 0 both mark a
    // vessel absent.
    TBuckets buckets = DefaultPuzzle();
    EXPECT_EQ(buckets, puzzle(8, 8, 0, 5, 0, 3));
    EXPECT_EQ(BucketsNum(buckets), 3);
    ClearBuckets(buckets);
    EXPECT_EQ(buckets, puzzle(0, 8, 0, 5, 0, 3));
    EXPECT_EQ(BucketsNum(puzzle(0, 0, 0, -1, 0, 1)), 1);
    EXPECT_EQ(BucketsNum(puzzle(0, 0, 0, 0, 0, 0)), 0);
}

} // namespace

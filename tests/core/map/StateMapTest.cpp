/*
 * Tests StateNet, which unfolds the box of states (a, b, c) onto its faces, where one vessel is
 * empty or full, and StateMap, which computes and looks up a distance for each state: from the
 * start when there is no goal, and onward to the goal when there is one. Helpers build buckets for
 * the Solver, list every state in the box, count how many faces a state lies on, and build maps
 * that must be accepted and must finish computing. The tests check the net's cells and folds,
 * degenerate nets, the common unit, refusals and cancellation, agreement with the Solver on every
 * state, dead ends, and tasks without a tap or a sink.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Solver.h"
#include "StateMap.h"

namespace litrion {
namespace {

using Cell = StateNet::Cell;

// Each vessel gets its water, its capacity and a one-letter name, A, B or C.
TBuckets puzzle(const Amounts& capacities, const Amounts& water)
{
    TBuckets buckets;
    for (std::size_t i = 0; i < 3; ++i)
        buckets[i] = {water[i], capacities[i], std::string(1, static_cast<char>('A' + i))};
    return buckets;
}

// Lists every integer state of the box. A negative capacity counts as 0, so an absent vessel
// contributes only the amount 0; capacities 2, 1, 0 give 3 * 2 * 1 = 6 states.
std::vector<Amounts> boxStates(const Amounts& capacities)
{
    std::vector<Amounts> states;
    for (std::int32_t a = 0; a <= std::max(capacities[0], 0); ++a)
        for (std::int32_t b = 0; b <= std::max(capacities[1], 0); ++b)
            for (std::int32_t c = 0; c <= std::max(capacities[2], 0); ++c)
                states.push_back({a, b, c});
    return states;
}

// How many faces of the box a state lies on: one per present vessel that is empty or full.
std::size_t facesHolding(const Amounts& state, const Amounts& capacities)
{
    std::size_t faces = 0;
    // An absent vessel adds no face, even though its 0 is both empty and full.
    for (std::size_t i = 0; i < 3; ++i)
        if (capacities[i] > 0)
            faces += static_cast<std::size_t>(state[i] == 0) + static_cast<std::size_t>(state[i] == capacities[i]);
    return faces;
}

// EXPECT rather than ASSERT, so a refused or unfinished map is still returned after the failure is
// recorded.
StateMap computed(const MapInput& input)
{
    EXPECT_FALSE(StateMap::problem(input).has_value());
    StateMap map(input);
    EXPECT_TRUE(map.compute(nullptr));
    return map;
}

// Formats a state for failure messages.
std::string text(const Amounts& state)
{
    return std::to_string(state[0]) + "," + std::to_string(state[1]) + "," + std::to_string(state[2]);
}

// ---------------------------------------------------------------------------
// The net.

TEST(StateNet, DefaultPuzzleReachesAllOneHundredSixtyStatesEachOnEveryFaceItLiesOn)
{
    const Amounts capacities{8, 5, 3};
    const StateMap map = computed({capacities, {8, 0, 0}, std::nullopt, {}});
    // The box holds 9 * 6 * 4 = 216 states, of which 7 * 4 * 2 = 56 are inside; the remaining 160
    // lie on its surface.
    EXPECT_EQ(map.reachableCount(), 160u);
    std::size_t reachable = 0;
    for (const Amounts& state : boxStates(capacities)) {
        const bool reached = map.distance(state) != DistanceField::Unreachable;
        reachable += reached ? 1 : 0;
        const std::vector<Cell> copies = map.copies(state);
        EXPECT_EQ(copies.size(), facesHolding(state, capacities)) << text(state);
        // Pours always end with some vessel empty or full, so exactly the surface states are
        // reached.
        EXPECT_EQ(reached, !copies.empty()) << text(state) << ": reached exactly when on the surface";
        std::set<std::pair<int, int>> distinct;
        for (const Cell& cell : copies) {
            EXPECT_EQ(map.stateAt(cell), state) << text(state);
            distinct.insert({cell.x, cell.y});
        }
        // Two copies of one state never share a cell.
        EXPECT_EQ(distinct.size(), copies.size()) << text(state) << ": copies take cells of their own";
    }
    EXPECT_EQ(reachable, 160u);
}

// Two cells side by side on different faces are the two copies of one state on
// the faces' common edge, and every face of the box is there once.
class NetFolds : public ::testing::TestWithParam<Amounts> {};

TEST_P(NetFolds, NeighboursAcrossAFoldAreCopiesOfOneState)
{
    const StateNet net(GetParam());
    int folds = 0;
    const auto& faces = net.faces();
    for (std::size_t f = 0; f < faces.size(); ++f) {
        for (std::size_t g = 0; g < faces.size(); ++g) {
            if (f == g)
                continue;
            int shared = 0;
            // Every cell of face f is checked against its right and lower neighbours on face g.
            for (std::int32_t y = faces[f].corner.y; y < faces[f].corner.y + faces[f].height; ++y)
                for (std::int32_t x = faces[f].corner.x; x < faces[f].corner.x + faces[f].width; ++x)
                    for (const Cell next : {Cell{x + 1, y}, Cell{x, y + 1}}) {
                        EXPECT_FALSE(faces[g].contains({x, y})) << "faces overlap";
                        if (!faces[g].contains(next))
                            continue;
                        // Side-by-side cells of two faces must hold the same state, which is what
                        // makes the edge a fold.
                        ++shared;
                        EXPECT_EQ(net.stateOn(faces[f], {x, y}), net.stateOn(faces[g], next))
                            << "cells " << x << "," << y << " and " << next.x << "," << next.y;
                    }
            // Only right and lower neighbours are checked, so each fold is counted once, from the
            // face on its left or above.
            folds += shared > 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(folds, 5) << "a cross of six faces has five folds";
    // Each face fixes a different vessel and amount, so six distinct pairs mean no face repeats.
    std::set<std::pair<int, std::int32_t>> sides;
    for (const StateNet::Face& face : faces)
        sides.insert({face.fixedVessel, face.fixedAmount});
    EXPECT_EQ(sides.size(), 6u);
}

// The same sizes in another order, equal sizes and small boxes give nets of different shapes.
INSTANTIATE_TEST_SUITE_P(Capacities, NetFolds,
    ::testing::Values(Amounts{8, 5, 3}, Amounts{3, 5, 8}, Amounts{1, 1, 1}, Amounts{4, 7, 2},
        Amounts{2, 9, 4}));

TEST(StateNet, TwoVesselsMakeTheBilliardTableAndAPourRunsDiagonallyToItsSide)
{
    const Amounts capacities{9, 4, 0};
    const StateMap map = computed({capacities, {9, 0, 0}, std::nullopt, {}});
    ASSERT_EQ(map.net().faces().size(), 1u);
    // A single face one cell wider and taller than the capacities: 10 by 5.
    EXPECT_EQ(map.net().width(), 10);
    EXPECT_EQ(map.net().height(), 5);
    const std::vector<Cell> from = map.copies({9, 0, 0});
    ASSERT_EQ(from.size(), 1u);
    // The x is A's amount, and B grows upwards from the bottom row, so 9-0-0 sits at 9, 4.
    EXPECT_EQ(from[0], (Cell{9, 4})) << "A to the right, B upwards";
    // A->B: 4 litres go over, so the ball runs 4 cells left and 4 up to B's full side.
    const Amounts after = *MoveRule(capacities).next({9, 0, 0}, Operation::AtoB);
    EXPECT_EQ(after, (Amounts{5, 4, 0}));
    const std::vector<Cell> to = map.copies(after);
    ASSERT_EQ(to.size(), 1u);
    // 5-4-0 maps to x 5 and y 4 - 4 = 0.
    EXPECT_EQ(to[0], (Cell{5, 0}));
    // Inside the table nothing is ever reached; the rim is.
    EXPECT_EQ(map.distance({4, 2, 0}), DistanceField::Unreachable);
    EXPECT_EQ(map.distance(after), 1u);
}

TEST(StateNet, OneVesselIsASegmentAndNoVesselNothing)
{
    const StateNet segment({0, 6, 0});
    ASSERT_EQ(segment.faces().size(), 1u);
    // Six litres give seven cells, 0 to 6, in one row.
    EXPECT_EQ(segment.width(), 7);
    EXPECT_EQ(segment.height(), 1);
    EXPECT_EQ(segment.stateAt({4, 0}), (Amounts{0, 4, 0}));
    // The row below the segment lies outside the net.
    EXPECT_EQ(segment.stateAt({4, 1}), std::nullopt);

    const StateNet none({0, 0, 0});
    EXPECT_TRUE(none.faces().empty());
    EXPECT_EQ(none.width(), 0);
    EXPECT_EQ(none.stateAt({0, 0}), std::nullopt);
}

TEST(StateMap, DrawsOneCellPerCommonUnit)
{
    // Everything poured is a multiple of 2: 6-4-2 is drawn as 3-2-1.
    const StateMap map = computed({{6, 4, 2}, {6, 0, 0}, SolverGoal::anyVessel(3), {}});
    EXPECT_EQ(map.unit(), 2);
    // Widths are counted in units, so 6-4-2 is laid out as 3-2-1.
    EXPECT_EQ(map.net().width(), 2 * 3 + 2 * 1 + 4);
    EXPECT_EQ(map.stateAt(map.copies({2, 4, 0}).at(0)), (Amounts{2, 4, 0}));
    // An odd amount has no cell at unit 2.
    EXPECT_TRUE(map.copies({3, 4, 0}).empty());
    // The state is reached, but the goal cannot be, which NoWay marks apart from Unreachable.
    EXPECT_EQ(map.distance({2, 4, 0}), DistanceField::NoWay) << "3 litres are never measured";
    EXPECT_FALSE(map.isGoal({2, 4, 0}));
}

TEST(StateMap, RefusesWhatItCannotDrawWithAReason)
{
    // A 1000-litre box is still accepted.
    EXPECT_FALSE(StateMap::problem({{1000, 999, 998}, {1000, 0, 0}, std::nullopt, {}}).has_value());
    EXPECT_FALSE(StateMap::problem({{-5, 7, 0}, {0, 7, 0}, std::nullopt, {}}).has_value()) << "absent, not an error";
    const std::optional<std::string> large = StateMap::problem({{10000, 9999, 9998}, {0, 0, 0}, std::nullopt, {}});
    ASSERT_TRUE(large.has_value());
    EXPECT_NE(large->find("слишком большая"), std::string::npos);
    EXPECT_TRUE(StateMap::problem({{INT32_MAX, 0, 0}, {1, 0, 0}, std::nullopt, {}}).has_value());
    EXPECT_FALSE(StateMap::problem({{INT32_MAX, 0, 0}, {0, 0, 0}, std::nullopt, {}}).has_value()) << "one unit";
    // A start of 9 in an 8-litre vessel is refused.
    EXPECT_TRUE(StateMap::problem({{8, 5, 3}, {9, 0, 0}, std::nullopt, {}}).has_value());
}

TEST(StateMap, StopsWhenCancelled)
{
    // The flag is set before compute starts, so compute returns false instead of finishing.
    const std::atomic<bool> cancel{true};
    StateMap map({{300, 299, 298}, {300, 0, 0}, SolverGoal::anyVessel(1), {}});
    EXPECT_FALSE(map.compute(&cancel));
}

// ---------------------------------------------------------------------------
// Distances against the solver.

struct FieldCase {
    const char* what;
    MapInput input;
    // Names each case by its description in the test output.
    friend void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.what; }
};

class FieldAgreesWithSolver : public ::testing::TestWithParam<FieldCase> {};

// Without a goal: the fewest moves from the start to each state; with one: from
// each reachable state on to the goal (NoWay where the solver finds none).
TEST_P(FieldAgreesWithSolver, OnEveryStateOfTheBox)
{
    const MapInput& input = GetParam().input;
    const StateMap map = computed(input);
    const Solver solver;
    const TBuckets start = puzzle(input.capacities, input.start);
    std::uint32_t farthest = 0;
    for (const Amounts& state : boxStates(input.capacities)) {
        const std::uint32_t distance = map.distance(state);
        // Whether and how quickly the Solver reaches the state from the start decides whether the
        // map must have reached it.
        const SolveResult toState = solver.solve(start, SolverGoal::exactState(state));
        if (!toState.solved()) {
            EXPECT_EQ(distance, DistanceField::Unreachable) << text(state);
            continue;
        }
        ASSERT_NE(distance, DistanceField::Unreachable) << text(state);
        std::uint32_t expected = static_cast<std::uint32_t>(toState.ops.size());
        // With a goal, the expected value is the Solver's move count from the state onward, or
        // NoWay when the Solver finds none.
        if (input.goal) {
            const SolveResult onward = solver.solve(puzzle(input.capacities, state), *input.goal);
            expected = onward.solved() ? static_cast<std::uint32_t>(onward.ops.size()) : DistanceField::NoWay;
        }
        EXPECT_EQ(distance, expected) << text(state);
        // NoWay states do not count towards the largest distance.
        if (expected != DistanceField::NoWay)
            farthest = std::max(farthest, expected);
    }
    // maxDistance is the largest finite expected distance over the whole box.
    EXPECT_EQ(map.maxDistance(), farthest);
}

INSTANTIATE_TEST_SUITE_P(Puzzles, FieldAgreesWithSolver,
    ::testing::Values(FieldCase{"default puzzle from its start", {{8, 5, 3}, {8, 0, 0}, std::nullopt, {}}},
        FieldCase{"default puzzle, 4 in any vessel", {{8, 5, 3}, {8, 0, 0}, SolverGoal::anyVessel(4), {}}},
        FieldCase{"empty start, 2 in C", {{8, 5, 3}, {0, 0, 0}, SolverGoal::inVessel(VesselC, 2), {}}},
        FieldCase{"exact state", {{7, 4, 2}, {0, 0, 0}, SolverGoal::exactState({5, 0, 1}), {}}},
        FieldCase{"common unit 2", {{6, 4, 2}, {6, 0, 0}, SolverGoal::anyVessel(2), {}}},
        FieldCase{"C absent", {{9, 4, 0}, {9, 0, 0}, SolverGoal::anyVessel(6), {}}},
        FieldCase{"B absent", {{5, 0, 3}, {0, 0, 0}, SolverGoal::inVessel(VesselA, 4), {}}},
        FieldCase{"one vessel", {{5, 0, 0}, {0, 0, 0}, SolverGoal::anyVessel(5), {}}},
        FieldCase{"start inside the box", {{5, 4, 3}, {2, 1, 1}, std::nullopt, {}}},
        FieldCase{"start inside, goal outside", {{5, 4, 3}, {2, 1, 1}, SolverGoal::exactState({4, 0, 1}), {}}},
        FieldCase{"goal only the inside start", {{5, 4, 3}, {2, 1, 1}, SolverGoal::exactState({2, 1, 1}), {}}},
        FieldCase{"goal out of reach", {{6, 4, 2}, {6, 0, 0}, SolverGoal::anyVessel(3), {}}},
        FieldCase{"odd sizes", {{11, 7, 4}, {11, 0, 0}, SolverGoal::anyVessel(6), {}}}));

TEST(StateMap, DeadEndsAreReportedOnlyWhenSomeReachableStateCannotGoOn)
{
    // In the default puzzle every reached state can still reach 4 in some vessel.
    EXPECT_FALSE(computed({{8, 5, 3}, {8, 0, 0}, SolverGoal::anyVessel(4), {}}).hasDeadEnds());
    // Every state but the start itself has left the inside start for good.
    const StateMap back = computed({{5, 4, 3}, {2, 1, 1}, SolverGoal::exactState({2, 1, 1}), {}});
    // Any move leaves the inside start, and since pours end on the surface, no state can return to
    // it.
    EXPECT_TRUE(back.hasDeadEnds());
    EXPECT_EQ(back.distance({2, 1, 1}), 0u);
    EXPECT_EQ(back.distance({5, 0, 0}), DistanceField::NoWay);
}

} // namespace
} // namespace litrion

namespace litrion {
namespace {

// Without a tap and a sink only the states holding the start's 8 litres are reached,
// measured by pours alone.
TEST(StateMap, KeepsToTheTasksRulesWhenTheyTakeTheTapAndTheSinkAway)
{
    // Tap and sink are both off, so only pours between vessels are allowed.
    const WaterRules pours{false, false};
    const StateMap toward = computed({{8, 5, 3}, {8, 0, 0}, SolverGoal::split(4).under(pours), pours});
    // Seven pours lead from the start to an even 4-4 split.
    EXPECT_EQ(toward.distance({8, 0, 0}), 7u);
    EXPECT_EQ(toward.distance({4, 4, 0}), 0u);
    EXPECT_EQ(toward.distance({0, 5, 0}), DistanceField::Unreachable) << "5 l: water was poured away";
    EXPECT_TRUE(toward.isGoal({4, 4, 0}));
    const StateMap fromStart = computed({{8, 5, 3}, {8, 0, 0}, std::nullopt, pours});
    EXPECT_EQ(fromStart.distance({8, 0, 0}), 0u);
    // Only states holding 8 litres in total, on the surface of the box, are reached.
    EXPECT_EQ(fromStart.reachableCount(), 16u);
    EXPECT_LT(fromStart.reachableCount(), computed({{8, 5, 3}, {8, 0, 0}, std::nullopt, {}}).reachableCount());
}

} // namespace
} // namespace litrion

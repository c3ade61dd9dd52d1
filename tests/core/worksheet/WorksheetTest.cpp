/*
 * Tests the worksheet generator, where makeWorksheet builds a set of pouring tasks from
 * WorksheetOptions and a seed. expectKept rechecks each task against those options by reading its
 * file back, replaying its solution step by step and asking a fresh Solver for the fewest moves.
 * The other tests check that a seed repeats its set, that unusable options give no tasks and the
 * same reason worksheetOptionsProblem gives, and that a cancel flag ends with its own shortfall
 * text.
 */
#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "GoalWording.h"
#include "Operation.h"
#include "Solver.h"
#include "TaskFile.h"
#include "Worksheet.h"

namespace {

using litrion::SolverGoal;
using litrion::Worksheet;
using litrion::WorksheetOptions;
using litrion::WorksheetTask;

// Builds the starting state, with each of the three vessels empty at its capacity; a zero in
// capacities leaves that slot with no room.
litrion::TBuckets emptyVessels(const litrion::Amounts& capacities)
{
    litrion::TBuckets buckets;
    for (std::size_t i = 0; i < 3; ++i)
        buckets[i].MaxWater = capacities[i];
    return buckets;
}

// Everything a teacher is promised of each task, checked afresh by the solver and the readers.
void expectKept(const Worksheet& sheet, const WorksheetOptions& o)
{
    // ASSERT stops here on a short sheet and prints the shortfall that says why tasks were
    // missing.
    ASSERT_EQ(sheet.tasks.size(), static_cast<std::size_t>(o.count)) << sheet.shortfall;
    EXPECT_EQ(sheet.shortfall, "");
    // The key is the three capacities plus the goal amount, so emplace returns false for a second
    // task that repeats both.
    std::set<std::tuple<int, int, int, int>> seen;
    for (const WorksheetTask& task : sheet.tasks) {
        SCOPED_TRACE(task.wording);
        EXPECT_TRUE(seen.emplace(task.capacities[0], task.capacities[1], task.capacities[2], task.goal.amount).second);
        EXPECT_GE(task.vessels(), o.minVessels);
        EXPECT_LE(task.vessels(), o.maxVessels);
        // Only the vessels in use are range-checked, and each must differ from every earlier one.
        for (int i = 0; i < task.vessels(); ++i) {
            EXPECT_GE(task.capacities[i], o.minCapacity);
            EXPECT_LE(task.capacities[i], o.maxCapacity);
            for (int j = 0; j < i; ++j)
                EXPECT_NE(task.capacities[i], task.capacities[j]);
        }
        EXPECT_GE(task.fewest, o.minFewest);
        EXPECT_LE(task.fewest, o.maxFewest);

        // The file reads back as the trainer opens it, and its wording as its goal.
        const litrion::TaskFile file = litrion::readTask(task.fileText());
        ASSERT_TRUE(file.ok());
        EXPECT_EQ(file.Text, task.wording);
        EXPECT_EQ(litrion::Amounts(file.Capacities), task.capacities);
        // The goal parsed back from the wording must equal the goal the task was built for.
        EXPECT_EQ(litrion::goalFromTaskText(file.Text), std::optional<SolverGoal>(task.goal));

        // The solution reaches the goal in the fewest moves, which the solver confirms.
        litrion::TBuckets at = emptyVessels(task.capacities);
        // Each move must be allowed from the current amounts before it is applied; ASSERT stops at
        // a refused move because every later state would be meaningless.
        for (litrion::Operation op : task.solution) {
            ASSERT_FALSE(litrion::isRefused(at, op));
            litrion::applyOperation(at, op);
        }
        EXPECT_TRUE(task.goal.isMetBy({at[0].Water, at[1].Water, at[2].Water}, task.capacities));
        EXPECT_EQ(static_cast<int>(task.solution.size()), task.fewest);
        // An independent solve from empty vessels must agree with the stored fewest count.
        EXPECT_EQ(litrion::Solver().solve(emptyVessels(task.capacities), task.goal).moves(),
            static_cast<std::uint64_t>(task.fewest));

        // Without any one of its vessels the goal is out of reach or takes longer.
        if (task.vessels() == 3)
            for (int without = 0; without < 3; ++without) {
                // Copies the other two capacities into the first slots and leaves the third at 0.
                // For example, dropping index 1 from {9, 5, 3} gives {9, 3, 0}.
                litrion::Amounts rest{0, 0, 0};
                int k = 0;
                for (int i = 0; i < 3; ++i)
                    if (i != without)
                        rest[k++] = task.capacities[i];
                const litrion::SolveResult fewer = litrion::Solver().solve(emptyVessels(rest), task.goal);
                // Each vessel must matter: without it the goal is either unsolvable or needs
                // strictly more moves.
                EXPECT_TRUE(!fewer.solved() || fewer.moves() > static_cast<std::uint64_t>(task.fewest)) << without;
            }
    }
}

TEST(WorksheetTest, KeepsEveryPromiseOverSeedsAndRanges)
{
    // Four option sets, each tried with three seeds. benchLike asks for 20 tasks of 8 to 12 moves,
    // small caps capacities at 7, threeOnly forces three vessels and twoOnly allows at most two.
    WorksheetOptions benchLike;
    benchLike.count = 20;
    benchLike.minFewest = 8;
    benchLike.maxFewest = 12;
    WorksheetOptions small;
    small.count = 6;
    small.minFewest = 2;
    small.maxFewest = 4;
    small.maxCapacity = 7;
    WorksheetOptions threeOnly;
    threeOnly.count = 8;
    threeOnly.minVessels = 3;
    threeOnly.minCapacity = 5;
    threeOnly.maxCapacity = 20;
    WorksheetOptions twoOnly;
    twoOnly.maxVessels = 2;
    for (WorksheetOptions o : {benchLike, small, threeOnly, twoOnly})
        for (std::uint64_t seed : {1, 2, 977}) {
            SCOPED_TRACE(std::to_string(o.count) + " tasks, seed " + std::to_string(seed));
            // o is a copy made by the loop, so setting its seed leaves the four originals alone.
            o.seed = seed;
            expectKept(litrion::makeWorksheet(o), o);
        }
}

// Collects each task's file text, so that whole sets can be compared as vectors.
std::vector<std::string> texts(const Worksheet& sheet)
{
    std::vector<std::string> texts;
    for (const WorksheetTask& task : sheet.tasks)
        texts.push_back(task.fileText());
    return texts;
}

TEST(WorksheetTest, TheSameSeedGivesTheSameSet)
{
    WorksheetOptions o;
    o.seed = 42;
    const Worksheet first = litrion::makeWorksheet(o);
    EXPECT_EQ(texts(first), texts(litrion::makeWorksheet(o)));
    o.seed = 43;
    // A different seed must change at least one task's file.
    EXPECT_NE(texts(first), texts(litrion::makeWorksheet(o)));
    // Both kinds appear where both are asked for.
    const auto threes = std::count_if(first.tasks.begin(), first.tasks.end(), [](const WorksheetTask& t) { return t.vessels() == 3; });
    EXPECT_GT(threes, 0);
    EXPECT_LT(threes, static_cast<long>(first.tasks.size()));
}

TEST(WorksheetTest, SaysWhatCannotBeAskedAndWhatWasNotFound)
{
    struct Bad {
        const char* name;
        WorksheetOptions options;
    };
    WorksheetOptions none;
    none.count = 0;
    WorksheetOptions fourVessels;
    fourVessels.maxVessels = 4;
    WorksheetOptions tooFewCapacities;
    tooFewCapacities.minCapacity = 4;
    tooFewCapacities.maxCapacity = 5;  // three different vessels cannot fit
    WorksheetOptions upsideDown;
    upsideDown.minFewest = 9;
    upsideDown.maxFewest = 3;
    // For each unusable set, the reason must be non-empty, the sheet must be empty, and its
    // shortfall must be exactly that reason.
    for (const Bad& bad : {Bad{"no tasks", none}, Bad{"four vessels", fourVessels},
             Bad{"too few capacities", tooFewCapacities}, Bad{"moves upside down", upsideDown}}) {
        EXPECT_NE(litrion::worksheetOptionsProblem(bad.options), "") << bad.name;
        const Worksheet sheet = litrion::makeWorksheet(bad.options);
        EXPECT_TRUE(sheet.tasks.empty()) << bad.name;
        EXPECT_EQ(sheet.shortfall, litrion::worksheetOptionsProblem(bad.options)) << bad.name;
    }

    // Small vessels have no task that long: as many as there are, and a word why not more.
    WorksheetOptions rare;
    rare.maxCapacity = 4;
    rare.minFewest = 30;
    rare.maxFewest = 40;
    const Worksheet sheet = litrion::makeWorksheet(rare);
    EXPECT_TRUE(sheet.tasks.empty());
    // The shortfall says how many tasks were found out of how many were asked; 10 here is the
    // default count, since rare leaves count unset.
    EXPECT_NE(sheet.shortfall.find("нашлось только 0 из 10"), std::string::npos) << sheet.shortfall;

    // The flag is already set when makeWorksheet is called, so the result carries the interruption
    // text as its shortfall.
    const std::atomic<bool> cancel{true};
    EXPECT_EQ(litrion::makeWorksheet(WorksheetOptions(), &cancel).shortfall, "составление задач прервано");
}

} // namespace

// The tasks shipped with the trainer: every file must load, pose a solvable puzzle
// from the empty start, ask in its wording for the goal its index holds, and take
// exactly the number of moves the index promises.
//
// index.tsv has a header line, then one line per task: file name, goal, fewest moves.
// The goal is "4" (4 litres in any vessel), "A=4" (4 litres in vessel A) or
// "4/4/0" (exactly these amounts in A, B and C).

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Amounts.h"
#include "Buckets.h"
#include "GoalNotation.h"
#include "GoalWording.h"
#include "Solver.h"
#include "SolverGoal.h"
#include "TaskFile.h"
#include "TaskIndex.h"
#include "TaskReading.h"
#include "TextEncoding.h"

namespace fs = std::filesystem;

namespace {

const fs::path TasksDir{LITRION_TASKS_DIR};

struct IndexEntry {
    std::string file;
    std::string goal;
    std::size_t moves = 0;
};

void PrintTo(const IndexEntry& entry, std::ostream* out)
{
    *out << entry.file << " (goal " << entry.goal << ", " << entry.moves << " moves)";
}

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Read as the trainer reads it; a line it cannot read leaves its file unlisted.
std::vector<IndexEntry> readIndex()
{
    std::vector<IndexEntry> entries;
    for (const litrion::TaskIndexEntry& entry : litrion::readTaskIndex(readBytes(TasksDir / "index.tsv")))
        entries.push_back({entry.file, goalNotation(entry.goal), static_cast<std::size_t>(entry.moves)});
    return entries;
}

std::optional<litrion::SolverGoal> parseGoal(std::string_view text)
{
    return litrion::readGoalNotation(text);
}

TEST(TaskCollectionTest, GoalNotationIsUnderstood)
{
    using litrion::SolverGoal;
    auto any = parseGoal("12");
    ASSERT_TRUE(any);
    EXPECT_EQ(any->kind, SolverGoal::AnyVessel);
    EXPECT_EQ(any->amount, 12);

    auto inB = parseGoal("B=4");
    ASSERT_TRUE(inB);
    EXPECT_EQ(inB->kind, SolverGoal::Vessel);
    EXPECT_EQ(inB->vessel, litrion::VesselB);
    EXPECT_EQ(inB->amount, 4);

    auto state = parseGoal("6/6/0");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->kind, SolverGoal::State);
    EXPECT_EQ(state->state, (litrion::Amounts{6, 6, 0}));

    for (const char* bad : {"", "x", "D=4", "A=", "4/4", "4/4/0/0", "4//0", "-1", "4 ", "1234567890"})
        EXPECT_FALSE(parseGoal(bad)) << '"' << bad << '"';
}

// Lines written by hand: a Windows line end is read, a line that does not read is left out.
TEST(TaskCollectionTest, IndexLinesThatDoNotReadAreLeftOut)
{
    const std::vector<litrion::TaskIndexEntry> entries = litrion::readTaskIndex(
        "file\tgoal\tmoves\r\na.ltsk\t4\t6\r\nb.ltsk\tfour\t6\nc.ltsk\t4\nd.ltsk\tA=2\t7\textra\n\te.ltsk\t1\t1\n"
        "f.ltsk\t1/2/3\t12");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].file, "a.ltsk");
    EXPECT_EQ(entries[0].goal, litrion::SolverGoal::anyVessel(4));
    EXPECT_EQ(entries[0].moves, 6);
    EXPECT_EQ(entries[1].file, "f.ltsk");
    EXPECT_EQ(entries[1].goal, litrion::SolverGoal::exactState({1, 2, 3}));
    EXPECT_TRUE(litrion::readTaskIndex("").empty());
}

TEST(TaskCollectionTest, IndexAndFilesMatch)
{
    std::set<std::string> onDisk;
    for (const auto& item : fs::directory_iterator(TasksDir))
        if (item.path().extension() == ".ltsk")
            onDisk.insert(item.path().filename().string());

    std::vector<std::string> listed;
    for (const IndexEntry& entry : readIndex())
        listed.push_back(entry.file);

    EXPECT_GE(listed.size(), 20u);
    // Numbered from easy to hard, so the index follows the file names.
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size()) << "a file is listed twice";
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), onDisk);
}

TEST(TaskCollectionTest, IndexGoesFromEasyToHard)
{
    const std::vector<IndexEntry> entries = readIndex();
    ASSERT_FALSE(entries.empty());
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_LE(entries[i - 1].moves, entries[i].moves) << entries[i].file << " is easier than the task before it";
}

class TaskFileInCollection : public testing::TestWithParam<IndexEntry> {};

TEST_P(TaskFileInCollection, IsSolvableInTheListedNumberOfMoves)
{
    const IndexEntry& entry = GetParam();
    const std::string bytes = readBytes(TasksDir / entry.file);
    ASSERT_FALSE(bytes.empty()) << "missing or empty";

    EXPECT_FALSE(bytes.starts_with("\xEF\xBB\xBF")) << "byte-order mark would show in the task text";
    EXPECT_EQ(bytes.find('\r'), std::string::npos) << "lines must end with LF alone";
    EXPECT_TRUE(bytes.ends_with('\n'));
    EXPECT_TRUE(litrion::isUtf8(bytes));

    const litrion::TaskFile task = litrion::readTask(bytes);
    ASSERT_TRUE(task.ok()) << "bad line " << task.BadLine;
    EXPECT_FALSE(task.Text.empty());
    EXPECT_GT(task.Capacities[litrion::VesselA], 0);
    EXPECT_GT(task.Capacities[litrion::VesselB], 0);
    EXPECT_GE(task.Capacities[litrion::VesselC], 0);

    litrion::TBuckets buckets = litrion::DefaultPuzzle();
    ASSERT_TRUE(litrion::applyTask(task, buckets));
    EXPECT_EQ(litrion::waterOf(buckets), (litrion::Amounts{0, 0, 0}));

    const auto goal = parseGoal(entry.goal);
    ASSERT_TRUE(goal) << "cannot read the goal \"" << entry.goal << '"';
    // The trainer reads the same goal from the wording of the task.
    EXPECT_EQ(goalNotation(litrion::goalFromTaskText(task.Text)), entry.goal) << task.Text;
    // Read with its vessels, as the trainer opens it: the same goal, empty vessels, every move.
    const litrion::TaskReading reading = litrion::readTaskText(task.Text, task.Capacities);
    EXPECT_EQ(goalNotation(reading.goal), entry.goal) << task.Text;
    EXPECT_FALSE(reading.changesPuzzle()) << reading.said;

    const litrion::SolveResult result = litrion::Solver().solve(buckets, *goal);
    ASSERT_TRUE(result.solved()) << result.failure->message;
    EXPECT_EQ(result.ops.size(), entry.moves);
}

std::string testName(const testing::TestParamInfo<IndexEntry>& info)
{
    std::string name = info.param.file.substr(0, info.param.file.find('.'));
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name.empty() ? "unnamed" + std::to_string(info.index) : name;
}

INSTANTIATE_TEST_SUITE_P(Tasks, TaskFileInCollection, testing::ValuesIn(readIndex()), testName);

} // namespace

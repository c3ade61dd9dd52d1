/*
 * Tests the grader, which replays a pupil's algorithm lines on a task towards a SolverGoal and
 * fills a GradeRow. The row holds a Solved, NotSolved or Error verdict, the line where the goal
 * was met, the move count, the fewest possible moves, the end amounts and the moves still needed.
 * verdictSentence and classSummary put rows into Russian sentences. After the goal is met, a line
 * that is not a command only adds a note, while a move the task refuses is still an error.
 * FewestToGoal answers fewest-move questions, can be built once for a whole class, and is checked
 * against Solver.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Grade.h"

using litrion::GradeRow;
using litrion::SolverGoal;
using Verdict = GradeRow::Verdict;

namespace {

// Both tasks are read once at namespace scope, because Answer holds a reference to its task.
const litrion::TaskFile Classic = litrion::readTask("Отмерьте 4 л\n8\n5\n3\n");
const litrion::TaskFile TwoVessels = litrion::readTask("Отмерьте 1 л\n9\n4\n");

struct Answer {
    const char* name;
    // A reference, so the TaskFile it names must outlive the array of answers.
    const litrion::TaskFile& task;
    std::vector<std::string> lines;
    SolverGoal goal;
    Verdict verdict;
    // -1 means the goal was never met; 0 means it already held before any move.
    int goalLine;
    int moves;
    // Present only when solved, as moves minus fewest: 8 moves against 6 fewest gives 2.
    std::optional<int> extra;
    // 0 when no line is bad; otherwise the one-based number of the first bad line.
    int errorLine;
    std::string reason;
    std::string sentence;
};

TEST(GradeTest, MarksEachAnswerAsTheTrainerReplaysIt)
{
    // Six moves that reach 4 litres in the 8-5-3 task, which is also the fewest possible there.
    const std::vector<std::string> shortest{"Наполни B", "B->C", "C->A", "B->C", "Наполни B", "B->C"};
    std::vector<std::string> longer = shortest;
    longer.insert(longer.end(), {"Вылей A", "Вылей A"});
    // A bad line before the goal stops the count: "not a command" has only 1 move. After the goal,
    // later lines still count, but a non-command, even an empty line or a name, is only noted. A
    // mistyped command gets a hint naming the command it meant.
    const Answer answers[] = {
        {"shortest", Classic, shortest, SolverGoal::anyVessel(4), Verdict::Solved, 6, 6, 0, 0, "",
            "Решено: цель достигнута на строке 6, всего 6 ходов, наименьшее возможное — 6, лишних — 0."},
        {"goes on after the goal", Classic, longer, SolverGoal::anyVessel(4), Verdict::Solved, 6, 8, 2, 0, "",
            "Решено: цель достигнута на строке 6, всего 8 ходов, наименьшее возможное — 6, лишних — 2."},
        {"met at the start", Classic, {}, SolverGoal::exactState({0, 0, 0}), Verdict::Solved, 0, 0, 0, 0, "",
            "Решено: цель достигнута уже в начале, всего 0 ходов, наименьшее возможное — 0, лишних — 0."},
        {"not solved", Classic, {"Наполни B", "B->C"}, SolverGoal::inVessel(litrion::VesselB, 4), Verdict::NotSolved,
            -1, 2, std::nullopt, 0, "", "Не решено: в конце A 0, B 2, C 3, до цели нужно ещё 4 хода."},
        {"not a command", Classic, {"Наполни B", "налей A", "B->C"}, SolverGoal::anyVessel(4), Verdict::Error, -1, 1,
            std::nullopt, 2, "не команда", "Ошибка: строка 2 «налей A»: не команда. Замечание: похоже на команду «Наполни A»."},
        {"Cyrillic letter", Classic, {"Наполни А"}, SolverGoal::anyVessel(4), Verdict::Error, -1, 0, std::nullopt, 1,
            "не команда: буква «А» набрана кириллицей, нужна латинская A",
            "Ошибка: строка 1 «Наполни А»: не команда: буква «А» набрана кириллицей, нужна латинская A."},
        {"refused", TwoVessels, {"Наполни A", "A->C"}, SolverGoal::anyVessel(1), Verdict::Error, -1, 1, std::nullopt, 2,
            "Не могу — в этой задаче нет сосуда C", "Ошибка: строка 2 «A->C»: Не могу — в этой задаче нет сосуда C."},
        {"a bad line after the goal leaves it solved", Classic, {"Наполни B", "B->C", "Вылей  C"},
            SolverGoal::anyVessel(2), Verdict::Solved, 2, 2, 0, 3, "не команда",
            "Решено: цель достигнута на строке 2, всего 2 хода, наименьшее возможное — 2, лишних — 0. Замечание: "
            "строка 3 после цели — не команда, похоже на команду «Вылей C»."},
        {"a trailing empty line", Classic, {"Наполни B", "B->C", ""}, SolverGoal::anyVessel(2), Verdict::Solved, 2, 2,
            0, 3, "не команда",
            "Решено: цель достигнута на строке 2, всего 2 хода, наименьшее возможное — 2, лишних — 0. Замечание: "
            "строка 3 после цели — не команда."},
        {"the pupil's name at the end", Classic, {"Наполни B", "B->C", "Романова Катя, 6Б"}, SolverGoal::anyVessel(2),
            Verdict::Solved, 2, 2, 0, 3, "не команда",
            "Решено: цель достигнута на строке 2, всего 2 хода, наименьшее возможное — 2, лишних — 0. Замечание: "
            "строка 3 после цели — не команда."},
        {"a command mistyped before the goal", Classic, {"Наполни B", "B -> C"}, SolverGoal::anyVessel(2),
            Verdict::Error, -1, 1, std::nullopt, 2, "не команда",
            "Ошибка: строка 2 «B -> C»: не команда. Замечание: похоже на команду «B->C»."},
        {"a refused move after the goal is still an error", TwoVessels, {"Наполни B", "Наполни C"},
            SolverGoal::anyVessel(4), Verdict::Error, 1, 1, std::nullopt, 2, "Не могу — в этой задаче нет сосуда C",
            "Ошибка: строка 2 «Наполни C»: Не могу — в этой задаче нет сосуда C."},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        const GradeRow row = litrion::gradeAlgorithm(a.task, a.lines, a.goal);
        EXPECT_EQ(row.verdict, a.verdict);
        EXPECT_EQ(row.goalLine, a.goalLine);
        EXPECT_EQ(row.moves, a.moves);
        // extra() is derived from the row rather than stored.
        EXPECT_EQ(row.extra(), a.extra);
        EXPECT_EQ(row.errorLine, a.errorLine);
        EXPECT_EQ(row.reason, a.reason);
        EXPECT_EQ(litrion::verdictSentence(row), a.sentence);
    }
}

TEST(GradeTest, KnowsTheFewestMovesAndWhatIsLeftAtTheEnd)
{
    // Filling A and pouring into B leaves 3/5/0. fewest is counted from the start, so it stays 6
    // whatever the pupil did.
    const GradeRow row = litrion::gradeAlgorithm(Classic, {"Наполни A", "A->B"}, SolverGoal::anyVessel(4));
    EXPECT_EQ(row.fewest, 6);
    EXPECT_EQ(row.end, (litrion::Amounts{3, 5, 0}));
    ASSERT_TRUE(row.stillNeeded);

    // 10 litres cannot fit in vessels of 9 and 4, so fewest and stillNeeded are both empty, and
    // the sentence lists only the end amounts.
    const GradeRow unreachable = litrion::gradeAlgorithm(TwoVessels, {"Наполни A"}, SolverGoal::anyVessel(10));
    EXPECT_EQ(unreachable.verdict, Verdict::NotSolved);
    EXPECT_EQ(unreachable.fewest, std::nullopt);
    EXPECT_EQ(unreachable.stillNeeded, std::nullopt);
    EXPECT_EQ(litrion::verdictSentence(unreachable), "Не решено: в конце A 9, B 0, C 0.");
}

// A school-book task with no tap and no sink: replayed from its full vessel, a fill or
// an empty is an error, and the fewest moves are counted by the same rules.
TEST(GradeTest, MarksANoTapTaskByItsRules)
{
    const litrion::TaskFile kvass =
        litrion::readTask("Разделите поровну 8 л кваса из восьмилитрового сосуда с помощью пустых сосудов на 5 и 3 л\n8\n5\n3\n");
    // The no-tap rules come from the task wording: A starts full, as the 3/5/0 left by one A->B
    // below shows.
    const SolverGoal split = SolverGoal::split(4);
    const GradeRow solved =
        litrion::gradeAlgorithm(kvass, {"A->B", "B->C", "C->A", "B->C", "A->B", "B->C", "C->A"}, split);
    EXPECT_EQ(solved.verdict, Verdict::Solved);
    EXPECT_EQ(solved.goalLine, 7);
    EXPECT_EQ(solved.fewest, 7);

    const GradeRow filled = litrion::gradeAlgorithm(kvass, {"A->C", "Наполни A"}, split);
    EXPECT_EQ(filled.verdict, Verdict::Error);
    EXPECT_EQ(filled.errorLine, 2);
    EXPECT_EQ(litrion::verdictSentence(filled), "Ошибка: строка 2 «Наполни A»: Не могу — в этой задаче нет крана.");
    const GradeRow emptied = litrion::gradeAlgorithm(kvass, {"Вылей A"}, split);
    EXPECT_EQ(emptied.reason, "Не могу — в этой задаче воду выливать нельзя");

    const GradeRow notYet = litrion::gradeAlgorithm(kvass, {"A->B"}, split);
    EXPECT_EQ(notYet.verdict, Verdict::NotSolved);
    EXPECT_EQ(notYet.end, (litrion::Amounts{3, 5, 0}));
    // From 3/5/0, six more pours are still needed under the no-tap rules.
    EXPECT_EQ(notYet.stillNeeded, 6);
}

TEST(GradeTest, LongAlgorithmsKeepTheirLineNumbers)
{
    std::vector<std::string> lines(5000, "Вылей A");
    lines.insert(lines.end(), {"Наполни B", "B->C", "C->A", "B->C", "Наполни B", "B->C"});
    const GradeRow solved = litrion::gradeAlgorithm(Classic, lines, SolverGoal::anyVessel(4));
    EXPECT_EQ(solved.verdict, Verdict::Solved);
    EXPECT_EQ(solved.goalLine, 5006);
    EXPECT_EQ(solved.moves, 5006);
    EXPECT_EQ(solved.extra(), 5000);

    lines.resize(9000, "Вылей B");
    lines.push_back("пей");
    const GradeRow broken = litrion::gradeAlgorithm(Classic, lines, SolverGoal::anyVessel(4));
    EXPECT_EQ(broken.verdict, Verdict::Solved);
    EXPECT_EQ(broken.errorLine, 9001);
    EXPECT_EQ(broken.errorText, "пей");
    EXPECT_EQ(broken.note, "строка 9001 после цели — не команда");
    EXPECT_EQ(broken.moves, 9000);
    EXPECT_EQ(broken.goalLine, 5006);
}

// The trainer's own replay stops at the bad line as it always did: only the report explains.
TEST(GradeTest, TheTrainersReplayKeepsItsVerdict)
{
    // The session is driven in the order its replay needs: task, goal, algorithm, then replayAll.
    litrion::Session session;
    session.loadTask(Classic);
    session.setGoal(SolverGoal::anyVessel(2));
    session.loadAlgorithm({"Наполни B", "B->C", "B -> C"});
    const litrion::Session::ReplayResult result = session.replayAll();
    // fewest is built from the session's own start, and gradeReplay takes its verdict from the
    // session's stopped replay.
    const litrion::FewestToGoal fewest(session.puzzleStart(), SolverGoal::anyVessel(2));
    const GradeRow row = litrion::gradeReplay(session, result, SolverGoal::anyVessel(2), fewest);
    EXPECT_EQ(row.verdict, Verdict::Error);
    // Unlike gradeAlgorithm on the same lines, this row carries no note, so the sentence ends with
    // the reason and gives no hint.
    EXPECT_EQ(row.note, "");
    EXPECT_EQ(litrion::verdictSentence(row), "Ошибка: строка 3 «B -> C»: не команда.");
}

TEST(GradeTest, AnUnreadableFileIsAnErrorWithTheSystemsReason)
{
    // The system's reason is passed through as text, and errorLine is 0 because no line was read.
    const GradeRow row = litrion::unreadableRow("нет прав на чтение");
    EXPECT_EQ(row.verdict, Verdict::Error);
    EXPECT_EQ(row.errorLine, 0);
    EXPECT_EQ(litrion::verdictSentence(row), "Ошибка: файл не читается: нет прав на чтение");
}

TEST(GradeTest, SummarisesTheClass)
{
    const std::vector<GradeRow> rows{
        litrion::gradeAlgorithm(Classic, {"Наполни B", "B->C", "C->A", "B->C", "Наполни B", "B->C"},
            SolverGoal::anyVessel(4)),
        litrion::gradeAlgorithm(Classic, {"Наполни B"}, SolverGoal::anyVessel(4)),
        litrion::unreadableRow("нет такого файла"),
    };
    // Each row counts once by its verdict: the shortest solution, a single fill, and the
    // unreadable file.
    EXPECT_EQ(litrion::classSummary(rows), "Решено 1 из 3, не решено 1, с ошибкой 1.");
}

// A class is marked from one search: the field built for the first file answers
// every other, here without a search from a file's own state.
TEST(GradeTest, EveryFileOfAClassReadsTheOneSearch)
{
    // With nearBytes at 0, each file's stillNeeded can only come from the one field, and the loop
    // checks it against a fresh Solver search.
    litrion::FewestToGoal::Limits fieldAlone;
    fieldAlone.nearBytes = 0;
    const litrion::FewestToGoal fewest(litrion::taskStart(Classic), SolverGoal::anyVessel(4), fieldAlone);
    const std::vector<std::vector<std::string>> files{
        {"Наполни A", "A->B"}, {"Наполни B"}, {"Наполни B", "B->C", "Вылей C"}, {"Наполни A", "Наполни B", "Наполни C"}};
    for (const std::vector<std::string>& lines : files) {
        const GradeRow row = litrion::gradeAlgorithm(Classic, lines, SolverGoal::anyVessel(4), fewest);
        EXPECT_EQ(row.fewest, 6);
        // The end state is rebuilt from the task start with row.end's water, so that Solver
        // searches from the same state.
        litrion::TBuckets end = litrion::taskStart(Classic);
        for (std::size_t i = 0; i < 3; ++i)
            end[i].Water = row.end[i];
        const litrion::SolveResult search = litrion::Solver().solve(end, SolverGoal::anyVessel(4));
        ASSERT_TRUE(row.stillNeeded) << lines.size();
        // stillNeeded must equal the length of the solver's own shortest sequence from that state.
        EXPECT_EQ(*row.stillNeeded, static_cast<int>(search.ops.size())) << lines.size();
    }
}

// A goal a few moves from the start of big vessels is answered from the states asked
// of, a far one from the one search back from it: both as the solver answers.
TEST(GradeTest, NearAndFarGoalsAreCountedAsTheSolverCounts)
{
    struct Case {
        const char* name;
        litrion::Amounts capacities;
        SolverGoal goal;
    };
    const Case cases[] = {
        {"near, vessels of thousands of litres", {4000, 3999, 3998}, SolverGoal::anyVessel(5)},
        {"far, beyond the search from one state", {200, 199, 198}, SolverGoal::anyVessel(100)},
    };
    const litrion::Operation walk[] = {litrion::Operation::FillA, litrion::Operation::AtoB, litrion::Operation::BtoC,
        litrion::Operation::EmptyC, litrion::Operation::BtoC, litrion::Operation::FillA, litrion::Operation::AtoB};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capacities are written out as task-file text and read back with readTask, so the
        // start state comes through the same path as a real task.
        litrion::TBuckets at = litrion::taskStart(litrion::readTask("Задача\n" + std::to_string(c.capacities[0]) + "\n"
            + std::to_string(c.capacities[1]) + "\n" + std::to_string(c.capacities[2]) + "\n"));
        const litrion::FewestToGoal fewest(at, c.goal);
        // Before each move, fewest.from at the current state is compared with a fresh Solver
        // search, so seven states along the walk are checked, the start among them.
        for (const litrion::Operation op : walk) {
            const litrion::SolveResult expected = litrion::Solver().solve(at, c.goal);
            ASSERT_TRUE(expected.solved());
            // The amounts in the message name the state that disagreed.
            EXPECT_EQ(fewest.from(at), static_cast<int>(expected.moves())) << litrion::amountsText(litrion::waterOf(at));
            litrion::applyOperation(at, op);
        }
    }
}

} // namespace

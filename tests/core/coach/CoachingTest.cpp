/*
 * Exercises the coaching layer on the 8-5-3 puzzle with the goal of 4 litres in any vessel. It
 * covers the verdict on each move, the three-step hint ladder, the Tutor that gathers verdicts,
 * hints and shown solutions into status and success texts, and the status-line wording with its
 * shorter forms. The helpers build vessels from amounts, replay commands through MoveRule or a
 * Session, and ask the real Solver for the shortest way, so every expected distance comes from the
 * search rather than being written by hand. Tutor is driven either directly or by following a
 * Session's reports, and there the order of the report and the distance update matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CoachTexts.h"
#include "HintLadder.h"
#include "MoveJudgement.h"
#include "MoveRule.h"
#include "Solver.h"
#include "Tutor.h"

namespace litrion {
namespace {

const Amounts Capacities{8, 5, 3};
const Amounts Start{8, 0, 0};
const SolverGoal FourAnywhere = SolverGoal::anyVessel(4);

// Builds vessels A, B and C that hold the given water, with the fixed 8-5-3 capacities.
TBuckets buckets(const Amounts& water)
{
    TBuckets result;
    for (std::size_t i = 0; i < 3; ++i)
        result[i] = {water[i], Capacities[i], std::string(1, static_cast<char>('A' + i))};
    return result;
}

// Asks the solver for the shortest way to 4 litres anywhere. From the start of 8, 0, 0 this way
// has 6 moves.
std::vector<Operation> shortestFrom(const Amounts& water)
{
    return Solver().solve(buckets(water), FourAnywhere).ops;
}

// The distance is the length of that shortest way. A move counts as closer when this number drops.
int distance(const Amounts& water)
{
    return static_cast<int>(shortestFrom(water).size());
}

// The amounts from the start of 8-5-3 after each of `commands`.
std::vector<Amounts> pathOf(const std::vector<std::string>& commands)
{
    // Each command is parsed and applied with the 8-5-3 rule. Both dereferences expect a command
    // that parses and a move the rule allows, and the cases only use commands that do.
    const MoveRule rule(Capacities);
    std::vector<Amounts> path{Start};
    for (const std::string& command : commands)
        path.push_back(*rule.next(path.back(), *operationFromText(command)));
    return path;
}

// The session's report of the last of `commands`, pressed from the start of 8-5-3.
Session::Move lastMove(const std::vector<std::string>& commands)
{
    // A listener keeps the move of the latest report. The final dereference expects at least one
    // report to have carried a move.
    Session session;
    session.setPuzzle(buckets(Start));
    std::optional<Session::Move> last;
    session.setListener([&](const Session::Report& report) { last = report.move; });
    for (const std::string& command : commands)
        session.press(*operationFromText(command));
    return *last;
}

struct JudgementCase {
    const char* what;
    std::vector<std::string> commands;
    bool searchAnswered;  // false: the distances are not known yet
    const char* expected;  // empty: no verdict
};

TEST(MoveJudgement, EachKindOfMoveOn853WithFourAnywhereAsTheGoal)
{
    // Worked returns: A->B gives 3,5,0 and B->A brings back 8,0,0, seen 2 moves earlier. The round
    // A->B, B->C, empty C, B->A, fill A goes 3,5,0 → 3,2,3 → 3,2,0 → 5,0,0 → 8,0,0, back at the
    // start 5 moves on. "No change" and "returned" come from the path alone, so they appear even
    // while the search runs.
    const JudgementCase cases[] = {
        {"filling a full vessel", {"Наполни A"}, true, "ход ничего не изменил"},
        {"emptying an empty one", {"Вылей B"}, true, "ход ничего не изменил"},
        {"pouring from an empty one", {"B->C"}, true, "ход ничего не изменил"},
        {"pouring into a full one", {"A->B", "A->B"}, true, "ход ничего не изменил"},
        {"the first move of the shortest way", {"A->B"}, true, "ближе к цели"},
        {"the move that reaches the goal", {"A->B", "B->C", "C->A", "B->C", "A->B", "B->C"}, true, "ближе к цели"},
        {"a detour, as far as before", {"A->C"}, true, "не ближе к цели"},
        {"pouring away what was there", {"Вылей A"}, true, "не ближе к цели"},
        {"straight back", {"A->B", "B->A"}, true, "здесь вы уже были 2 хода назад"},
        {"back after a round", {"A->B", "B->C", "Вылей C", "B->A", "Наполни A"}, true,
         "здесь вы уже были 5 ходов назад"},
        {"the latest visit counts", {"A->B", "B->A", "A->B", "B->A"}, true, "здесь вы уже были 2 хода назад"},
        {"search still running", {"A->B"}, false, ""},
        {"nothing changed, search still running", {"Наполни A"}, false, "ход ничего не изменил"},
        {"a return, search still running", {"A->B", "B->A"}, false, "здесь вы уже были 2 хода назад"},
    };
    for (const JudgementCase& c : cases) {
        const std::vector<Amounts> path = pathOf(c.commands);
        std::optional<int> before;
        std::optional<int> after;
        // Distances exist only once the search has answered. Before is taken from the state ahead
        // of the last move, after from the last state.
        if (c.searchAnswered) {
            before = distance(path[path.size() - 2]);
            after = distance(path.back());
        }
        // judgeByPath reads the path alone. judgeMove adds the two distances to it, and an empty
        // result, meaning no verdict, is compared as an empty string.
        const std::optional<MoveJudgement> judgement = judgeMove(judgeByPath(path), before, after);
        EXPECT_EQ(judgement ? judgementText(*judgement) : std::string(), c.expected) << c.what;
    }
}

TEST(MoveJudgement, NothingToJudgeBeforeTheFirstMove)
{
    Tutor tutor;
    EXPECT_EQ(tutor.statusSuffix(6), "");
    // A report that changes the puzzle and the amounts but carries no move leaves nothing to
    // judge.
    tutor.follow({Session::PuzzleChanged | Session::AmountsChanged, std::nullopt}, 6, 0);
    EXPECT_EQ(tutor.statusSuffix(6), "") << "a new puzzle is no move";
}

TEST(HintLadder, ThreeStepsForOneStateEndWithTheOptimalMove)
{
    // One of the two shortest ways, given as a value as the coach would pass it.
    const std::vector<Operation> shortest{Operation::AtoB, Operation::BtoC, Operation::CtoA,
                                          Operation::BtoC, Operation::AtoB, Operation::BtoC};
    // This makes sure the hand-written way is as short as the one the solver finds.
    ASSERT_EQ(shortest.size(), shortestFrom(Start).size());
    HintLadder ladder;
    std::vector<std::string> hints;
    // Each call climbs one step: first the amount to make next, then the vessel to use, then the
    // exact move.
    for (int i = 0; i < HintLadder::Steps; ++i)
        hints.push_back(ladder.next(Capacities, Start, shortest));
    EXPECT_EQ(hints, (std::vector<std::string>{
                         "Подсказка 1 из 3. Ближайшая цель — получить 3 л.",
                         "Подсказка 2 из 3. Следующий ход — с сосудом A.",
                         "Подсказка 3 из 3. Следующий ход: A->B.",
                     }));
    EXPECT_EQ(ladder.used(), 3);
    EXPECT_EQ(ladder.next(Capacities, Start, shortest), hints.back()) << "the last step is repeated";
    EXPECT_EQ(ladder.used(), 3) << "and not counted again";

    // A move resets the ladder to the first step, but the count of hints used keeps growing, to 4
    // here.
    ladder.moved();
    EXPECT_EQ(ladder.next(Capacities, Start, shortest), hints.front()) << "a move starts the ladder again";
    EXPECT_EQ(ladder.used(), 4);
}

TEST(HintLadder, ANewStateStartsAtTheFirstStep)
{
    HintLadder ladder;
    ladder.next(Capacities, Start, shortestFrom(Start));
    ladder.next(Capacities, Start, shortestFrom(Start));
    // From 3,5,0 the hint names 2 litres, because 3 litres is already held and the way on makes 2
    // first.
    const Amounts after{3, 5, 0};
    // 3 is held already; the way on makes 2 first.
    EXPECT_EQ(ladder.next(Capacities, after, shortestFrom(after)), "Подсказка 1 из 3. Ближайшая цель — получить 2 л.");
    // restart clears the count as well as the step.
    ladder.restart();
    EXPECT_EQ(ladder.used(), 0);
}

TEST(HintLadder, AWayOfFullAndEmptyVesselsNamesTheFirstChange)
{
    const Amounts empty{0, 0, 0};
    const std::vector<Operation> fillB{Operation::FillB};
    // When the way's first change only fills or empties a vessel, step 1 names that vessel full or
    // empty instead of an amount.
    EXPECT_EQ(hintText(1, Capacities, empty, fillB), "Подсказка 1 из 3. Ближайшая цель — полный сосуд B.");
    EXPECT_EQ(hintText(2, Capacities, empty, fillB), "Подсказка 2 из 3. Следующий ход — с сосудом B.");
    const std::vector<Operation> emptyA{Operation::EmptyA};
    EXPECT_EQ(hintText(1, Capacities, Start, emptyA), "Подсказка 1 из 3. Ближайшая цель — пустой сосуд A.");
    // 3,2,3 → 3,2,0 → 3,0,2 → 3,5,2 → 3,4,3: the only new amount is the goal's 4,
    // which is no news; the first change is.
    const std::vector<Operation> toFour{Operation::EmptyC, Operation::BtoC, Operation::FillB, Operation::BtoC};
    EXPECT_EQ(hintText(1, Capacities, Amounts{3, 2, 3}, toFour), "Подсказка 1 из 3. Ближайшая цель — пустой сосуд C.");
}

TEST(Tutor, StatusSaysWhatTheMoveDidOnceTheSearchAnswers)
{
    Tutor tutor;
    EXPECT_EQ(tutor.statusSuffix(6), "");
    // moved gets the distance before the move. statusSuffix is then given the distance after it: 6
    // then 5 reads as closer.
    tutor.moved(lastMove({"A->B"}), 6);
    EXPECT_EQ(tutor.statusSuffix(std::nullopt), "") << "the distance after the move is not known yet";
    EXPECT_EQ(tutor.statusSuffix(5), " · ближе к цели");
    const Amounts afterMove = pathOf({"A->B"}).back();
    tutor.hint(Capacities, afterMove, shortestFrom(afterMove));
    EXPECT_EQ(tutor.statusSuffix(5), " · ближе к цели · подсказок: 1");
    // changed drops the verdict but keeps the hint count.
    tutor.changed();
    EXPECT_EQ(tutor.statusSuffix(5), " · подсказок: 1") << "an undo is no move to judge";
    // The second A->B pours into a full B. That verdict needs no distance, so it shows even though
    // the distance after is unknown.
    tutor.moved(lastMove({"A->B", "A->B"}), std::nullopt);
    EXPECT_EQ(tutor.statusSuffix(std::nullopt), " · ход ничего не изменил · подсказок: 1");
    // A distance of 0 after the move means the goal is reached, and the verdict is left out.
    tutor.moved(lastMove({"A->B", "A->B", "B->C"}), 1);
    EXPECT_EQ(tutor.statusSuffix(0), " · подсказок: 1") << "the goal reached says enough";
    tutor.restart();
    EXPECT_EQ(tutor.statusSuffix(5), "");
}

TEST(Tutor, FollowsTheSessionsReports)
{
    Session session;
    Tutor tutor;
    std::optional<int> distance;  // what the coach knew before each change
    session.setListener([&](const Session::Report& report) {
        // The Tutor must get the distance known before this change, so it is handed over first and
        // only then recomputed for the new amounts. The distance is known only while a goal is
        // set.
        tutor.follow(report, distance, session.opening());
        distance = session.goal() ? std::optional<int>(litrion::distance(session.amounts())) : std::nullopt;
    });
    session.setGoal(FourAnywhere);
    // A hint taken before the first move already counts toward this opening's record.
    tutor.hint(Capacities, Start, shortestFrom(Start));
    session.press(Operation::AtoB);
    EXPECT_EQ(tutor.statusSuffix(distance), " · ближе к цели · подсказок: 1");
    session.press(Operation::BtoA);
    EXPECT_EQ(tutor.statusSuffix(distance), " · здесь вы уже были 2 хода назад · подсказок: 1");
    session.undo();
    EXPECT_EQ(tutor.statusSuffix(distance), " · подсказок: 1") << "taking a move back is no move";
    session.reset();
    EXPECT_EQ(tutor.statusSuffix(distance), " · подсказок: 1") << "a reset keeps the record of the opening";
    session.undo();
    session.setGoal(SolverGoal::anyVessel(2));
    EXPECT_EQ(tutor.statusSuffix(distance), " · подсказок: 1") << "help counts for the opening, whatever its goal";
    session.setGoal(FourAnywhere);

    // A task opened anew, even the same one with the same goal, starts the record afresh.
    TaskFile task;
    task.Text = "Отмерьте 4 л";
    task.Capacities = {8, 5, 3};
    // Each load clears the status, even when the same task is loaded again. Then a shown solution
    // and one hint are recorded for that opening.
    for (int opened = 0; opened < 2; ++opened) {
        session.loadTask(task);
        EXPECT_EQ(tutor.statusSuffix(distance), "") << "opened " << opened + 1;
        tutor.solutionShown();
        tutor.hint(Capacities, Start, shortestFrom(Start));
    }
    EXPECT_EQ(tutor.successText(6, 6), "Цель достигнута за 6 ходов — это самое короткое решение! Вы взяли 1 подсказку "
                                       "и смотрели готовое решение.");
    // The Tutor's records follow the session's undo history. One undo returns to the first load's
    // record, a second returns to the record from before either load, which holds the hint taken
    // at the start, and two redos bring back the second load's record.
    session.undo();
    EXPECT_EQ(tutor.statusSuffix(distance), " · подсказок: 1") << "back to the first opening, with its record";
    session.undo();
    EXPECT_EQ(tutor.statusSuffix(distance), " · подсказок: 1") << "back before both, with the first record";
    session.redo();
    session.redo();
    EXPECT_EQ(tutor.successText(6, 6), "Цель достигнута за 6 ходов — это самое короткое решение! Вы взяли 1 подсказку "
                                       "и смотрели готовое решение.");
}

TEST(Tutor, SuccessTextGivesExtraMovesHintsAndTheShownSolution)
{
    struct Case {
        int hints, moves, shortest;
        std::string text;
    };
    // The Russian plural follows each number: 1 ход, 2 хода, 20 ходов, 21 ход; 1 подсказку, 2
    // подсказки, 5 подсказок. The extra count is moves minus shortest, for example 21 − 1 = 20.
    const Case cases[] = {
        {0, 6, 6, "Цель достигнута за 6 ходов — это самое короткое решение! Вы обошлись без подсказок."},
        {1, 7, 6, "Цель достигнута за 7 ходов. Самое короткое решение — 6 ходов, у вас на 1 ход больше. "
                  "Вы взяли 1 подсказку."},
        {2, 8, 6, "Цель достигнута за 8 ходов. Самое короткое решение — 6 ходов, у вас на 2 хода больше. "
                  "Вы взяли 2 подсказки."},
        {5, 21, 1, "Цель достигнута за 21 ход. Самое короткое решение — 1 ход, у вас на 20 ходов больше. "
                   "Вы взяли 5 подсказок."},
    };
    for (const Case& c : cases) {
        Tutor tutor;
        // Each hint here is asked in another state than the one before, so each counts.
        const Amounts states[] = {Start, {3, 5, 0}};
        for (int i = 0; i < c.hints; ++i)
            tutor.hint(Capacities, states[i % 2], shortestFrom(states[i % 2]));
        EXPECT_EQ(tutor.successText(c.moves, c.shortest), c.text);
    }
    // Looking at the whole solution is counted as help, until the record starts again.
    Tutor tutor;
    // With no hints but a shown solution, the text says so instead of praising the user for
    // managing without help.
    tutor.solutionShown();
    EXPECT_EQ(tutor.successText(6, 6),
              "Цель достигнута за 6 ходов — это самое короткое решение! Подсказок вы не брали, но смотрели готовое решение.");
    tutor.hint(Capacities, Start, shortestFrom(Start));
    EXPECT_EQ(tutor.successText(8, 6), "Цель достигнута за 8 ходов. Самое короткое решение — 6 ходов, у вас на 2 хода больше. "
                                       "Вы взяли 1 подсказку и смотрели готовое решение.");
    tutor.restart();
    EXPECT_EQ(tutor.successText(6, 6), "Цель достигнута за 6 ходов — это самое короткое решение! Вы обошлись без подсказок.")
        << "the record starts again";
}

TEST(CoachStatus, SaysWhatIsKnownOfTheWayOn)
{
    // A FewestMoves holds a move count and an optional failure. reached is 0 moves with no
    // failure. NotReachable and TooLarge must be worded differently.
    const FewestMoves threeLeft{3, std::nullopt};
    const FewestMoves reached{};
    const FewestMoves never{0, SolverFailure{SolverReason::NotReachable, "так не получится"}};
    const FewestMoves declined{0, SolverFailure{SolverReason::TooLarge, "сосуды слишком велики"}};
    const std::string head = "Цель: 4 л в любом сосуде · ходов: 2 · ";
    struct Case {
        const FewestMoves* known;
        std::optional<SearchProgress> progress;
        std::string tail;
    };
    // Progress with nothing checked yet shows no figures. Larger figures are grouped in thousands
    // with no-break spaces.
    const Case cases[] = {
        {&threeLeft, std::nullopt, "до цели минимум 3 хода"},
        {&reached, std::nullopt, "цель достигнута"},
        {&never, std::nullopt, "Цель недостижима: так не получится"},
        // A declined search must not call a reachable goal unreachable.
        {&declined, std::nullopt, "Решение не найдено: сосуды слишком велики"},
        {nullptr, std::nullopt, "считаю ходы до цели…"},
        {nullptr, SearchProgress{0, 5000}, "считаю ходы до цели…"},
        {nullptr, SearchProgress{1234, 5000000}, "считаю ходы до цели: проверено 1\u00A0234 из 5\u00A0000\u00A0000…"},
    };
    // The false flag marks a goal that the task's wording did not set. The case below passes true
    // and gets the "from the task" wording.
    for (const Case& c : cases)
        EXPECT_EQ(coachStatus(FourAnywhere, {8, 5, 3}, false, 2, c.known, c.progress), head + c.tail);
    EXPECT_EQ(coachStatus(FourAnywhere, {8, 5, 3}, true, 2, &threeLeft, std::nullopt),
              "Цель из задания: 4 л в любом сосуде · ходов: 2 · до цели минимум 3 хода")
        << "a goal the task's wording set says where it came from";
}

// The shorter forms of a status line for a narrow window: its known phrases shorter, then
// shorter still, then only the parts with a figure; every figure and every word it does
// not know kept as they are.
TEST(CoachStatus, TheShorterFormsKeepEveryFigureAndUnknownWords)
{
    struct Case {
        const char* full;
        std::vector<std::string> shorter;
    };
    // Every case expects exactly three forms, and a form that cannot be shortened further is
    // repeated. The third form keeps only the parts with a figure, so "не ближе" and "без перемен"
    // go, while "были 2 хода назад" stays.
    const Case cases[] = {
        {"Цель из задания: 4 л в любом сосуде · ходов: 12 · до цели минимум 14 ходов · здесь вы уже были 2 хода назад"
         " · подсказок: 3",
         {"Цель: 4 л в любом · ходов 12 · до цели ≥ 14 ходов · уже были 2 хода назад · подсказок 3",
          "4 л · ход 12 · ≥ 14 ходов · были 2 хода назад · подск. 3",
          "4 л · ход 12 · ≥ 14 ходов · были 2 хода назад · подск. 3"}},
        {"Цель: A 6 л, B 6 л, C 0 л · ходов: 1 · до цели минимум 7 ходов · не ближе к цели",
         {"Цель: A 6 л, B 6 л, C 0 л · ходов 1 · до цели ≥ 7 ходов · не ближе",
          "A 6 л, B 6 л, C 0 л · ход 1 · ≥ 7 ходов · не ближе", "A 6 л, B 6 л, C 0 л · ход 1 · ≥ 7 ходов"}},
        {"Цель: 6 л в сосуде A · ходов: 3 · до цели минимум 2 хода · ход ничего не изменил",
         {"Цель: 6 л в сосуде A · ходов 3 · до цели ≥ 2 хода · без перемен",
          "6 л в сосуде A · ход 3 · ≥ 2 хода · без перемен", "6 л в сосуде A · ход 3 · ≥ 2 хода"}},
        {"Цель: 4 л в любом сосуде · ходов: 0 · считаю ходы до цели: проверено 1 из 9…",
         {"Цель: 4 л в любом · ходов 0 · считаю: проверено 1 из 9…", "4 л · ход 0 · считаю: проверено 1 из 9…",
          "4 л · ход 0 · считаю: проверено 1 из 9…"}},
        // Words the coach does not say itself stay whole: a note, a quote from the task.
        {"из задания: «Отмерьте 4 л» · заметка",
         {"из задания: «Отмерьте 4 л» · заметка", "из задания: «Отмерьте 4 л» · заметка", "из задания: «Отмерьте 4 л»"}},
        {"", {"", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shorterStatuses(c.full), c.shorter) << c.full;
}

TEST(CoachStatus, ASearchStillRunningIsSaidWithItsProgress)
{
    // The word for variants agrees with the total, 999 вариантов but 1 001 варианта, and thousands
    // are grouped with a no-break space.
    EXPECT_EQ(searchingText(std::nullopt), "Решение ещё ищется.");
    EXPECT_EQ(searchingText(SearchProgress{12, 999}), "Решение ещё ищется: проверено 12 из 999 вариантов.");
    EXPECT_EQ(searchingText(SearchProgress{12, 1001}), "Решение ещё ищется: проверено 12 из 1\u00A0001 варианта.");
}

} // namespace
} // namespace litrion

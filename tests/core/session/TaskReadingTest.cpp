/*
 * Tests that readTaskText turns a Russian wording and three vessel capacities into a TaskReading,
 * which holds a goal, an optional start, tap and sink rules, a refusal reason and short summaries.
 * Table rows are compared through compact notations: the goal through goalNotation, the start as
 * "a/b/c" and the rules as two letters. The Session tests load whole task files through readTask.
 * They check that the wording's start, goal and rules then govern pressed moves, replayed
 * algorithm lines, reset and undo.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "GoalNotation.h"
#include "Session.h"
#include "TaskFile.h"
#include "TaskReading.h"
#include "UserTexts.h"

namespace litrion {
namespace {

// One table row: text and capacities are the input, and the other four fields are the expected
// reading.
struct Wording {
    std::string_view text;
    // Capacities in A, B, C order; rows whose wording names only two vessels pass 0 as the third,
    // e.g. {9, 4, 0}.
    Amounts capacities;
    std::string_view goal;     // as goalNotation writes it
    std::string_view start;    // "8/0/0", or "-" when the wording states none
    std::string_view rules;    // "TS": tap and sink; "-" where one is taken away
    std::string_view refusal;  // why no goal, when none is read
};

// Gives "-" when there is no start and otherwise the three amounts joined by slashes, so {8, 0, 0}
// becomes "8/0/0".
std::string startNotation(const std::optional<Amounts>& start)
{
    if (!start)
        return "-";
    return std::to_string((*start)[0]) + "/" + std::to_string((*start)[1]) + "/" + std::to_string((*start)[2]);
}

// The first letter is T when the tap is allowed and the second is S when the sink is; {false,
// false} gives "--", and a pour-out ban alone gives "T-".
std::string rulesNotation(const WaterRules& rules)
{
    return std::string(rules.tap ? "T" : "-") + (rules.sink ? "S" : "-");
}

// Checks all four fields of every row; each failure streams the wording, so a failing row can be
// found in a long table.
void expectReadings(const std::vector<Wording>& cases)
{
    for (const Wording& c : cases) {
        const TaskReading reading = readTaskText(c.text, c.capacities);
        EXPECT_EQ(goalNotation(reading.goal), c.goal) << c.text;
        EXPECT_EQ(startNotation(reading.start), c.start) << c.text;
        EXPECT_EQ(rulesNotation(reading.rules), c.rules) << c.text;
        EXPECT_EQ(reading.refusal, c.refusal) << c.text;
        // The goal is optional, so its own rules are compared only when a goal was read.
        if (reading.goal) {
            EXPECT_EQ(reading.goal->rules, reading.rules) << "the goal is searched under the task's rules: " << c.text;
        }
    }
}

// A goal on one vessel prints as letter=amount, a goal for every vessel as a/b/c, and a goal for
// any vessel as just the amount; "наполовину" with {10, 6, 0} halves the 10-litre vessel to give
// A=5.
TEST(TaskReading, NamesTheVesselByItsLetterSizeOrRank)
{
    expectReadings({
        {"Нужно, чтобы в сосуде на 7 л оказалось 5 л воды.", {10, 7, 3}, "B=5", "-", "TS", ""},
        {"Налейте в сосуд на 7 л ровно 5 л.", {10, 7, 3}, "B=5", "-", "TS", ""},
        {"Налейте 5 л в 7-литровый бидон.", {10, 7, 3}, "B=5", "-", "TS", ""},
        {"Налейте 4 л в пятилитровую банку.", {8, 5, 3}, "B=4", "-", "TS", ""},
        {"Налейте 2 л в четырёхлитровый бидон.", {9, 4, 0}, "B=2", "-", "TS", ""},
        {"Сделайте так, чтобы в семилитровом оказалось 4 л.", {7, 5, 0}, "A=4", "-", "TS", ""},
        {"Налейте 6 л в большой сосуд.", {8, 5, 3}, "A=6", "-", "TS", ""},
        {"Получите 2 л в меньшем сосуде.", {7, 4, 0}, "B=2", "-", "TS", ""},
        {"Налейте 3 л в самый маленький сосуд.", {8, 5, 4}, "C=3", "-", "TS", ""},
        {"Налейте 2 л в средний сосуд.", {8, 5, 3}, "B=2", "-", "TS", ""},
        {"Наполните больший сосуд наполовину.", {10, 6, 0}, "A=5", "-", "TS", ""},
        // Latin letters, and Cyrillic ones: А, Б, В in the order of the alphabet, or look-alikes.
        {"Получите по 4 л в сосудах А и Б, а сосуд В оставьте пустым.", {8, 5, 3}, "4/4/0", "-", "TS", ""},
        {"Нужно, чтобы в Б было 2 л, а в В — 1 л.", {6, 4, 2}, "0/2/1", "-", "TS", ""},
        {"Налейте 4 л в А и 3 л в С.", {8, 5, 3}, "4/0/3", "-", "TS", ""},
        {"Налейте в сосуд В ровно три литра.", {8, 5, 3}, "B=3", "-", "TS", ""},
        {"В сосуде C должно оказаться 2 литра.", {8, 5, 3}, "C=2", "-", "TS", ""},
        {"Получите в одном из сосудов 1 л.", {5, 3, 0}, "1", "-", "TS", ""},
    });
}

// Number words are read as amounts, and units such as buckets or mugs are taken on the same scale
// as the capacities.
TEST(TaskReading, ReadsAmountsInWordsAndOtherUnits)
{
    expectReadings({
        {"Отмерьте одиннадцать литров.", {13, 5, 0}, "11", "-", "TS", ""},
        {"Как получить двенадцать литров?", {16, 9, 7}, "12", "-", "TS", ""},
        {"Нужно отмерить четыре ведра воды.", {9, 5, 0}, "4", "-", "TS", ""},
        {"Бочка на 16 вёдер полна вина. Как отлить 8 вёдер, имея пустые бочонки на 11 и 6 вёдер?", {16, 11, 6}, "8",
            "16/0/0", "--", ""},
        {"Из полного кувшина на 8 кружек отлейте 4 кружки с помощью кувшинов на 5 и 3 кружки.", {8, 5, 3}, "4",
            "8/0/0", "TS", ""},
    });
}

// Halving the full first vessel prints as "4+4" and fills that vessel in the start; "по 6 л в
// сосуды A и B" is instead a per-vessel goal, 6/6/0.
TEST(TaskReading, ReadsAnEqualSplit)
{
    expectReadings({
        {"Разделите поровну 8 л кваса из восьмилитрового сосуда с помощью пустых сосудов на 5 и 3 л.", {8, 5, 3}, "4+4",
            "8/0/0", "--", ""},
        {"Разделите 8 л кваса пополам.", {8, 5, 3}, "4+4", "8/0/0", "--", ""},
        {"Десятилитровый бидон полон молока. Разлейте молоко поровну в два бидона.", {10, 7, 3}, "5+5", "10/0/0", "--", ""},
        {"Как разделить 12 л воды на две равные части?", {12, 7, 5}, "6+6", "12/0/0", "TS", ""},
        {"Налейте по 6 л в сосуды A и B.", {12, 8, 5}, "6/6/0", "-", "TS", ""},
        {"Как отлить из полного бидона на 10 л ровно половину, используя бидоны на 7 и 3 л?", {10, 7, 3}, "5+5",
            "10/0/0", "TS", ""},
        {"Имеется бочка с 12 л бензина и два пустых бидона на 9 и 5 л. Как разлить бензин поровну?", {12, 9, 5}, "6+6",
            "12/0/0", "--", ""},
    });
}

// A stated stock sets the start, and phrases about a missing tap or a ban on pouring out clear one
// rule letter each; a start alone does not clear the rules, as the row with 2 l already in A keeps
// TS.
TEST(TaskReading, ReadsTheStartAndTheRules)
{
    expectReadings({
        {"В бидоне 10 л молока. Как отлить 5 л с помощью пустых 7- и 3-литрового сосудов?", {10, 7, 3}, "5",
            "10/0/0", "--", ""},
        {"В сосуде A уже есть 2 л. Получите 7 л в сосуде A.", {9, 4, 0}, "A=7", "2/0/0", "TS", ""},
        {"Крана нет, а в баке 12 л воды. Отмерьте 6 л.", {12, 7, 5}, "6", "12/0/0", "-S", ""},
        {"Воды больше взять негде: в бидоне 9 л. Как отлить 3 л с помощью кружки на 4 л?", {9, 4, 0}, "3", "9/0/0",
            "-S", ""},
        {"Проливать воду нельзя. Отмерьте 4 л с помощью полного сосуда на 8 л и пустых на 5 и 3 л.", {8, 5, 3}, "4",
            "8/0/0", "T-", ""},
        {"В бочке 10 л кваса, выливать квас можно. Отлейте 5 л, имея пустые сосуды на 7 и 3 л.", {10, 7, 3}, "5",
            "10/0/0", "-S", ""},
        {"Отмерьте 4 л, не выливая воду.", {8, 5, 3}, "4", "-", "T-", ""},
        {"Молочник продаёт молоко из бидона на 12 л. Как отмерить покупателю 6 л кувшинами на 8 и 5 л?", {12, 8, 5},
            "6", "12/0/0", "--", ""},
        // A tap and a sink said outright, or nothing said: the plain puzzle of empty vessels.
        {"Есть кран, раковина и два пустых ведра на 9 и 4 л. Наберите 6 л.", {9, 4, 0}, "6", "-", "TS", ""},
        {"Как с помощью сосудов 5 л и 3 л отмерить ровно 4 л?", {5, 3, 0}, "4", "-", "TS", ""},
    });
}

// Slash, comma, point, word and symbol fractions all give FractionRefusal, and so does a half that
// is not whole: half of 7 is 3.5. The start and rules are still read when the goal is refused, as
// the 3-litre row keeps 3/0/0 and "--".
TEST(TaskReading, RefusesFractionsAndVesselsTheTaskLacksSayingWhy)
{
    // Copied once, because each row stores its expected refusal as a string_view.
    const std::string fraction(FractionRefusal);
    expectReadings({
        {"Отмерьте 1/2 л воды.", {8, 5, 3}, "-", "-", "TS", fraction},
        {"Налейте 3/4 литра.", {8, 5, 3}, "-", "-", "TS", fraction},
        {"Получите 2,5 л.", {8, 5, 3}, "-", "-", "TS", fraction},
        {"Отлейте 0.5 л.", {8, 5, 3}, "-", "-", "TS", fraction},
        {"Отмерьте полтора литра.", {8, 5, 3}, "-", "-", "TS", fraction},
        {"Налейте ½ л в сосуд A.", {8, 5, 3}, "-", "-", "TS", fraction},
        {"Налейте пол-литра молока.", {8, 5, 3}, "-", "-", "--", fraction},
        {"Наполните больший сосуд наполовину.", {7, 4, 0}, "-", "-", "TS", fraction},
        {"Разделите 7 л сока пополам.", {7, 4, 3}, "-", "-", "--", fraction},
        {"Трёхлитровая банка полна сока. Как с помощью пустых банок на 1 и 2 литра разделить сок поровну?", {3, 2, 1},
            "-", "3/0/0", "--", fraction},
        {"Налейте 4 л в шестилитровую банку.", {8, 5, 3}, "-", "-", "TS", "в задаче нет сосуда на 6 л"},
        {"Налейте 2 л в больший сосуд.", {5, 5, 3}, "-", "-", "TS", "в задаче нет одного самого большого сосуда"},
        {"Отмерьте 10 л.", {8, 5, 3}, "-", "-", "TS", "в сосуды задачи цель «10 л в любом сосуде» не помещается"},
    });
}

// said covers the whole reading, goal included, while saidOfPuzzle covers only the start and
// rules.
TEST(TaskReading, SaysWhatWasReadInAFewWords)
{
    EXPECT_EQ(readTaskText("Разделите поровну 8 л кваса из восьмилитрового сосуда с помощью пустых сосудов на 5 и 3 л",
                  {8, 5, 3}).said,
        "из задания: в A 8 л, крана нет, выливать нельзя, цель: по 4 л в A и B");
    EXPECT_EQ(readTaskText("Разделите 8 л кваса пополам.", {8, 5, 3}).saidOfPuzzle,
        "из задания: в A 8 л, крана нет, выливать нельзя");
    EXPECT_EQ(readTaskText("Отмерьте 4 л.", {8, 5, 3}).said, "из задания: цель: 4 л в любом сосуде");
    // Nothing but a goal was read, so saidOfPuzzle is empty and changesPuzzle is false; "Крана
    // нет" alone makes it true.
    EXPECT_EQ(readTaskText("Отмерьте 4 л.", {8, 5, 3}).saidOfPuzzle, "");
    EXPECT_EQ(readTaskText("Отмерьте 1/2 л воды.", {8, 5, 3}).said,
        "из задания: цель не прочитана: в задаче дробное количество — такого сосуды не отмерят");
    EXPECT_EQ(readTaskText("Задача про сосуды", {8, 5, 3}).said, "из задания: цель не прочитана");
    EXPECT_FALSE(readTaskText("Отмерьте 4 л.", {8, 5, 3}).changesPuzzle());
    EXPECT_TRUE(readTaskText("Крана нет. Отмерьте 4 л.", {8, 5, 3}).changesPuzzle());
}

} // namespace
} // namespace litrion

namespace litrion {
namespace {

// A task file: the wording on the first line, then the capacities 8, 5 and 3 on their own lines.
const char* const Kvass = "Разделите поровну 8 л кваса из восьмилитрового сосуда с помощью пустых сосудов на 5 и 3 л\n8\n5\n3\n";

TEST(SessionOfAWordedTask, StartsAsTheWordingSaysAndRefusesWhatItTakesAway)
{
    Session session;
    ASSERT_TRUE(session.loadTask(readTask(Kvass)));
    EXPECT_EQ(session.amounts(), (Amounts{8, 0, 0}));
    EXPECT_EQ(waterOf(session.puzzleStart()), (Amounts{8, 0, 0}));
    // The split goal carries the wording's rules of no tap and no sink.
    EXPECT_EQ(session.goal(), SolverGoal::split(4).under(WaterRules{false, false}));
    EXPECT_EQ(session.refusalOf(Operation::FillB), "в этой задаче нет крана");
    EXPECT_EQ(session.refusalOf(Operation::EmptyA), "в этой задаче воду выливать нельзя");
    // An allowed pour has an empty refusal text.
    EXPECT_EQ(session.refusalOf(Operation::AtoB), "");
    EXPECT_FALSE(session.press(Operation::FillB).applied);
    EXPECT_FALSE(session.press(Operation::EmptyA).applied);
    // Refused presses leave no commands behind.
    EXPECT_EQ(session.commands().count(), 0);
    EXPECT_TRUE(session.press(Operation::AtoC).applied);

    // A pupil's own goal is searched by the task's rules too.
    session.setGoal(SolverGoal::anyVessel(1));
    EXPECT_EQ(session.goal()->rules, (WaterRules{false, false}));

    session.reset();
    // A reset goes back to the wording's start, not to empty vessels.
    EXPECT_EQ(session.amounts(), (Amounts{8, 0, 0})) << "starting again fills the vessel the wording fills";

    // A replayed fill stops the replay, as a pressed one is refused.
    session.loadAlgorithm(LineStore{"A->B", "Наполни A"});
    const Session::ReplayResult replay = session.replayAll();
    EXPECT_EQ(replay.outcome, Session::ReplayOutcome::Refused);
    // The refused fill is the second entry, so the reported line index counts from zero.
    EXPECT_EQ(replay.line, 1);
    EXPECT_EQ(refusalOfLine(session, "Наполни A"), "в этой задаче нет крана");
}

TEST(SessionOfAWordedTask, APlainTaskAfterItHasEveryMoveAgainAndUndoBringsTheRulesBack)
{
    Session session;
    ASSERT_TRUE(session.loadTask(readTask(Kvass)));
    // Loading a plain task drops the previous wording's start and rules.
    ASSERT_TRUE(session.loadTask(readTask("Отмерьте 4 л\n8\n5\n3\n")));
    EXPECT_EQ(session.amounts(), (Amounts{0, 0, 0}));
    EXPECT_TRUE(session.rules().standard());
    EXPECT_TRUE(session.press(Operation::FillA).applied);
    session.reset();
    EXPECT_EQ(session.amounts(), (Amounts{0, 0, 0})) << "a plain task starts again empty";

    // Undo steps back through the reset, the fill and the task load, in reverse order, restoring
    // Kvass's full A and its tap ban.
    ASSERT_TRUE(session.undo());  // the reset
    ASSERT_TRUE(session.undo());  // the fill
    ASSERT_TRUE(session.undo());  // the plain task
    EXPECT_EQ(session.amounts(), (Amounts{8, 0, 0}));
    EXPECT_FALSE(session.rules().tap);
    EXPECT_FALSE(session.press(Operation::FillA).applied);
}

} // namespace
} // namespace litrion

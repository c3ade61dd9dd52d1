#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QStatusBar>

#include <QListView>
#include <QSignalSpy>
#include <new>

#include "Bytes.h"
#include "Grade.h"
#include "TaskFile.h"
#include "WayFinder.h"
#include "SolutionModel.h"
#include "UserTexts.h"
#include "CoachingFixture.h"

namespace {



TEST_F(Coaching, StatusShowsTheGoalAndSuccessIsAnnouncedOnce)
{
    EXPECT_EQ(status(), QString());
    setGoal(litrion::SolverGoal::anyVessel(4));
    EXPECT_EQ(status(), QStringLiteral("Цель: 4 л в любом сосуде · ходов: 0 · до цели минимум 6 ходов"));
    trigger("AtoCAction");  // 5, 0, 3: a detour
    EXPECT_TRUE(status().startsWith(QStringLiteral("Цель: 4 л в любом сосуде · ходов: 1 · до цели минимум ")));

    dialogs.applySolution = true;
    trigger("SolutionAction");
    ASSERT_FALSE(dialogs.solutionShown.isEmpty());
    EXPECT_TRUE(dialogs.solutionShown[0].startsWith(QStringLiteral("Цель: 4 л в любом сосуде. Самое короткое решение\u00A0— ")));
    const int applied = static_cast<int>(lines().size()) - 1;
    EXPECT_EQ(applied, dialogs.solutionShown.size() - 1);
    EXPECT_TRUE(std::find(amounts().begin(), amounts().end(), 4) != amounts().end());
    const QString expected = QStringLiteral("Цель достигнута за %1. Самое короткое решение — 6 ходов, у вас на %2 больше. "
                                            "Подсказок вы не брали, но смотрели готовое решение.")
                                 .arg(movesText(applied + 1), movesText(applied + 1 - 6));
    EXPECT_EQ(dialogs.messages, QStringList{expected});
    EXPECT_TRUE(status().endsWith(QStringLiteral("цель достигнута")));

    trigger("UndoAction");
    trigger("RedoAction");
    EXPECT_EQ(dialogs.messages.size(), 1) << "the success is announced once";
}

// A task's wording sets the goal as the task opens; «Цель…» changes or clears it.
TEST_F(Coaching, TheTaskSetsItsGoalWhichThePupilMayChangeOrClear)
{
    const auto load = [&](const char* name, const std::string& bytes) {
        triggerWithFile("LoadTaskAction", files.write(QString::fromLatin1(name), bytes));
    };
    load("t.ltsk", "В сосудах 9 л и 4 л отмерьте 6 л\n9\n4\n");
    EXPECT_EQ(form.session().goal(), litrion::SolverGoal::anyVessel(6));
    EXPECT_EQ(status(), QStringLiteral("Цель из задания: 6 л в любом сосуде · ходов: 0 · до цели минимум 8 ходов"));
    trigger("GoalAction");  // cancelled
    ASSERT_EQ(dialogs.goalProposals.size(), 1u);
    EXPECT_EQ(dialogs.goalProposals[0], litrion::SolverGoal::anyVessel(6));
    EXPECT_TRUE(status().startsWith(QStringLiteral("Цель из задания: "))) << "a cancelled dialog changes nothing";

    setGoal(litrion::SolverGoal::inVessel(litrion::VesselA, 6));
    EXPECT_EQ(status(), QStringLiteral("Цель: 6 л в сосуде A · ходов: 0 · до цели минимум 8 ходов"));
    trigger("ResetAction");
    EXPECT_TRUE(form.session().goal().has_value()) << "a reset keeps the goal";
    EXPECT_TRUE(status().startsWith(QStringLiteral("Цель: 6 л в сосуде A · ходов: 0"))) << status().toStdString();
    dialogs.goals.push_back(std::optional<litrion::SolverGoal>());  // «Без цели»
    trigger("GoalAction");
    EXPECT_FALSE(form.session().goal());
    EXPECT_EQ(status(), QString());

    load("same.ltsk", "Налейте по 4 л в сосуды A и B\n9\n4\n");
    EXPECT_EQ(form.session().goal(), litrion::SolverGoal::exactState({4, 4, 0}));
    load("plain.ltsk", "Большие сосуды\n9\n4\n");
    EXPECT_FALSE(form.session().goal()) << "no goal in the wording, and the earlier task's is dropped";
    EXPECT_EQ(status(), QString());
    trigger("UndoAction");
    EXPECT_EQ(form.session().goal(), litrion::SolverGoal::exactState({4, 4, 0})) << "undoing a load brings the goal back";
    EXPECT_TRUE(status().startsWith(QStringLiteral("Цель из задания: "))) << status().toStdString();

    setGoal(litrion::SolverGoal::anyVessel(2));
    load("big.ltsk", "Отмерьте 12 л\n9\n4\n");
    EXPECT_FALSE(form.session().goal()) << "12 l fits in neither vessel";
    trigger("UndoAction");
    EXPECT_TRUE(status().startsWith(QStringLiteral("Цель: 2 л в любом сосуде"))) << status().toStdString();
}

// A school-book task: a vessel full of kvass, no tap, no sink, an equal split. The
// window starts from the full vessel, refuses what the task takes away, and the coach
// counts and hints under the same rules.
TEST_F(Coaching, ANoTapTaskStartsFullRefusesTheTapAndCoachesByItsRules)
{
    loadTask("Разделите поровну 8 л кваса из восьмилитрового сосуда с помощью пустых сосудов на 5 и 3 л\n8\n5\n3\n");
    EXPECT_EQ(amounts(), (std::array{8, 0, 0}));
    ASSERT_TRUE(waitForCoach());
    EXPECT_TRUE(status().startsWith(QStringLiteral("Цель из задания: по 4 л в A и B · ходов: 0 · до цели минимум 7 ходов")))
        << status().toStdString();
    EXPECT_TRUE(status().endsWith(QStringLiteral(" · из задания: в A 8 л, крана нет, выливать нельзя")))
        << status().toStdString();

    const auto bar = [&] { return form.findChild<QStatusBar*>()->currentMessage(); };
    trigger("FillBAction");
    EXPECT_EQ(dialogs.messages.last(), QStringLiteral("Не могу"));
    EXPECT_EQ(bar(), QStringLiteral("Не могу — в этой задаче нет крана"));
    trigger("EmptyAAction");
    EXPECT_EQ(bar(), QStringLiteral("Не могу — в этой задаче воду выливать нельзя"));
    EXPECT_TRUE(lines().empty()) << "a refused move records nothing";

    for (int i = 0; i < 3; ++i)
        trigger("HintAction");
    EXPECT_TRUE(dialogs.messages.last().startsWith(QStringLiteral("Подсказка 3 из 3. Следующий ход: ")));
    EXPECT_TRUE(dialogs.messages.last().contains(QStringLiteral("->"))) << "only pours are left";

    dialogs.applySolution = true;
    trigger("SolutionAction");
    ASSERT_TRUE(waitForCoach());
    EXPECT_EQ(lines().size(), 7u);
    EXPECT_EQ(amounts(), (std::array{4, 4, 0}));
    EXPECT_TRUE(status().contains(QStringLiteral("ходов: 7 · цель достигнута"))) << status().toStdString();

    trigger("ResetAction");
    EXPECT_EQ(amounts(), (std::array{8, 0, 0})) << "starting again starts from the full vessel";
}

TEST_F(Coaching, UnreachableGoalSaysWhy)
{
    dialogs.answers.push_back(files.write(QStringLiteral("even.ltsk"), "Чётные\n6\n4\n"));
    trigger("LoadTaskAction");
    setGoal(litrion::SolverGoal::anyVessel(3));
    EXPECT_TRUE(status().startsWith(QStringLiteral("Цель: 3 л в любом сосуде · ходов: 0 · Цель недостижима: ")));
    trigger("HintAction");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Цель недостижима: ")));
}

TEST_F(Coaching, HintSaysMoreEachTimeUpToTheNextMoveWithoutApplyingIt)
{
    setGoal(litrion::SolverGoal::anyVessel(4));
    for (int i = 0; i < 3; ++i)
        trigger("HintAction");
    ASSERT_EQ(dialogs.messages.size(), 3);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Подсказка 1 из 3. ")));
    EXPECT_TRUE(dialogs.messages[1].startsWith(QStringLiteral("Подсказка 2 из 3. ")));
    const QString prefix = QStringLiteral("Подсказка 3 из 3. Следующий ход: ");
    ASSERT_TRUE(dialogs.messages[2].startsWith(prefix));
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(amounts(), (std::array{8, 0, 0}));
    EXPECT_TRUE(status().endsWith(QStringLiteral(" · до цели минимум 6 ходов · подсказок: 3")));
    // Following the hint brings the goal one move closer.
    const QString move = dialogs.messages[2].mid(prefix.size()).chopped(1);
    for (QAction* a : form.actions())
        if (a->text() == move && a->objectName().endsWith(QStringLiteral("Action")))
            a->trigger();
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_TRUE(status().endsWith(QStringLiteral("до цели минимум 5 ходов · ближе к цели · подсказок: 3")));
    trigger("HintAction");
    EXPECT_TRUE(dialogs.messages.last().startsWith(QStringLiteral("Подсказка 1 из 3. "))) << "a move starts again";
    EXPECT_TRUE(status().endsWith(QStringLiteral(" · подсказок: 4")));
}

TEST_F(Coaching, LargePuzzlesAreSolvedInTheBackgroundAndStaleAnswersAreDropped)
{
    form.wayFinder().setSyncCells(0);
    setGoal(litrion::SolverGoal::anyVessel(4));
    EXPECT_TRUE(status().endsWith(QStringLiteral("…")));
    trigger("AtoBAction");
    trigger("BtoCAction");
    EXPECT_TRUE(status().endsWith(QStringLiteral("…")));
    // 3, 2, 3 is four moves from 4 in some vessel.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !status().endsWith(QStringLiteral("…")); }, 5000));
    EXPECT_EQ(status(), QStringLiteral("Цель: 4 л в любом сосуде · ходов: 2 · до цели минимум 4 хода"));
}

// A search over a million states takes tens of milliseconds: longer than a frame.
// The fewest moves from every state are found once, in the background; after that
// a move is answered at once, figure, verdict and hint alike.
TEST_F(Coaching, ALargePuzzleIsSearchedOnceOffTheWindowThreadThenEveryMoveIsLookedUp)
{
    form.wayFinder().setNearBytes(0);  // the field alone, without the search for a near goal beside it
    loadTask("Большие сосуды\n408\n407\n406\n");
    setGoal(litrion::SolverGoal::anyVessel(5));
    EXPECT_FALSE(form.wayFinder().ready()) << "the window waited for the search";
    trigger("HintAction");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Решение ещё ищется"))) << dialogs.messages[0].toStdString();
    trigger("FillAAction");  // while the search runs: it answers this move too
    ASSERT_TRUE(waitForCoach());
    for (const char* move : {"AtoBAction", "BtoCAction", "FillCAction"}) {
        trigger(move);
        ASSERT_TRUE(form.wayFinder().ready()) << move;
        const litrion::SolveResult expected = litrion::Solver().solve(form.session().buckets(), *form.session().goal());
        ASSERT_TRUE(expected.solved());
        EXPECT_TRUE(status().contains(QStringLiteral("до цели минимум %1 · ").arg(movesText(expected.movesSaturated()))))
            << status().toStdString();
        EXPECT_EQ(form.wayFinder().fromCurrent().ops, expected.ops);
    }
    trigger("HintAction");
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].startsWith(QStringLiteral("Подсказка 1 из 3"))) << dialogs.messages[1].toStdString();
}

// While that field is built, a goal a few moves away is found by a small search
// from the current amounts beside it: the figure and the hint come long before the
// field is whole, and the field answers the moves after it.
TEST_F(Coaching, ANearGoalIsAnsweredWhileTheFieldIsStillBuilt)
{
    form.wayFinder().setSyncCells(0);
    loadTask("Большие сосуды\n1000\n999\n998\n");
    setGoal(litrion::SolverGoal::anyVessel(1));
    ASSERT_TRUE(waitForCoach());
    EXPECT_TRUE(form.wayFinder().progress().has_value()) << "the field is still on its way";
    EXPECT_TRUE(status().endsWith(QStringLiteral("до цели минимум 2 хода"))) << status().toStdString();
    for (int i = 0; i < 3; ++i)
        trigger("HintAction");
    ASSERT_EQ(dialogs.messages.size(), 3);
    EXPECT_EQ(dialogs.messages.back(), QStringLiteral("Подсказка 3 из 3. Следующий ход: Наполни A."));
    trigger("FillAAction");
    ASSERT_TRUE(waitForCoach());
    EXPECT_TRUE(status().contains(QStringLiteral("до цели минимум 1 ход"))) << status().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.wayFinder().progress(); }, 120000)) << "the field was built";
    trigger("EmptyAAction");
    ASSERT_TRUE(form.wayFinder().ready()) << "the field answers at once";
    EXPECT_TRUE(status().contains(QStringLiteral("до цели минимум 2 хода"))) << status().toStdString();
}

// Vessels too large for that are searched after every move, still off the window's thread.
TEST_F(Coaching, BeyondTheOneSearchEveryMoveIsSearchedOffTheWindowThread)
{
    form.wayFinder().setFieldCells(0);
    loadTask("Большие сосуды\n408\n407\n406\n");
    setGoal(litrion::SolverGoal::anyVessel(5));
    ASSERT_TRUE(waitForCoach());
    trigger("FillAAction");
    EXPECT_FALSE(form.wayFinder().ready()) << "the window waited for the search";
    trigger("HintAction");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Решение ещё ищется"))) << dialogs.messages[0].toStdString();
    ASSERT_TRUE(waitForCoach());
    EXPECT_TRUE(status().contains(QStringLiteral("до цели минимум "))) << status().toStdString();
}

// 40000000, 39999999 and 39999998 litres measure 5 in 9 moves: too many states to
// number, but the search that keeps only those it meets finds them at once.
TEST_F(Coaching, HugeVesselsStillHaveANearGoalAndItsHint)
{
    loadTask("Огромные сосуды\n40000000\n39999999\n39999998\n");
    setGoal(litrion::SolverGoal::anyVessel(5));
    ASSERT_TRUE(waitForCoach());
    EXPECT_TRUE(status().endsWith(QStringLiteral("до цели минимум 9 ходов"))) << status().toStdString();
    trigger("HintAction");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Подсказка 1 из 3"))) << dialogs.messages[0].toStdString();
}

// The status line and a teacher's report give one count of the moves still needed:
// a goal that only a search of more than a couple of megabytes finds from the amounts
// while the field is built, a goal far enough for the field alone, and vessels too
// large for any field.
TEST_F(Coaching, TheStatusLineCountsTheMovesAsTheClassReportDoes)
{
    struct Case {
        const char* name;
        std::string task;
        int litres;
    };
    const Case cases[] = {
        {"158 moves from the start, near", "Задача\n1000\n999\n998\n", 80},
        {"far", "Задача\n450\n449\n448\n", 225},
        {"beyond any field", "Задача\n40000000\n39999999\n39999998\n", 5},
    };
    const std::vector<std::string> algorithm{"Наполни A", "A->B"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const litrion::SolverGoal goal = litrion::SolverGoal::anyVessel(c.litres);
        loadTask(c.task);
        setGoal(goal);
        ASSERT_TRUE(waitForCoach());
        ASSERT_TRUE(form.wayFinder().fewest().solved());
        const int fromStart = form.wayFinder().fewest().movesSaturated();
        trigger("FillAAction");
        trigger("AtoBAction");
        ASSERT_TRUE(waitForCoach());
        ASSERT_TRUE(form.wayFinder().fewest().solved());
        const litrion::GradeRow row = litrion::gradeAlgorithm(litrion::readTask(c.task), algorithm, goal);
        EXPECT_EQ(row.fewest, fromStart);
        EXPECT_EQ(row.stillNeeded, form.wayFinder().fewest().movesSaturated());
    }
}

// A goal beyond the search's memory is not called unreachable: the trainer only declines.
TEST_F(Coaching, DecliningToSearchIsNotCalledUnreachable)
{
    form.wayFinder().setSparseBytes(std::uint64_t{2} << 20);
    loadTask("Огромные сосуды\n100000\n99999\n99998\n");
    setGoal(litrion::SolverGoal::anyVessel(50000));
    ASSERT_TRUE(waitForCoach());
    EXPECT_TRUE(status().contains(QStringLiteral("Решение не найдено: Сосуды слишком велики: память для перебора (2 МБ) исчерпана")))
        << status().toStdString();
    EXPECT_FALSE(status().contains(QStringLiteral("недостижима")));
    trigger("HintAction");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Решение не найдено: "))) << dialogs.messages[0].toStdString();
}

// Two vessels are worked out, not searched: tens of millions of litres answer at once,
// however far the goal.
TEST_F(Coaching, AHugeTwoVesselPuzzleIsCoachedAtOnce)
{
    loadTask("Огромные сосуды\n33000000\n32999999\n");
    setGoal(litrion::SolverGoal::anyVessel(2));
    ASSERT_TRUE(form.wayFinder().ready()) << "the answer was searched for";
    EXPECT_TRUE(status().contains(QStringLiteral("до цели минимум 6 ходов"))) << status().toStdString();
    trigger("FillAAction");
    ASSERT_TRUE(form.wayFinder().ready());
    EXPECT_TRUE(status().contains(QStringLiteral("до цели минимум 5 ходов"))) << status().toStdString();
    for (int i = 0; i < 3; ++i)
        trigger("HintAction");
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_EQ(dialogs.messages.back(), QStringLiteral("Подсказка 3 из 3. Следующий ход: A->B."));

    setGoal(litrion::SolverGoal::anyVessel(16'500'000));
    ASSERT_TRUE(form.wayFinder().ready());
    EXPECT_GT(form.wayFinder().fromCurrent().moves(), 16'000'000u);
    EXPECT_TRUE(status().contains(QStringLiteral("до цели минимум %1").arg(movesText(static_cast<std::int64_t>(form.wayFinder().fromCurrent().moves())))));
    trigger("SolutionAction");
    ASSERT_FALSE(dialogs.solutionShown.isEmpty());
    EXPECT_TRUE(dialogs.solutionShown[0].contains(QStringLiteral("Показаны первые 131072\u00A0хода")))
        << dialogs.solutionShown[0].toStdString();
    EXPECT_FALSE(dialogs.solutionApplicable);
}

// Running out of memory is said in Russian, never as the name of an exception.
TEST_F(Coaching, RunningOutOfMemoryIsReportedInRussian)
{
    class Exhausted : public FakeDialogs {
        GoalAnswer askGoal(QWidget*, const litrion::SolverGoal&, const litrion::Amounts&) override
        {
            throw std::bad_alloc();
        }
    };
    Exhausted exhausted;
    TForm1 window{&exhausted};
    triggerNamed(window, "GoalAction");
    ASSERT_EQ(exhausted.messages.size(), 1);
    EXPECT_TRUE(exhausted.messages[0].contains(QStringLiteral("не хватило памяти"), Qt::CaseInsensitive))
        << exhausted.messages[0].toStdString();
}

} // namespace

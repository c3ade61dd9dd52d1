#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QStatusBar>

#include "Coach.h"
#include "WindowFixture.h"

namespace {

class Coaching : public WindowFixture {
protected:
    QString status() const { return form.findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->currentMessage(); }
    void setGoal(GoalChoice goal)
    {
        dialogs.goals.push_back(goal);
        trigger("GoalAction");
    }
    void loadAlgorithm(const std::string& bytes)
    {
        triggerWithFile("LoadProgramAction", files.write(QStringLiteral("a.lprg"), bytes));
    }
};

TEST_F(Coaching, UndoAndRedoRestoreExactly)
{
    EXPECT_FALSE(action("UndoAction")->isEnabled());
    EXPECT_FALSE(action("RedoAction")->isEnabled());
    const char* moves[] = {"FillAAction", "AtoBAction", "BtoCAction", "FillCAction", "CtoAAction"};
    std::vector<std::array<int, 3>> states{amounts()};
    for (const char* move : moves) {
        trigger(move);
        states.push_back(amounts());
    }
    const Lines all = lines();
    for (int i = 4; i >= 0; --i) {
        trigger("UndoAction");
        EXPECT_EQ(amounts(), states[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(lines(), Lines(all.begin(), all.begin() + i));
    }
    EXPECT_FALSE(action("UndoAction")->isEnabled());
    trigger("RedoAction");
    trigger("RedoAction");
    EXPECT_EQ(amounts(), states[2]);
    EXPECT_EQ(lines(), Lines(all.begin(), all.begin() + 2));
    EXPECT_EQ(form.Commands().selected(), 1);
    trigger("EmptyAAction");  // a new move clears what could be redone
    EXPECT_FALSE(action("RedoAction")->isEnabled());
    trigger("ResetAction");
    EXPECT_FALSE(action("UndoAction")->isEnabled());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(Coaching, StatusShowsTheGoalAndSuccessIsAnnouncedOnce)
{
    EXPECT_EQ(status(), QString());
    setGoal({4, GoalChoice::AnyVessel});
    EXPECT_EQ(status(), QStringLiteral("Цель: 4 л в любом сосуде · ходов: 0 · до цели не меньше 6"));
    trigger("AtoCAction");  // 5, 0, 3: a detour
    EXPECT_TRUE(status().startsWith(QStringLiteral("Цель: 4 л в любом сосуде · ходов: 1 · до цели не меньше ")));

    dialogs.applySolution = true;
    trigger("SolutionAction");
    ASSERT_FALSE(dialogs.solutionShown.isEmpty());
    EXPECT_TRUE(dialogs.solutionShown[0].startsWith(QStringLiteral("Цель: 4 л в любом сосуде. Кратчайшее решение — ")));
    const int applied = static_cast<int>(lines().size()) - 1;
    EXPECT_EQ(applied, dialogs.solutionShown.size() - 1);
    EXPECT_TRUE(std::find(amounts().begin(), amounts().end(), 4) != amounts().end());
    const QString expected = QStringLiteral("Цель достигнута за %1 ходов. Кратчайшее решение — 6 ходов.").arg(applied + 1);
    EXPECT_EQ(dialogs.messages, QStringList{expected});
    EXPECT_TRUE(status().endsWith(QStringLiteral("цель достигнута")));

    trigger("UndoAction");
    trigger("RedoAction");
    EXPECT_EQ(dialogs.messages.size(), 1) << "the success is announced once";
}

TEST_F(Coaching, GoalIsProposedFromTheTaskAndDroppedWhenItNoLongerFits)
{
    dialogs.answers.push_back(files.write(QStringLiteral("t.ltsk"), "В сосудах 9 л и 4 л отмерьте 6 л\n9\n4\n"));
    trigger("LoadTaskAction");
    trigger("GoalAction");  // cancelled
    ASSERT_EQ(dialogs.goalProposals.size(), 1u);
    EXPECT_EQ(dialogs.goalProposals[0], (GoalChoice{9, GoalChoice::AnyVessel}));
    setGoal({6, 0});
    EXPECT_EQ(status(), QStringLiteral("Цель: 6 л в сосуде A · ходов: 0 · до цели не меньше 8"));

    trigger("ResetAction");
    EXPECT_TRUE(form.coach().goal().has_value()) << "still fits 9 and 4";
    dialogs.answers.push_back(files.write(QStringLiteral("small.ltsk"), "Малые\n3\n2\n"));
    trigger("LoadTaskAction");
    EXPECT_FALSE(form.coach().goal().has_value());
    EXPECT_EQ(status(), QString());
}

TEST_F(Coaching, UnreachableGoalSaysWhy)
{
    dialogs.answers.push_back(files.write(QStringLiteral("even.ltsk"), "Чётные\n6\n4\n"));
    trigger("LoadTaskAction");
    setGoal({3, GoalChoice::AnyVessel});
    EXPECT_TRUE(status().startsWith(QStringLiteral("Цель: 3 л в любом сосуде · ходов: 0 · недостижима: ")));
    trigger("HintAction");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Цель недостижима: ")));
}

TEST_F(Coaching, HintNamesTheNextMoveOfAShortestSolutionWithoutApplyingIt)
{
    setGoal({4, GoalChoice::AnyVessel});
    trigger("HintAction");
    ASSERT_EQ(dialogs.messages.size(), 1);
    const QString prefix = QStringLiteral("Следующий ход: ");
    ASSERT_TRUE(dialogs.messages[0].startsWith(prefix));
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(amounts(), (std::array{8, 0, 0}));
    // Following the hint brings the goal one move closer.
    const QString move = dialogs.messages[0].mid(prefix.size());
    for (QAction* a : form.actions())
        if (a->text() == move && a->objectName().endsWith(QStringLiteral("Action")))
            a->trigger();
    EXPECT_EQ(lines().size(), 1u);
    EXPECT_TRUE(status().endsWith(QStringLiteral("до цели не меньше 5")));
}

TEST_F(Coaching, ReplayStepsFromThePuzzleStartAndStopsAtABadLine)
{
    trigger("FillBAction");
    loadAlgorithm("A->B\r\nB->C\r\nпей\r\nC->A\r\n");
    trigger("StepAction");
    EXPECT_EQ(amounts(), (std::array{3, 5, 0}));
    EXPECT_EQ(form.Commands().selected(), 0);
    trigger("StepAction");
    EXPECT_EQ(amounts(), (std::array{3, 2, 3}));
    EXPECT_EQ(form.Commands().selected(), 1);
    trigger("StepAction");
    EXPECT_EQ(form.Commands().selected(), 2);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Строка 3 «пей» — не команда. Выполнение остановлено.")});
    EXPECT_EQ(amounts(), (std::array{3, 2, 3}));
    EXPECT_EQ(lines().size(), 4u) << "a replay records nothing";
}

TEST_F(Coaching, ReplaySaysWhenVesselLettersAreCyrillic)
{
    loadAlgorithm("A->B\r\nВылей В\r\n");
    trigger("RunProgramAction");
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Строка 2 «Вылей В» — не команда: буква «В» набрана "
                                                           "кириллицей, нужна латинская B. Выполнение остановлено.")});
}

TEST_F(Coaching, RunGoesToTheEndOrStopsAtARefusedMove)
{
    trigger("ResetAction");
    loadAlgorithm("Наполни A\nA->B\n");
    trigger("RunProgramAction");
    EXPECT_EQ(amounts(), (std::array{3, 5, 0}));
    EXPECT_EQ(form.Commands().selected(), 1);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Алгоритм выполнен до конца.")});

    dialogs.messages.clear();
    dialogs.answers.push_back(files.write(QStringLiteral("two.ltsk"), "Два\n5\n3\n"));
    trigger("LoadTaskAction");
    loadAlgorithm("Наполни A\nA->C\nA->B\n");
    trigger("RunProgramAction");
    EXPECT_EQ(amounts(), (std::array{5, 0, 0}));
    EXPECT_EQ(form.Commands().selected(), 1);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Строка 2 «A->C»: Не могу. Выполнение остановлено.")});
}

TEST_F(Coaching, LargePuzzlesAreSolvedInTheBackgroundAndStaleAnswersAreDropped)
{
    form.coach().setSyncCells(0);
    setGoal({4, GoalChoice::AnyVessel});
    EXPECT_TRUE(status().endsWith(QStringLiteral("…")));
    trigger("AtoBAction");
    trigger("BtoCAction");
    EXPECT_TRUE(status().endsWith(QStringLiteral("…")));
    // 3, 2, 3 is four moves from 4 in some vessel.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !status().endsWith(QStringLiteral("…")); }, 5000));
    EXPECT_EQ(status(), QStringLiteral("Цель: 4 л в любом сосуде · ходов: 2 · до цели не меньше 4"));
}

TEST_F(Coaching, NewCommandsHaveTheirOwnShortcuts)
{
    QSet<QKeySequence> seen;
    for (QAction* a : form.actions()) {
        if (a->shortcut().isEmpty())
            continue;
        EXPECT_FALSE(seen.contains(a->shortcut())) << a->objectName().toStdString();
        seen.insert(a->shortcut());
    }
    EXPECT_EQ(action("UndoAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_EQ(action("RedoAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    EXPECT_EQ(action("StepAction")->shortcut(), QKeySequence(QStringLiteral("F8")));
}

TEST_F(Coaching, FileGivenAtStartOpensByItsKind)
{
    form.OpenFile(files.write(QStringLiteral("t1.ltsk"), "Задача\n7\n3\n"));
    EXPECT_EQ(form.Buckets[0].MaxWater, 7);
    trigger("SaveProgramAction");
    EXPECT_EQ(dialogs.requests.back().fileName, QStringLiteral("t1"));
    form.OpenFile(files.write(QStringLiteral("a.lprg"), "A->B\n"));
    EXPECT_EQ(lines(), Lines{"A->B"});
    form.OpenFile(files.write(QStringLiteral("notes.txt"), "x"));
    form.OpenFile(files.path(QStringLiteral("missing.ltsk")));
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("не задание")));
    EXPECT_TRUE(dialogs.messages[1].startsWith(QStringLiteral("Не удалось прочитать файл")));
}

TEST_F(Coaching, ExamplesMenuListsTheCollectionAndLoadsLikeATask)
{
    auto* menu = form.findChild<QMenu*>(QStringLiteral("ExamplesMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().isEmpty()) << "nothing is read before the menu opens";
    emit menu->aboutToShow();
    ASSERT_GE(menu->actions().size(), 20);
    QAction* first = menu->actions().constFirst();
    const QString path = first->data().toString();
    first->trigger();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Литрион - ") + path);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("TopPanel"))->text(), first->text());
    trigger("SaveProgramAction");
    EXPECT_EQ(dialogs.requests.back().fileName, QFileInfo(path).completeBaseName());
}

TEST_F(Coaching, PictureDescribesTheAmounts)
{
    auto* panel = form.findChild<QWidget*>(QStringLiteral("RightPanel"));
    EXPECT_EQ(panel->accessibleDescription(), QStringLiteral("A: 8 из 8, B: 0 из 5, C: 0 из 3"));
    trigger("AtoBAction");
    EXPECT_EQ(panel->accessibleDescription(), QStringLiteral("A: 3 из 8, B: 5 из 5, C: 0 из 3"));
}

TEST(MovesText, RussianPluralForms)
{
    const std::pair<int, const char*> cases[] = {{1, "1 ход"}, {2, "2 хода"}, {5, "5 ходов"}, {11, "11 ходов"},
                                                 {21, "21 ход"}, {24, "24 хода"}, {112, "112 ходов"}, {0, "0 ходов"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(movesText(n), QString::fromUtf8(text));
}

} // namespace

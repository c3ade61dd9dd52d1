/*
 * Tests through the window how a loaded algorithm is replayed from the puzzle's start, either all
 * at once with RunProgramAction or line by line with StepAction. They also check what the pupil is
 * told when a line is no command, uses a Cyrillic letter, or names a vessel the task lacks. Each
 * test reads the amounts, the selected line, the status and the collected messages.
 */
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QStatusBar>

#include <QListView>
#include <QSignalSpy>
#include <new>

#include "Bytes.h"
#include "WayFinder.h"
#include "SolutionModel.h"
#include "UserTexts.h"
#include "CoachingFixture.h"

namespace {

class Replay : public Coaching {};

// With vessels of 8, 5 and 3 л and goal 4, filling A and pouring into B ends at A 3, B 5, C 0, so
// the end message adds the unsolved verdict.
TEST_F(Replay, ARunWithAGoalEndsWithTheVerdict)
{
    loadTask("Отмерьте 4 л\n8\n5\n3\n");
    loadAlgorithm("Наполни A\r\nA->B\r\n");
    setGoal(litrion::SolverGoal::anyVessel(4));
    dialogs.messages.clear();
    trigger("RunProgramAction");
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Алгоритм выполнен до конца.\n"
                                                           "Не решено: в конце A 3, B 5, C 0, до цели нужно ещё 5 ходов.")});

    // The goal still holds, so the stop at the bad third line is followed by the error verdict.
    loadAlgorithm("Наполни B\r\nB->C\r\nпей\r\n");
    dialogs.messages.clear();
    trigger("RunProgramAction");
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Строка 3 «пей»: не команда. Выполнение остановлено.\n"
                                                           "Ошибка: строка 3 «пей»: не команда.")});
}

// The first step starts from the puzzle's start, not from the FillB pressed before loading; B->C
// then moves 3 of B's 5 into C.
TEST_F(Replay, ReplayStepsFromThePuzzleStartAndStopsAtABadLine)
{
    trigger("FillBAction");
    loadAlgorithm("A->B\r\nB->C\r\nпей\r\nC->A\r\n");
    trigger("StepAction");
    EXPECT_EQ(amounts(), (std::array{3, 5, 0}));
    EXPECT_EQ(form.session().commands().selected(), 0);
    trigger("StepAction");
    EXPECT_EQ(amounts(), (std::array{3, 2, 3}));
    EXPECT_EQ(form.session().commands().selected(), 1);
    // At the bad line the selection moves to it, while the amounts and the list stay unchanged.
    trigger("StepAction");
    EXPECT_EQ(form.session().commands().selected(), 2);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Строка 3 «пей»: не команда. Выполнение остановлено.")});
    EXPECT_EQ(amounts(), (std::array{3, 2, 3}));
    EXPECT_EQ(lines().size(), 4u) << "a replay records nothing";
}

// The replay rule itself is the session's; here only that the window shows it.
TEST_F(Replay, ReplayedLinesCountAsMovesAndAMoveEndsTheReplay)
{
    setGoal(litrion::SolverGoal::anyVessel(4));
    loadAlgorithm("A->B\nB->C\nC->A\n");
    trigger("StepAction");
    trigger("StepAction");
    EXPECT_TRUE(status().contains(QStringLiteral("ходов: 2"))) << status().toStdString();
    // Undo takes back the second replayed line, so the first line's amounts and selection return.
    trigger("UndoAction");
    EXPECT_EQ(amounts(), (std::array{3, 5, 0}));
    EXPECT_EQ(form.session().commands().selected(), 0);
    trigger("StepAction");
    // A move pressed during a replay is written before the line the replay would take next, and it
    // counts as the third move.
    trigger("FillAAction");
    EXPECT_EQ(lines(), (Lines{"A->B", "B->C", "Наполни A", "C->A"})) << "the move goes where the replay stood";
    EXPECT_TRUE(status().contains(QStringLiteral("ходов: 3"))) << status().toStdString();
    EXPECT_TRUE(status().endsWith(QStringLiteral("выполнение по шагам остановлено на строке 3, ваш ход записан перед ней")))
        << status().toStdString();
}

TEST_F(Replay, ReplaySaysWhenVesselLettersAreCyrillic)
{
    loadAlgorithm("A->B\r\nВылей В\r\n");
    trigger("RunProgramAction");
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Строка 2 «Вылей В»: не команда: буква «В» набрана "
                                                           "кириллицей, нужна латинская B. Выполнение остановлено.")});
}

TEST_F(Replay, RunGoesToTheEndOrStopsAtARefusedMove)
{
    trigger("ResetAction");
    loadAlgorithm("Наполни A\nA->B\n");
    trigger("RunProgramAction");
    EXPECT_EQ(amounts(), (std::array{3, 5, 0}));
    EXPECT_EQ(form.session().commands().selected(), 1);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Алгоритм выполнен до конца.")});

    dialogs.messages.clear();
    // The fake file dialog answers with a two-vessel task, so A->C is refused after Наполни A.
    dialogs.answers.push_back(files.write(QStringLiteral("two.ltsk"), "Два\n5\n3\n"));
    trigger("LoadTaskAction");
    loadAlgorithm("Наполни A\nA->C\nA->B\n");
    trigger("RunProgramAction");
    EXPECT_EQ(amounts(), (std::array{5, 0, 0}));
    EXPECT_EQ(form.session().commands().selected(), 1);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Строка 2 «A->C»: Не могу — в этой задаче нет сосуда C. Выполнение остановлено.")});
}

} // namespace

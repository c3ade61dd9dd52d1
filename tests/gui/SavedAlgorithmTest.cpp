// What the trainer tells a pupil and what a teacher's report says of the algorithm the
// pupil saved must agree, whatever the pupil did on the way.
#include <QFile>
#include <QListView>
#include <QRegularExpression>
#include <QStatusBar>
#include <functional>

#include "AlgorithmFile.h"
#include "GoalWording.h"
#include "Grade.h"
#include "PupilSession.h"
#include "TaskFile.h"
#include "WindowFixture.h"

namespace {

using pupil::Script;

// A scripted session and the task it is graded on; a failing random session in
// PupilSessionsTest.cpp prints a row of this shape, ready for the table below.
struct SessionCase {
    const char* what;
    // Steps in the form Desk::run reads, run in order through the Watch.
    Script script;
    const char* task;  // the task graded: the last one opened
    bool solved;       // the trainer says so
};

// A window fixture whose every step goes through a Watch, so the checks of PupilSession.h run at
// each step and the first fault found is kept.
class Pupil : public WindowFixture {
protected:
    void run(const std::string& step) { watch.step(step); }

    // The moves of the last "Цель достигнута за N ходов" said of the task last opened.
    std::optional<int> announcedMoves() const
    {
        // Stays empty when no success was said since the task was opened; a later success replaces
        // an earlier one.
        std::optional<int> moves;
        // taskMessagesFrom is set just before each task is loaded, so successes said of earlier
        // tasks are skipped; with no task step it is zero and every message is read.
        for (qsizetype i = watch.desk.taskMessagesFrom; i < dialogs.messages.size(); ++i)
            if (const std::optional<pupil::Success> success = pupil::successOf(dialogs.messages[i]))
                moves = success->moves;
        return moves;
    }

    // Built after the fixture's base, so form, dialogs and files already exist; it records the
    // window's starting opening as a known one.
    pupil::Watch watch{form, dialogs, files};
};

class SavedAlgorithm : public Pupil, public ::testing::WithParamInterface<SessionCase> {};

// Runs the script, saves with the first choice of any question, and grades the file by the goal
// worded in the task last opened: solved just when the trainer announced success, with the same
// count of moves.
TEST_P(SavedAlgorithm, IsGradedAsTheTrainerSaid)
{
    const SessionCase& c = GetParam();
    for (const std::string& step : c.script)
        run(step);
    // A fault during the steps makes the rest meaningless, so the test stops here.
    ASSERT_FALSE(watch.fault) << c.what << ": " << *watch.fault;
    const std::optional<int> announced = announcedMoves();
    // A row whose solved flag disagrees with what the trainer said fails before any grading.
    ASSERT_EQ(announced.has_value(), c.solved) << c.what;

    // Saved through the window; where it asks, the pupil keeps this task's moves only.
    dialogs.choices.push_back(0);
    const QString saved = files.path(QStringLiteral("saved.lprg"));
    triggerWithFile("SaveProgramAction", saved);

    // The task named in the case, read back from the temporary files.
    const litrion::TaskFile task = litrion::readTask(TempFiles::read(files.path(QString::fromUtf8(c.task))));
    const litrion::GradeRow row = litrion::gradeAlgorithm(task, litrion::readAlgorithm(TempFiles::read(saved)),
        *litrion::goalFromTaskText(task.Text));
    EXPECT_EQ(row.verdict == litrion::GradeRow::Verdict::Solved, announced.has_value())
        << c.what << ": " << litrion::verdictSentence(row);
    // Without an announcement, the expected count falls back to the moves the session counted, so
    // unsolved rows check it too.
    EXPECT_EQ(row.moves, announced.value_or(form.session().movesMade())) << c.what;
    // A save that dropped or added a line of this task's route would differ from the session's own
    // count.
    EXPECT_EQ(row.moves, form.session().movesMade()) << c.what << ": the file holds every move made since the start";
    // finish saves twice more, once with «Весь список» and once with the default answers, and
    // checks those files and the status line against the grade.
    watch.finish();
    EXPECT_FALSE(watch.fault) << c.what << ": " << *watch.fault;
}


// For the 3 and 5 л task with goal 4: FillB gives B 5; BtoA leaves A 3, B 2; EmptyA and BtoA leave
// A 2; FillB and BtoA leave A 3, B 4, which is six moves. In the seventh row the algorithm loaded
// before the task is no run of it until F9 replays it from that task's start. Rows that open
// another task first check that only the last opening's moves, hints and solution count.
INSTANTIATE_TEST_SUITE_P(Trainer, SavedAlgorithm, ::testing::Values(
    SessionCase{"one task solved", {"task:01-4-3-2.ltsk", "FillBAction", "BtoAAction", "FillBAction", "BtoAAction"},
                "01-4-3-2.ltsk", true},
    SessionCase{"a task opened after another was solved",
                {"task:01-4-3-2.ltsk", "FillBAction", "BtoAAction", "FillBAction", "BtoAAction", "task:06-3-5-4.ltsk",
                 "FillBAction", "BtoAAction", "EmptyAAction", "BtoAAction", "FillBAction", "BtoAAction"},
                "06-3-5-4.ltsk", true},
    SessionCase{"an algorithm loaded, then moves",
                {"task:06-3-5-4.ltsk", "algorithm:Наполни A|Вылей A|пей", "FillBAction", "BtoAAction", "EmptyAAction",
                 "BtoAAction", "FillBAction", "BtoAAction"},
                "06-3-5-4.ltsk", true},
    SessionCase{"two steps of a replay, then moves",
                {"task:06-3-5-4.ltsk", "algorithm:Наполни B|B->A|A->B|Вылей B", "StepAction", "StepAction",
                 "EmptyAAction", "BtoAAction", "FillBAction", "BtoAAction"},
                "06-3-5-4.ltsk", true},
    SessionCase{"an undo during a replay, then moves",
                {"task:06-3-5-4.ltsk", "algorithm:Наполни B|B->A|Наполни A|Вылей B", "StepAction", "StepAction",
                 "StepAction", "UndoAction", "EmptyAAction", "BtoAAction", "FillBAction", "BtoAAction"},
                "06-3-5-4.ltsk", true},
    SessionCase{"a replay stopped at a bad line, then moves",
                {"task:06-3-5-4.ltsk", "algorithm:Наполни B|B->A|пей|A->B", "RunProgramAction", "EmptyAAction",
                 "BtoAAction", "FillBAction", "BtoAAction"},
                "06-3-5-4.ltsk", true},
    SessionCase{"an algorithm of another task tried on this one",
                {"algorithm:Наполни B|B->A|Вылей A|B->A|Наполни B|B->A", "task:06-3-5-4.ltsk", "RunProgramAction"},
                "06-3-5-4.ltsk", true},
    SessionCase{"a reset", {"task:06-3-5-4.ltsk", "FillAAction", "AtoBAction", "ResetAction", "FillBAction",
                            "BtoAAction", "EmptyAAction", "BtoAAction", "FillBAction", "BtoAAction"},
                "06-3-5-4.ltsk", true},
    SessionCase{"the solution shown and applied after another task",
                {"task:01-4-3-2.ltsk", "FillAAction", "task:06-3-5-4.ltsk", "FillAAction", "solution"},
                "06-3-5-4.ltsk", true},
    SessionCase{"the solution shown and applied during a replay",
                {"task:06-3-5-4.ltsk", "algorithm:Наполни A|Вылей A|Наполни A", "StepAction", "solution"},
                "06-3-5-4.ltsk", true},
    SessionCase{"not solved after another task", {"task:01-4-3-2.ltsk", "FillBAction", "BtoAAction", "FillBAction",
                                                  "BtoAAction", "task:06-3-5-4.ltsk", "FillAAction"},
                "06-3-5-4.ltsk", false},
    SessionCase{"hints and the solution seen in a task of the same goal count for that task only",
                {"task:06-3-5-4.ltsk", "HintAction", "HintAction", "look", "task:07-8-5-3-4.ltsk", "FillBAction",
                 "BtoCAction", "EmptyCAction", "BtoCAction", "FillBAction", "BtoCAction"},
                "07-8-5-3-4.ltsk", true},
    SessionCase{"a hint in the same task opened again is not counted",
                {"task:06-3-5-4.ltsk", "HintAction", "task:06-3-5-4.ltsk", "FillBAction", "BtoAAction", "EmptyAAction",
                 "BtoAAction", "FillBAction", "BtoAAction"},
                "06-3-5-4.ltsk", true},
    SessionCase{"a hint before a reset is still counted",
                {"task:06-3-5-4.ltsk", "FillAAction", "HintAction", "ResetAction", "FillBAction", "BtoAAction",
                 "EmptyAAction", "BtoAAction", "FillBAction", "BtoAAction"},
                "06-3-5-4.ltsk", true},
    SessionCase{"a replay of a solution below two earlier tasks' lines",
                {"task:01-4-3-2.ltsk", "FillBAction", "BtoAAction", "FillBAction", "BtoAAction", "task:06-3-5-4.ltsk",
                 "FillBAction", "BtoAAction", "task:02-5-3-1.ltsk", "FillBAction", "BtoAAction", "FillBAction",
                 "BtoAAction", "RunProgramAction"},
                "02-5-3-1.ltsk", true}
), [](const ::testing::TestParamInfo<SessionCase>& info) { return "case" + std::to_string(info.index); });

// Solved below the greyed lines of two earlier tasks, F9 replays this task's moves only:
// the save still asks, and the file is graded as the four moves they are.
TEST_F(Pupil, ReplayAfterSolvingTakesThisTasksMovesOnly)
{
    // Task 01 takes four lines and task 06 four more without meeting its goal. In task 02 (5 and 3
    // л, goal 1), FillB, BtoA, FillB, BtoA leave A 5, B 1, so the list holds 12 lines and this
    // task's route starts at index 8.
    for (const char* step : {"task:01-4-3-2.ltsk", "FillBAction", "BtoAAction", "FillBAction", "BtoAAction",
             "task:06-3-5-4.ltsk", "FillBAction", "BtoAAction", "EmptyAAction", "BtoAAction", "task:02-5-3-1.ltsk",
             "FillBAction", "BtoAAction", "FillBAction", "BtoAAction"})
        run(step);
    ASSERT_EQ(announcedMoves(), 4);
    // F9 replays only the lines from routeBegin on, so the count stays 4 and the goal is met on
    // the twelfth line of the whole list.
    trigger("RunProgramAction");
    EXPECT_EQ(form.session().movesMade(), 4);
    EXPECT_EQ(form.session().routeBegin(), 8);
    EXPECT_EQ(amounts(), (std::array{5, 1, 0}));
    EXPECT_TRUE(dialogs.messages.back().contains(QStringLiteral("Решено: цель достигнута на строке 12, всего 4 хода")))
        << dialogs.messages.back().toStdString();
    // After the full replay, two steps leave only this task's first two lines in the route.
    trigger("StepAction");
    trigger("StepAction");
    EXPECT_EQ(form.session().routeLines().toVector(), (Lines{"Наполни B", "B->A"}));

    trigger("RunProgramAction");
    dialogs.choices.push_back(0);
    const QString saved = files.path(QStringLiteral("02-5-3-1.lprg"));
    triggerWithFile("SaveProgramAction", saved);
    ASSERT_EQ(dialogs.questions.size(), 1u) << "the save asks as before";
    EXPECT_EQ(dialogs.questions[0].choices,
              (QStringList{QStringLiteral("Только ходы этой задачи (4 хода)"), QStringLiteral("Весь список (12 строк)")}));
    const litrion::TaskFile task = litrion::readTask(TempFiles::read(files.path(QStringLiteral("02-5-3-1.ltsk"))));
    const litrion::GradeRow row = litrion::gradeAlgorithm(task, litrion::readAlgorithm(TempFiles::read(saved)),
        *litrion::goalFromTaskText(task.Text));
    EXPECT_EQ(litrion::verdictSentence(row), "Решено: цель достигнута на строке 4, всего 4 хода, наименьшее возможное — 4, "
                                             "лишних — 0.");
}

// ---- What the pupil is told and asked -------------------------------------------------

struct QuestionCase {
    const char* what;
    // Steps run through the Watch before anything is checked.
    Script script;
    QStringList choices;  // offered on saving; empty: no question
    // Index of the choice picked when asked; none cancels, as in the fourth row.
    std::optional<int> answer;
    std::optional<Lines> saved;  // none: nothing written
    Lines greyed;                // the lines shown apart
    QString note;                // said in the status bar after the script, when not empty
};

class SaveQuestion : public Pupil, public ::testing::WithParamInterface<QuestionCase> {};

// For each case, checks the greyed lines, the question asked on saving and the lines written.
TEST_P(SaveQuestion, OffersThisTasksMovesBesideTheWholeList)
{
    const QuestionCase& c = GetParam();
    for (const std::string& step : c.script)
        run(step);
    ASSERT_FALSE(watch.fault) << c.what << ": " << *watch.fault;
    if (!c.note.isEmpty()) {
        EXPECT_TRUE(status().endsWith(c.note)) << c.what << ": " << status().toStdString();
    }
    // In CommandsBox's model a line is set apart by a foreground colour; each such line, and only
    // such a line, must carry a tooltip saying why.
    const QAbstractItemModel& model = *form.findChild<QListView*>(QStringLiteral("CommandsBox"))->model();
    Lines greyed;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        const bool apart = index.data(Qt::ForegroundRole).isValid();
        EXPECT_EQ(apart, !index.data(Qt::ToolTipRole).toString().isEmpty()) << c.what << " row " << row;
        if (apart)
            greyed.push_back(index.data().toString().toStdString());
    }
    EXPECT_EQ(greyed, c.greyed) << c.what;

    // The answer is queued before the save so the question, if asked, takes it.
    dialogs.choices.push_back(c.answer);
    const QString saved = files.path(QStringLiteral("saved.lprg"));
    triggerWithFile("SaveProgramAction", saved);
    if (c.choices.isEmpty()) {
        EXPECT_TRUE(dialogs.questions.empty()) << c.what;
    } else {
        ASSERT_EQ(dialogs.questions.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.questions[0].choices, c.choices) << c.what;
    }
    if (c.saved) {
        Lines written = litrion::readAlgorithm(TempFiles::read(saved)).toVector();
        EXPECT_EQ(written, *c.saved) << c.what;
    } else {
        // On cancel no file dialog may follow the question, so the last request must not be
        // SaveProgramDialog.
        EXPECT_FALSE(QFile::exists(saved)) << c.what;
        EXPECT_NE(dialogs.requests.back().name, QStringLiteral("SaveProgramDialog")) << "no file is asked for";
    }
}

// The first choice's label carries the count of this task's moves, in the Russian form for 1 and
// for 2.
const QString RouteOf1 = QStringLiteral("Только ходы этой задачи (1 ход)");
const QString RouteOf2 = QStringLiteral("Только ходы этой задачи (2 хода)");

INSTANTIATE_TEST_SUITE_P(Trainer, SaveQuestion, ::testing::Values(
    QuestionCase{"moves of this task only: nothing to ask", {"task:06-3-5-4.ltsk", "FillBAction", "BtoAAction"}, {},
                 std::nullopt, Lines{"Наполни B", "B->A"}, {}, {}},
    QuestionCase{"lines of an earlier task",
                 {"task:01-4-3-2.ltsk", "FillAAction", "task:06-3-5-4.ltsk", "FillBAction", "BtoAAction"},
                 {RouteOf2, QStringLiteral("Весь список (3 строки)")}, 0, Lines{"Наполни B", "B->A"},
                 {"Наполни A"}, {}},
    QuestionCase{"the whole list kept on request",
                 {"task:01-4-3-2.ltsk", "FillAAction", "task:06-3-5-4.ltsk", "FillBAction", "BtoAAction"},
                 {RouteOf2, QStringLiteral("Весь список (3 строки)")}, 1, Lines{"Наполни A", "Наполни B", "B->A"},
                 {"Наполни A"}, {}},
    QuestionCase{"cancelled: nothing written",
                 {"task:01-4-3-2.ltsk", "FillAAction", "task:06-3-5-4.ltsk", "FillBAction"},
                 {RouteOf1, QStringLiteral("Весь список (2 строки)")}, std::nullopt, std::nullopt, {"Наполни A"}, {}},
    QuestionCase{"an earlier task's lines are pointed out on loading",
                 {"task:01-4-3-2.ltsk", "FillAAction", "task:06-3-5-4.ltsk"}, {}, std::nullopt, Lines{"Наполни A"},
                 {"Наполни A"}, QStringLiteral("строки прежней задачи показаны серым: в ходы этой задачи они не входят")},
    QuestionCase{"an algorithm loaded and not replayed",
                 {"task:06-3-5-4.ltsk", "algorithm:Наполни A|пей"}, {}, std::nullopt, Lines{"Наполни A", "пей"},
                 {"Наполни A", "пей"},
                 QStringLiteral("алгоритм загружен, но не выполнен (строки серые): F9 выполнит его с начала задачи")},
    QuestionCase{"lines a replay has not reached",
                 {"task:06-3-5-4.ltsk", "algorithm:Наполни A|Вылей A|Наполни B", "StepAction", "FillBAction"},
                 {RouteOf2, QStringLiteral("Весь список (4 строки)")}, 0, Lines{"Наполни A", "Наполни B"},
                 {"Вылей A", "Наполни B"}, QStringLiteral("выполнение по шагам остановлено на строке 2, ваш ход записан перед ней")},
    QuestionCase{"moves that did not begin at the start: only the whole list, said why",
                 {"task:06-3-5-4.ltsk", "FillAAction", "algorithm:Вылей A", "AtoBAction"},
                 {QStringLiteral("Весь список (2 строки)")}, 0, Lines{"Вылей A", "A->B"}, {"Вылей A"}, {}}
), [](const ::testing::TestParamInfo<QuestionCase>& info) { return "case" + std::to_string(info.index); });

} // namespace

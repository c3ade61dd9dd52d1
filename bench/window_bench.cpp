// The window's speed: loading a long algorithm, and start-up against a bare Qt window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "WayFinder.h"
#include "GoalReport.h"
#include "SolutionDialog.h"
#include "SolutionModel.h"
#include "UserDialogs.h"
#include "unit1.h"

namespace {

// Answers every file dialog with one path and swallows messages.
class FixedAnswers : public UserDialogs {
public:
    QString path;
    int messages = 0;
    void showMessage(QWidget*, const QString&) override { ++messages; }
    std::optional<int> askChoice(QWidget*, const QString&, const QStringList&) override { return 0; }
    std::optional<QString> chooseFile(QWidget*, const FileDialogRequest&) override { return path; }
    std::optional<litrion::SolverGoal> goal;
    bool apply = false;
    GoalAnswer askGoal(QWidget*, const litrion::SolverGoal&, const litrion::Amounts&) override { return goal; }
    bool showSolution(QWidget*, const QString&, QAbstractItemModel&, bool) override { return apply; }
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A window with the task loaded and a goal set, the coach's first answer in.
void startCoaching(TForm1& form, FixedAnswers& answers, const QByteArray& task, litrion::SolverGoal goal)
{
    QTemporaryDir dir;
    answers.path = dir.filePath(QStringLiteral("t.ltsk"));
    writeFile(answers.path, task);
    form.show();
    form.LoadTaskActionExecute();
    answers.goal = goal;
    form.GoalActionExecute();
    while (!form.wayFinder().ready())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// How long a press holds the window on a puzzle of a million face cells with a goal
// set: the search itself runs in the background and should not count.
void BM_PressWithGoalOnLargePuzzle(benchmark::State& state)
{
    FixedAnswers answers;
    TForm1 form(&answers);
    startCoaching(form, answers, "Большие сосуды\n408\n407\n406\n", litrion::SolverGoal::anyVessel(5));
    for (auto _ : state) {
        form.FillAActionExecute();
        form.EmptyAActionExecute();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_PressWithGoalOnLargePuzzle)->Unit(benchmark::kMicrosecond);

// Accepting a shown solution of about four thousand moves: one change, one repaint.
void BM_ApplyLongSolution(benchmark::State& state)
{
    FixedAnswers answers;
    TForm1 form(&answers);
    startCoaching(form, answers, "Долгое решение\n2000\n1999\n", litrion::SolverGoal::anyVessel(1000));
    answers.apply = true;
    for (auto _ : state) {
        state.PauseTiming();
        form.ResetActionExecute();
        while (!form.wayFinder().ready())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        state.ResumeTiming();
        form.SolutionActionExecute();
    }
    state.counters["moves"] = static_cast<double>(form.session().commands().count());
}
BENCHMARK(BM_ApplyLongSolution)->Unit(benchmark::kMillisecond);

// A move and its undo as the pupil makes them, the list and the picture following: from
// the start of 50000-49999 once the window has taken (a) three moves, (b) the 99 996-move
// solution of «25000 л». What one costs, in ms.
double moveAndUndoMs(TForm1& form, int rounds)
{
    std::vector<double> times;
    QElapsedTimer clock;
    for (int i = 0; i < rounds; ++i) {
        clock.start();
        form.FillBActionExecute();
        QApplication::processEvents();
        form.UndoActionExecute();
        QApplication::processEvents();
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The goal: after a solution of about 100 000 moves is applied, a move within 1.2 times
// one after a short history, and the solution applied within 100 ms.
void BM_Goal5_MoveAfterLongHistory(benchmark::State& state)
{
    const QByteArray task = "Отмерьте 25000 л\n50000\n49999\n";
    const litrion::SolverGoal goal = litrion::SolverGoal::anyVessel(25000);
    FixedAnswers shortAnswers;
    TForm1 shortForm(&shortAnswers);
    startCoaching(shortForm, shortAnswers, task, goal);
    shortForm.FillAActionExecute();
    shortForm.AtoBActionExecute();
    shortForm.EmptyBActionExecute();
    shortForm.EmptyAActionExecute();
    FixedAnswers longAnswers;
    TForm1 longForm(&longAnswers);
    startCoaching(longForm, longAnswers, task, goal);
    longAnswers.apply = true;
    QElapsedTimer clock;
    clock.start();
    longForm.SolutionActionExecute();
    QApplication::processEvents();
    const double applyMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    longForm.EmptyAActionExecute();
    longForm.EmptyBActionExecute();
    const int moves = longForm.session().movesMade();
    if (moves < 99'000) {
        state.SkipWithError("the solution was not applied");
        return;
    }
    std::vector<double> shortMs, longMs;
    for (auto _ : state) {
        shortMs.push_back(moveAndUndoMs(shortForm, 20));
        longMs.push_back(moveAndUndoMs(longForm, 20));
    }
    std::sort(shortMs.begin(), shortMs.end());
    std::sort(longMs.begin(), longMs.end());
    litrion::bench::reportGoal(state, "move", longMs[longMs.size() / 2], shortMs[shortMs.size() / 2], "ms", 1.2);
    litrion::bench::reportGoal(state, "apply", applyMs, 100.0, "ms", 1.0);
    state.counters["history"] = moves;
}
BENCHMARK(BM_Goal5_MoveAfterLongHistory)->Iterations(5)->Unit(benchmark::kMillisecond);

// Opening the solution window on tens of millions of moves, as long as a legal puzzle's
// solution runs: the window shows its first rows only.
void BM_OpenLongSolution(benchmark::State& state)
{
    litrion::TBuckets start = litrion::DefaultPuzzle();
    start[0].MaxWater = 33'000'000;
    start[1].MaxWater = 32'999'999;
    start[2].MaxWater = 0;
    start[0].Water = 0;
    std::vector<litrion::Operation> ops;
    ops.reserve(static_cast<std::size_t>(state.range(0)));
    while (ops.size() < ops.capacity())
        ops.push_back(ops.size() % 2 == 0 ? litrion::Operation::FillA : litrion::Operation::AtoB);
    SolutionModel model(start, ops);
    for (auto _ : state) {
        SolutionDialog dialog(QStringLiteral("Решение"), model, true);
        dialog.show();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenLongSolution)->Arg(66'000'000)->Unit(benchmark::kMillisecond);

void BM_LoadLongAlgorithm(benchmark::State& state)
{
    QTemporaryDir dir;
    FixedAnswers answers;
    answers.path = dir.filePath(QStringLiteral("long.lprg"));
    {
        QFile file(answers.path);
        if (!file.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot write the algorithm file");
        const QByteArray line = QByteArrayLiteral("A->B\r\n");
        for (int64_t i = 0; i < state.range(0); ++i)
            file.write(line);
    }
    TForm1 form(&answers);
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        form.LoadProgramActionExecute();
        QApplication::processEvents();  // the list shows its first rows
    }
    if (form.session().commands().count() != state.range(0) || answers.messages != 0)
        state.SkipWithError("the algorithm did not load");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadLongAlgorithm)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_StartBareWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow window;
        window.resize(807, 560);
        window.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StartBareWindow)->Unit(benchmark::kMillisecond);

void BM_StartTrainerWindow(benchmark::State& state)
{
    for (auto _ : state) {
        TForm1 form;
        form.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StartTrainerWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

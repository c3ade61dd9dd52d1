// litrion-tool on long inputs: checking an algorithm of a million lines in text mode
// (which should not build the JSON it never prints) and in JSON mode, and printing a
// long solution as it is made.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QDir>
#include <chrono>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "GoalReport.h"
#include "Grade.h"
#include "Session.h"
#include "Solver.h"
#include "TaskFile.h"

#include "Tool.h"
#include "ToolOutput.h"

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes, qint64 times)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        for (qint64 i = 0; i < times; ++i)
            file.write(bytes);
    return path;
}

double secondsOf(const std::function<void()>& work)
{
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// Output goes nowhere: the command's own work is measured, not the terminal's.
int runTool(const QStringList& arguments)
{
    QFile sink(QStringLiteral("/dev/null"));
    if (!sink.open(QIODevice::WriteOnly))
        return -1;
    QTextStream out(&sink);
    QTextStream err(&sink);
    litrion::tool::ToolOutput output(out, err);
    return litrion::tool::Tool().run(arguments, output);
}

// range(0): 0 text mode, 1 JSON mode.
void BM_CheckMillionLines(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("long.lprg"), "A->B\r\n", 1'000'000);
    QStringList arguments{QStringLiteral("check"), path};
    if (state.range(0) == 1)
        arguments << QStringLiteral("--json");
    for (auto _ : state)
        if (runTool(arguments) != 0)
            state.SkipWithError("check failed");
    state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(BM_CheckMillionLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 200000 and 199999 litres: half of 200000 takes about four hundred thousand moves.
// range(0): 0 text mode, 1 JSON mode.
void BM_SolveLongSolution(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("long.ltsk"), "Долгое решение\n200000\n199999\n", 1);
    QStringList arguments{QStringLiteral("solve"), path, QStringLiteral("--target"), QStringLiteral("100000")};
    if (state.range(0) == 1)
        arguments << QStringLiteral("--json");
    for (auto _ : state)
        if (runTool(arguments) != 0)
            state.SkipWithError("solve failed");
}
BENCHMARK(BM_SolveLongSolution)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A class of 30 on 1000-999-998: `grade` searches the task once for all the files,
// so its time is measured against one solve of the task plus the 30 replays, all in
// the same run. The goal is a ratio below 2.
void BM_Goal2_GradeClassAgainstOneSolve(benchmark::State& state)
{
    constexpr int Files = 30;
    const QByteArray taskText = "Отмерьте 500 л\n1000\n999\n998\n";
    QTemporaryDir dir;
    const QString task = writeFile(dir, QStringLiteral("task.ltsk"), taskText, 1);
    QDir(dir.path()).mkdir(QStringLiteral("class"));
    // Each pupil wanders 300 moves without reaching the goal: every file needs the
    // fewest moves from where it ended as well as from the start.
    const char* const moves[] = {"Наполни A", "A->B", "B->C", "Вылей C", "C->A", "Наполни B", "B->A", "A->C"};
    std::vector<std::vector<std::string>> algorithms;
    std::mt19937 random(24);
    for (int file = 0; file < Files; ++file) {
        std::vector<std::string> lines;
        QByteArray bytes;
        for (int line = 0; line < 300; ++line) {
            lines.emplace_back(moves[random() % std::size(moves)]);
            bytes += QByteArray::fromStdString(lines.back()) + "\n";
        }
        writeFile(dir, QStringLiteral("class/%1.lprg").arg(file), bytes, 1);
        algorithms.push_back(std::move(lines));
    }
    const litrion::TaskFile parsed = litrion::readTask(taskText.toStdString());
    const litrion::SolverGoal goal = litrion::SolverGoal::anyVessel(500);
    double grade = 0;
    double anchor = 0;
    for (auto _ : state) {
        anchor += secondsOf([&] {
            benchmark::DoNotOptimize(litrion::Solver().solve(litrion::taskStart(parsed), goal));
            for (const std::vector<std::string>& lines : algorithms) {
                litrion::Session session;
                session.loadTask(parsed);
                session.loadAlgorithm(lines);
                benchmark::DoNotOptimize(session.replayAll());
            }
        });
        grade += secondsOf([&] {
            runTool({QStringLiteral("grade"), task, dir.filePath(QStringLiteral("class")), QStringLiteral("--target"),
                QStringLiteral("500")});
        });
    }
    const double runs = static_cast<double>(state.iterations());
    litrion::bench::reportGoal(state, "time", 1000 * grade / runs, 1000 * anchor / runs, "ms", 2.0);
}
BENCHMARK(BM_Goal2_GradeClassAgainstOneSolve)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// litrion-tool on long inputs: checking an algorithm of a million lines in text mode
// (which should not build the JSON it never prints) and in JSON mode, and printing a
// long solution as it is made.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

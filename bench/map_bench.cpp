// The state map of 1000-999-998 (about six million states): opening it (the field
// of fewest moves and the first picture of the cells), and the repaint after a
// move, which draws the kept cells and the marks over them. The solver's full
// search of the same puzzle runs beside them as the yardstick.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "MapPicture.h"
#include "QtDrawSurface.h"
#include "Solver.h"
#include "StateMap.h"

namespace {

using litrion::Amounts;

const Amounts Capacities{1000, 999, 998};
const Amounts Start{1000, 0, 0};
// The map window's canvas as it first opens.
constexpr int Width = 748;
constexpr int Height = 480;

// range(0): 0 measures from the start, 1 toward 500 litres in any vessel.
litrion::MapInput inputOf(const benchmark::State& state)
{
    litrion::MapInput input{Capacities, Start, std::nullopt, {}};
    if (state.range(0) == 1)
        input.goal = litrion::SolverGoal::anyVessel(500);
    return input;
}

void MapOpen(benchmark::State& state)
{
    const litrion::MapInput input = inputOf(state);
    std::uint64_t states = 0;
    for (auto _ : state) {
        litrion::StateMap map(input);
        if (!map.compute(nullptr)) {
            state.SkipWithError("the map was not computed");
            return;
        }
        const litrion::MapView view = litrion::MapView::fitting(map.net(), Width, Height);
        benchmark::DoNotOptimize(litrion::rasteriseMap(map, view, Width, Height));
        states = map.reachableCount();
    }
    state.counters["states"] = static_cast<double>(states);
    state.counters["bytes_per_state"] = 4.0 + (state.range(0) == 1 ? 1.0 / 8 : 0.0);
}
BENCHMARK(MapOpen)->ArgName("goal")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void MapCellsOnly(benchmark::State& state)
{
    litrion::StateMap map(inputOf(state));
    map.compute(nullptr);
    const litrion::MapView view = litrion::MapView::fitting(map.net(), Width, Height);
    for (auto _ : state)
        benchmark::DoNotOptimize(litrion::rasteriseMap(map, view, Width, Height));
}
BENCHMARK(MapCellsOnly)->ArgName("goal")->Arg(1)->Unit(benchmark::kMillisecond);

// A repaint after a move: the cells are kept, the path has grown by one state.
void MapRepaintAfterMove(benchmark::State& state)
{
    litrion::StateMap map(inputOf(state));
    map.compute(nullptr);
    const litrion::MapView view = litrion::MapView::fitting(map.net(), Width, Height);
    const litrion::RgbImage cells = litrion::rasteriseMap(map, view, Width, Height);
    const std::vector<litrion::Amounts> path{{1000, 0, 0}, {1, 999, 0}, {1, 1, 998}, {999, 1, 0}};
    const litrion::MapMarks marks{path, std::nullopt};
    QImage canvas(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&canvas);
        QtDrawSurface surface(painter);
        litrion::paintMap(surface, map, marks, view, cells, Width, Height);
    }
}
BENCHMARK(MapRepaintAfterMove)->ArgName("goal")->Arg(1)->Unit(benchmark::kMillisecond);

void SolverFullSearch(benchmark::State& state)
{
    litrion::TBuckets start;
    for (std::size_t i = 0; i < 3; ++i)
        start[i] = {Start[i], Capacities[i], std::string(1, static_cast<char>('A' + i))};
    const litrion::Solver solver;
    for (auto _ : state) {
        const litrion::ExploreResult result = solver.explore(start);
        if (result.failure) {
            state.SkipWithError(result.failure->message.c_str());
            return;
        }
        benchmark::DoNotOptimize(result.stats);
    }
}
BENCHMARK(SolverFullSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

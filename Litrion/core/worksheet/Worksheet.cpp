#include "Worksheet.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <tuple>

#include "Buckets.h"
#include "GoalWording.h"
#include "Solver.h"

namespace litrion {

namespace {

// The worksheet's own random numbers: the same seed gives the same tasks with every
// compiler and standard library, which std::uniform_int_distribution does not promise.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        // SplitMix64.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A number from `low` to `high`, both included, every one as likely.
    int between(int low, int high)
    {
        const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t draw = next();
        while (draw >= limit)
            draw = next();
        return low + static_cast<int>(draw % span);
    }

private:
    std::uint64_t state_;
};

TBuckets emptyVessels(const Amounts& capacities)
{
    TBuckets buckets;
    for (int i = 0; i < 3; ++i)
        buckets[static_cast<std::size_t>(i)].MaxWater = capacities[i];
    return buckets;
}

// "Имеются пустые сосуды 9, 7 и 4 л, кран и раковина. Отмерьте 1 л.": the shipped tasks' words.
std::string wordingOf(const Amounts& capacities, std::int32_t amount)
{
    std::string vessels = std::to_string(capacities[0]);
    if (capacities[2] > 0)
        vessels += ", " + std::to_string(capacities[1]) + " и " + std::to_string(capacities[2]);
    else
        vessels += " и " + std::to_string(capacities[1]);
    return "Имеются пустые сосуды " + vessels + " л, кран и раковина. Отмерьте " + std::to_string(amount) + " л.";
}

// Fewer moves, or as few, with one vessel taken away means the vessel is not needed.
bool needsEveryVessel(const Solver& solver, const Amounts& capacities, const SolverGoal& goal, std::uint64_t fewest)
{
    if (capacities[2] == 0)
        return true;  // one vessel alone measures only itself, and the goal is none of them
    for (int without = 0; without < 3; ++without) {
        Amounts rest{0, 0, 0};
        int k = 0;
        for (int i = 0; i < 3; ++i)
            if (i != without)
                rest[k++] = capacities[i];
        const SolveResult result = solver.solve(emptyVessels(rest), goal);
        if (result.solved() && result.moves() <= fewest)
            return false;
    }
    return true;
}

using Tried = std::set<std::tuple<int, int, int, int>>;

// One task of `vessels` vessels drawn at random, or nothing when the draw fits no task asked for.
std::optional<WorksheetTask> drawTask(Draws& draws, const Solver& solver, Tried& tried, const WorksheetOptions& o,
    int vessels)
{
    Amounts capacities{0, 0, 0};
    for (int i = 0; i < vessels; ++i) {
        int capacity = 0;
        do
            capacity = draws.between(o.minCapacity, o.maxCapacity);
        while (std::find(capacities.begin(), capacities.end(), capacity) != capacities.end());
        capacities[static_cast<std::size_t>(i)] = capacity;
    }
    // Largest first, as the shipped tasks name them; an absent C stays last.
    std::sort(capacities.begin(), capacities.end(), std::greater<>());
    if (capacities[0] < 2)
        return std::nullopt;
    const std::int32_t amount = draws.between(1, capacities[0] - 1);
    if (std::find(capacities.begin(), capacities.end(), amount) != capacities.end())
        return std::nullopt;
    if (!tried.emplace(capacities[0], capacities[1], capacities[2], amount).second)
        return std::nullopt;

    const SolverGoal goal = SolverGoal::anyVessel(amount);
    SolveResult result = solver.solve(emptyVessels(capacities), goal);
    if (!result.solved() || result.moves() < static_cast<std::uint64_t>(o.minFewest)
        || result.moves() > static_cast<std::uint64_t>(o.maxFewest))
        return std::nullopt;
    if (!needsEveryVessel(solver, capacities, goal, result.moves()))
        return std::nullopt;
    WorksheetTask task;
    task.capacities = capacities;
    task.goal = goal;
    task.wording = wordingOf(capacities, amount);
    // Only a wording that reads back as the goal goes on the sheet.
    if (goalFromTaskText(task.wording) != std::optional<SolverGoal>(goal))
        return std::nullopt;
    task.fewest = result.movesSaturated();
    task.solution = std::move(result.ops);
    return task;
}

} // namespace

std::string WorksheetTask::fileText() const
{
    std::string text = wording + "\n";
    for (std::int32_t capacity : capacities)
        if (capacity > 0)
            text += std::to_string(capacity) + "\n";
    return text;
}

std::string worksheetOptionsProblem(const WorksheetOptions& o)
{
    if (o.count < 1 || o.count > 200)
        return "число задач — от 1 до 200";
    if (o.minVessels < 2 || o.maxVessels > 3 || o.minVessels > o.maxVessels)
        return "сосудов может быть два или три";
    if (o.minCapacity < 1 || o.maxCapacity > 99 || o.minCapacity > o.maxCapacity)
        return "вместимость — от 1 до 99 л, и наименьшая не больше наибольшей";
    if (o.maxCapacity - o.minCapacity + 1 < o.maxVessels)
        return "в этих вместимостях не уместить разные сосуды";
    if (o.minFewest < 1 || o.maxFewest > 200 || o.minFewest > o.maxFewest)
        return "наименьшее число ходов — от 1 до 200, и нижняя граница не выше верхней";
    return {};
}

Worksheet makeWorksheet(const WorksheetOptions& o, const std::atomic<bool>* cancel)
{
    Worksheet sheet;
    if (std::string problem = worksheetOptionsProblem(o); !problem.empty()) {
        sheet.shortfall = problem;
        return sheet;
    }
    Draws draws(o.seed);
    const Solver solver;
    // Every puzzle drawn is searched once: drawn again, it is passed over at once.
    std::set<std::tuple<int, int, int, int>> tried;
    // A task drawn for each place in turn, with two and three vessels taking turns where
    // both are asked for: three vessels that are all needed are rarer, and would
    // otherwise hardly appear. A place that finds none of its kind takes the other.
    const int kinds = o.maxVessels - o.minVessels + 1;
    constexpr long AttemptsPerTask = 4000;
    for (int place = 0; place < o.count; ++place) {
        std::optional<WorksheetTask> found;
        for (int turn = 0; turn < kinds && !found; ++turn) {
            const int vessels = o.minVessels + (place + turn) % kinds;
            for (long attempt = 0; attempt < AttemptsPerTask && !found; ++attempt) {
                if (cancel && cancel->load()) {
                    sheet.shortfall = "составление задач прервано";
                    return sheet;
                }
                found = drawTask(draws, solver, tried, o, vessels);
            }
        }
        if (!found)
            break;
        sheet.tasks.push_back(std::move(*found));
    }
    // Easier tasks first, as a worksheet goes.
    std::stable_sort(sheet.tasks.begin(), sheet.tasks.end(),
        [](const WorksheetTask& a, const WorksheetTask& b) { return a.fewest < b.fewest; });
    if (sheet.tasks.size() < static_cast<std::size_t>(o.count))
        sheet.shortfall = "таких задач нашлось только " + std::to_string(sheet.tasks.size()) + " из "
            + std::to_string(o.count) + ": расширьте вместимости или число ходов";
    return sheet;
}

} // namespace litrion

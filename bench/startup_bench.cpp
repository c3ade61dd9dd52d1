// Start-up of the trainer against a bare Qt window, each started as a process of its
// own until its first window is painted (startup_probe ends it there): the time from
// start to a window that answers, the processor time it took and the peak memory, in
// pairs so that both meet the same load of the machine. The wall-clock time moves with
// whatever else the machine does by more than the goal's 5 %; the processor time the
// process spent (user and system, all its threads) moves far less.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include "GoalReport.h"

extern char** environ;

namespace {

using litrion::bench::median;

struct Start {
    double ms = 0;
    double cpuMs = 0;
    double peakMiB = 0;
    bool ok = false;
};

std::vector<std::string> probeEnvironment()
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        if (text.rfind("LD_PRELOAD=", 0) != 0 && text.rfind("QT_QPA_PLATFORM=", 0) != 0)
            variables.push_back(text);
    }
    variables.push_back(std::string("LD_PRELOAD=") + LITRION_STARTUP_PROBE);
    variables.push_back("QT_QPA_PLATFORM=offscreen");
    return variables;
}

Start startOnce(const char* program)
{
    std::vector<std::string> variables = probeEnvironment();
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string name = program;
    char* argv[] = {name.data(), nullptr};

    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0)
        return {};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return {};
    Start start;
    start.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    const auto msOf = [](const timeval& t) { return 1e3 * static_cast<double>(t.tv_sec) + 1e-3 * static_cast<double>(t.tv_usec); };
    start.cpuMs = msOf(usage.ru_utime) + msOf(usage.ru_stime);
    start.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    start.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return start;
}

// The goal: the trainer within 1.05 times the bare window, in time and in peak memory.
// Each pair starts the two in turn, one first and then the other, so that neither
// always meets the file cache or the processor as the other left them.
void BM_Goal7_StartUpAgainstBareWindow(benchmark::State& state)
{
    std::vector<double> bareMs, trainerMs, bareCpu, trainerCpu, bareMiB, trainerMiB;
    startOnce(LITRION_BARE_WINDOW);  // both read from a warm file cache
    startOnce(LITRION_TRAINER);
    bool trainerFirst = false;
    for (auto _ : state) {
        const Start first = startOnce(trainerFirst ? LITRION_TRAINER : LITRION_BARE_WINDOW);
        const Start second = startOnce(trainerFirst ? LITRION_BARE_WINDOW : LITRION_TRAINER);
        const Start& bare = trainerFirst ? second : first;
        const Start& trainer = trainerFirst ? first : second;
        trainerFirst = !trainerFirst;
        if (!bare.ok || !trainer.ok) {
            state.SkipWithError("a program did not start and paint its window");
            return;
        }
        bareMs.push_back(bare.ms);
        trainerMs.push_back(trainer.ms);
        bareCpu.push_back(bare.cpuMs);
        trainerCpu.push_back(trainer.cpuMs);
        bareMiB.push_back(bare.peakMiB);
        trainerMiB.push_back(trainer.peakMiB);
    }
    litrion::bench::reportGoal(state, "time", median(trainerMs), median(bareMs), "ms", 1.05);
    litrion::bench::reportGoal(state, "cpu", median(trainerCpu), median(bareCpu), "ms", 1.05);
    litrion::bench::reportGoal(state, "memory", median(trainerMiB), median(bareMiB), "MiB", 1.05);
}
BENCHMARK(BM_Goal7_StartUpAgainstBareWindow)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

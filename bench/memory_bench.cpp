// Whole programs on the biggest files they accept, each in a process of its own as a
// teacher or a pupil starts it: litrion-tool check, grade and run, and the trainer
// opening an algorithm and replaying it (F9). Prints a table of time and peak memory
// against the goal: within the program's idle memory plus four times the file's size,
// check and run of 64 MiB in under 10 s, and the window never still for more than
// 100 ms during a replay.
//
// Run as `memory_bench`. Of the benchmark flags given by the runner only
// --benchmark_out=FILE counts: the goals go there too, in Google Benchmark's JSON, as
// Goal8_… entries for the table at the end of `make bench`.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "UserDialogs.h"
#include "unit1.h"

namespace {

constexpr qint64 MiB = 1 << 20;
const char* const TrainerMode = "--trainer";
// The longest the window may stand still while a long replay is worked out and taken in.
constexpr double MaxReplayStallMs = 100.0;

// Answers nothing: the trainer's messages are only counted.
class CountingDialogs : public UserDialogs {
public:
    int messages = 0;
    void showMessage(QWidget*, const QString&) override { ++messages; }
    std::optional<int> askChoice(QWidget*, const QString&, const QStringList&) override { return std::nullopt; }
    std::optional<QString> chooseFile(QWidget*, const FileDialogRequest&) override { return std::nullopt; }
    GoalAnswer askGoal(QWidget*, const litrion::SolverGoal&, const litrion::Amounts&) override { return std::nullopt; }
    bool showSolution(QWidget*, const QString&, QAbstractItemModel&, bool) override { return false; }
};

// The child's part: the trainer opens argv[3] and, when asked, replays it to the end.
// A heartbeat on the window's thread finds its longest stall, written to argv[2] in ms.
int runTrainer(int argc, char** argv)
{
    QApplication app(argc, argv);
    CountingDialogs dialogs;
    TForm1 form(&dialogs);
    form.show();
    QApplication::processEvents();
    QElapsedTimer beat;
    qint64 longest = 0;
    QTimer heart;
    heart.setInterval(5);
    QObject::connect(&heart, &QTimer::timeout, [&] {
        longest = std::max(longest, beat.restart());
    });
    beat.start();
    heart.start();
    form.OpenFile(QString::fromLocal8Bit(argv[3]));
    QApplication::processEvents();
    if (argc > 4 && std::strcmp(argv[4], "--replay") == 0) {
        form.RunProgramActionExecute();
        while (dialogs.messages == 0)  // the replay's verdict
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    longest = std::max(longest, beat.elapsed());
    QFile stall(QString::fromLocal8Bit(argv[2]));
    if (stall.open(QIODevice::WriteOnly))
        stall.write(QByteArray::number(longest));
    return dialogs.messages == (argc > 4 ? 1 : 0) ? 0 : 1;
}

// The goals as Google Benchmark writes its counters (bench/GoalReport.h), for the table
// of goals that scripts/bench-goals.py prints at the end of `make bench`.
class GoalsJson {
public:
    void add(const std::string& key, const std::string& what, double value, double bound, const std::string& unit)
    {
        char entry[512];
        std::snprintf(entry, sizeof entry,
            "%s{\"name\": \"BM_Goal8_%s\", \"%s_%s\": %.3f, \"%s_%s_anchor\": %.3f, \"%s_ratio\": %.4f, "
            "\"%s_goal\": 1.0}",
            entries_.empty() ? "" : ",\n", key.c_str(), what.c_str(), unit.c_str(), value, what.c_str(), unit.c_str(),
            bound, what.c_str(), bound > 0 ? value / bound : 0.0, what.c_str());
        entries_ += entry;
    }

    bool write(const std::string& path) const
    {
        QFile file(QString::fromStdString(path));
        const QByteArray text = QByteArray("{\"benchmarks\": [\n") + entries_.c_str() + "\n]}\n";
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush();
    }

private:
    std::string entries_;
};

std::optional<std::string> optionValue(int argc, char** argv, const std::string& prefix)
{
    for (int i = 1; i < argc; ++i)
        if (std::string argument = argv[i]; argument.rfind(prefix, 0) == 0)
            return argument.substr(prefix.size());
    return std::nullopt;
}

struct Measure {
    double seconds = 0;
    long peakKiB = 0;
    int status = -1;
};

Measure measure(const std::vector<std::string>& command)
{
    QElapsedTimer clock;
    clock.start();
    const pid_t child = fork();
    if (child == 0) {
        if (std::FILE* sink = std::freopen("/dev/null", "w", stdout); sink == nullptr)
            _exit(127);
        std::vector<char*> argv;
        for (const std::string& part : command)
            argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Measure result;
    int status = 0;
    rusage usage{};
    if (child > 0 && wait4(child, &status, 0, &usage) == child) {
        result.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        result.peakKiB = usage.ru_maxrss;
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return result;
}

QString writeRepeated(const QTemporaryDir& dir, const QString& name, const QByteArray& piece, qint64 times)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    const QByteArray chunk = piece.repeated(static_cast<qsizetype>(std::min<qint64>(times, 1 << 16)));
    qint64 left = times;
    for (; left >= 1 << 16; left -= 1 << 16)
        file.write(chunk);
    file.write(piece.repeated(static_cast<qsizetype>(left)));
    return path;
}

// Every command the trainer knows, in a row a task of three vessels takes to the end.
QByteArray commandCycle()
{
    return QByteArrayLiteral("Наполни A\r\nA->B\r\nB->C\r\nC->A\r\nВылей B\r\nA->C\r\n");
}

struct Row {
    std::string key;  // its name in the table of goals
    std::string name;
    std::vector<std::string> command;
    qint64 fileBytes;
    bool trainer;
    bool timed;  // held to the 10 s goal
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 3 && std::strcmp(argv[1], TrainerMode) == 0)
        return runTrainer(argc, argv);

    QTemporaryDir dir;
    const std::string tool = LITRION_TOOL_PATH;
    const std::string self = "/proc/self/exe";
    char selfPath[4096] = {};
    const ssize_t length = readlink(self.c_str(), selfPath, sizeof selfPath - 1);
    const std::string bench = length > 0 ? std::string(selfPath, static_cast<std::size_t>(length)) : self;
    const std::string stallFile = dir.filePath(QStringLiteral("stall")).toStdString();
    const auto file = [&](const QString& name, const QByteArray& piece, qint64 times) {
        return writeRepeated(dir, name, piece, times).toStdString();
    };
    const std::string task = file(QStringLiteral("task.ltsk"), QByteArrayLiteral("Отмерьте 4 л\n8\n5\n3\n"), 1);
    const std::string tiny = file(QStringLiteral("tiny.lprg"), QByteArrayLiteral("A->B\r\n"), 1);
    const std::string empties = file(QStringLiteral("empty-lines.lprg"), QByteArrayLiteral("\n"), 64 * MiB);
    const QByteArray cycle = commandCycle();
    const qint64 cycles64 = 64 * MiB / cycle.size();
    const std::string long64 = file(QStringLiteral("commands-64.lprg"), cycle, cycles64);
    const std::string million = file(QStringLiteral("commands-1m.lprg"), cycle, 1'000'000 / 6);
    const std::string oneLine = file(QStringLiteral("one-line.lprg"), QByteArrayLiteral("x"), 4 * MiB);
    // No command: every program names it in its message.
    const std::string line64 = file(QStringLiteral("line-64.lprg"), QByteArrayLiteral("x"), 64 * MiB);
    // Six million moves, alone and beside their task (whose goal the replay's verdict grades).
    const qint64 sixMillion = 6'000'000 / 6;
    const std::string six = file(QStringLiteral("commands-6m.lprg"), cycle, sixMillion);
    file(QStringLiteral("graded-6m.ltsk"), QByteArrayLiteral("Отмерьте 4 л\n8\n5\n3\n"), 1);
    const std::string sixGraded = file(QStringLiteral("graded-6m.lprg"), cycle, sixMillion);
    const qint64 cycleLines = 6;

    const std::vector<Row> rows = {
        {"IdleTool", "idle: check of one line", {tool, "check", tiny}, 0, false, false},
        {"CheckEmptyLines64MiB", "check on 64 MiB of \\n", {tool, "check", empties}, 64 * MiB, false, true},
        {"CheckJsonEmptyLines64MiB", "check --json, same", {tool, "check", "--json", empties}, 64 * MiB, false, true},
        {"GradeEmptyLines64MiB", "grade, same", {tool, "grade", task, empties}, 64 * MiB, false, false},
        {"RunCommands64MiB", "run on " + std::to_string(cycles64 * cycleLines / 1'000'000) + " M lines (64 MiB)", {tool, "run", task, long64},
            cycles64 * cycle.size(), false, true},
        {"RunJsonCommands64MiB", "run --json, same", {tool, "run", task, long64, "--json"}, cycles64 * cycle.size(), false, true},
        {"CheckLine64MiB", "check of one 64 MiB line", {tool, "check", line64}, 64 * MiB, false, true},
        {"RunLine64MiB", "run, same", {tool, "run", task, line64}, 64 * MiB, false, true},
        {"RunJsonLine64MiB", "run --json, same", {tool, "run", task, line64, "--json"}, 64 * MiB, false, true},
        {"GradeJsonLine64MiB", "grade --json, same", {tool, "grade", task, line64, "--json"}, 64 * MiB, false, false},
        {"RunMillionLines", "run on 1 M lines", {tool, "run", task, million}, 1'000'000 / 6 * cycle.size(), false, false},
        {"IdleTrainer", "trainer idle: open one line", {bench, TrainerMode, stallFile, tiny}, 0, true, false},
        {"TrainerOpenEmptyLines64MiB", "trainer: open 64 MiB of \\n", {bench, TrainerMode, stallFile, empties}, 64 * MiB, true, false},
        {"TrainerOpenLine4MiB", "trainer: open a 4 MiB line", {bench, TrainerMode, stallFile, oneLine}, 4 * MiB, true, false},
        {"TrainerOpenLine64MiB", "trainer: open a 64 MiB line", {bench, TrainerMode, stallFile, line64}, 64 * MiB, true, false},
        {"TrainerReplayMillionLines", "trainer: open 1 M lines, F9", {bench, TrainerMode, stallFile, million, "--replay"}, 1'000'000 / 6 * cycle.size(), true,
            false},
        {"TrainerReplay6MLines", "trainer: open 6 M lines, F9", {bench, TrainerMode, stallFile, six, "--replay"}, sixMillion * cycle.size(), true,
            false},
        {"TrainerReplay6MLinesOfATask", "trainer: open 6 M lines beside their task, F9", {bench, TrainerMode, stallFile, sixGraded, "--replay"},
            sixMillion * cycle.size(), true, false},
    };

    std::printf("| command | time | peak RSS | goal: idle + 4x size | longest stall of the window |\n|---|---|---|---|---|\n");
    std::fflush(stdout);  // else each child would print it again as it leaves
    GoalsJson goals;
    long idleTool = 0;
    long idleTrainer = 0;
    int failures = 0;
    for (const Row& row : rows) {
        QFile::remove(QString::fromStdString(stallFile));
        const Measure m = measure(row.command);
        QFile stall(QString::fromStdString(stallFile));
        const QString stallText = row.trainer && stall.open(QIODevice::ReadOnly) ? QString::fromLatin1(stall.readAll()) + QStringLiteral(" ms") : QString();
        long& idle = row.trainer ? idleTrainer : idleTool;
        if (row.fileBytes == 0)
            idle = m.peakKiB;
        const long goal = idle + static_cast<long>(4 * row.fileBytes / 1024);
        const bool withinMemory = row.fileBytes == 0 || m.peakKiB <= goal;
        const bool withinTime = !row.timed || m.seconds < 10.0;
        // Nothing that grows with the algorithm runs on the window's thread: a replay of
        // millions of lines leaves it as free as a short one.
        const bool replay = row.command.back() == "--replay";
        const double stallMs = stallText.isEmpty() ? 0.0 : stallText.split(QLatin1Char(' ')).front().toDouble();
        const bool withinStall = !replay || stallMs <= MaxReplayStallMs;
        failures += withinMemory && withinTime && withinStall ? 0 : 1;
        if (replay)
            goals.add(row.key, "stall", stallMs, MaxReplayStallMs, "ms");
        if (row.fileBytes > 0)
            goals.add(row.key, "memory", static_cast<double>(m.peakKiB) / 1024.0, static_cast<double>(goal) / 1024.0, "MiB");
        if (row.timed)
            goals.add(row.key, "time", m.seconds, 10.0, "s");
        std::printf("| %s | %.2f s%s | %.0f MB | %.0f MB%s | %s |\n", row.name.c_str(), m.seconds,
            withinTime ? "" : " (over 10 s)", static_cast<double>(m.peakKiB) / 1024.0, static_cast<double>(goal) / 1024.0,
            withinMemory ? "" : " — over", (stallText + (withinStall ? QString() : QStringLiteral(" (over)"))).toStdString().c_str());
        std::fflush(stdout);
    }
    std::printf("%s\n", failures == 0 ? "Every goal held." : "Some goals were missed (marked above).");
    if (const std::optional<std::string> out = optionValue(argc, argv, "--benchmark_out="))
        return goals.write(*out) ? 0 : 1;
    return 0;
}

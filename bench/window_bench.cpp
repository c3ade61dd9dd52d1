// The window's speed: loading a long algorithm, and start-up against a bare Qt window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QFile>

#include "UserDialogs.h"
#include "unit1.h"

namespace {

// Answers every file dialog with one path and swallows messages.
class FixedAnswers : public UserDialogs {
public:
    QString path;
    int messages = 0;
    void showMessage(QWidget*, const QString&) override { ++messages; }
    std::optional<QString> chooseFile(QWidget*, const FileDialogRequest&) override { return path; }
    std::optional<GoalChoice> askGoal(QWidget*, const GoalChoice&, int) override { return std::nullopt; }
    bool showSolution(QWidget*, const QString&, QAbstractItemModel&, bool) override { return false; }
};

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
    if (form.Commands().count() != state.range(0) || answers.messages != 0)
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

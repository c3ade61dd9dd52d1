// litrion-tool check, solve and run: each a syntax, a line of help and a handler over
// the readers, the session and the solver that the trainer uses.
#include "Commands.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <array>

#include "AlgorithmFile.h"
#include "Amounts.h"
#include "CommandHint.h"
#include "FileIO.h"
#include "MovesText.h"
#include "NativePath.h"
#include "Operation.h"
#include "Session.h"
#include "Solver.h"
#include "TextEncoding.h"
#include "UserTexts.h"
#include "Inputs.h"
#include "ToolOutput.h"

namespace litrion::tool {

// ---- litrion-tool check FILE...: whether the trainer would open each file, and what it would find
// there. A bad file does not stop the check of the others.

namespace {

std::vector<std::size_t> unknownLineNumbers(const std::vector<std::string>& lines)
{
    std::vector<std::size_t> numbers;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!operationFromText(lines[i]))
            numbers.push_back(i + 1);
    return numbers;
}

// Lines whose vessel letters are Cyrillic look-alikes: the pupil only has to retype them.
std::vector<std::size_t> cyrillicLineNumbers(const std::vector<std::string>& lines)
{
    std::vector<std::size_t> numbers;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (hasCyrillicVesselLetters(lines[i]))
            numbers.push_back(i + 1);
    return numbers;
}

QJsonArray numbersJson(const std::vector<std::size_t>& numbers)
{
    QJsonArray array;
    for (std::size_t number : numbers)
        array.append(static_cast<qint64>(number));
    return array;
}

QString unknownSummary(const std::vector<std::size_t>& numbers)
{
    if (numbers.empty())
        return QStringLiteral("  все строки — команды");
    QStringList list;
    for (std::size_t number : numbers)
        list << QString::number(number);
    if (numbers.size() == 1)
        return QStringLiteral("  не команда: строка %1").arg(list.constFirst());
    return QStringLiteral("  не команды: строки %1").arg(list.join(QStringLiteral(", ")));
}

void reportTask(const QString& path, const TaskFile& task, ToolOutput& output)
{
    const QJsonObject object{{"file", readablePath(path)}, {"kind", InputFiles::kindName(InputFiles::Kind::Task)}, {"ok", true},
        {"task", fromBytes(readableText(task.Text))}, {"capacities", amountsJson(task.Capacities)}};
    const QString text = QStringLiteral("%1: задание\n  текст: %2\n  вместимости: %3")
                             .arg(shownPath(path), printable(readableText(task.Text)), amountsText(task.Capacities));
    output.report(object, text);
}

// Only the form that is printed is made: an algorithm may have millions of lines.
// False when a line is no command: the trainer loads the file, but its replay stops there.
bool reportAlgorithm(const QString& path, const std::vector<std::string>& lines, ToolOutput& output)
{
    const std::vector<std::size_t> unknown = unknownLineNumbers(lines);
    const std::vector<std::size_t> cyrillic = cyrillicLineNumbers(lines);
    const auto hintOf = [&](std::size_t number) { return fromBytes(notACommandText(lines[number - 1])); };
    if (output.json()) {
        QJsonObject object{{"file", readablePath(path)}, {"kind", InputFiles::kindName(InputFiles::Kind::Algorithm)}, {"ok", true},
            {"lines", linesJson(lines)}, {"unknown", numbersJson(unknown)}};
        QJsonArray hints;
        for (std::size_t number : cyrillic)
            hints.append(QJsonObject{{"line", static_cast<qint64>(number)}, {"reason", hintOf(number)}});
        if (!hints.isEmpty())
            object.insert("hints", hints);
        output.object(object);
        return unknown.empty();
    }
    output.text(QStringLiteral("%1: алгоритм, строк: %2").arg(shownPath(path), QString::number(lines.size())));
    output.beginList({}, {});
    for (std::size_t i = 0; i < lines.size(); ++i)
        output.listItem(QStringLiteral("  %1  %2").arg(QString::number(i + 1), printable(lines[i])));
    output.endList();
    output.text(unknownSummary(unknown));
    for (std::size_t number : cyrillic)
        output.text(QStringLiteral("  %1: %2").arg(printable(litrion::lineText(number, lines[number - 1])), hintOf(number)));
    return unknown.empty();
}

// False when the file reads but holds an error.
bool checkFile(const QString& path, ToolOutput& output)
{
    switch (fileKindOf(path)) {
    case InputFiles::Kind::Task:
        reportTask(path, InputFiles::readTask(path), output);
        return true;
    case InputFiles::Kind::Algorithm:
        return reportAlgorithm(path, InputFiles::readAlgorithm(path), output);
    case InputFiles::Kind::Unknown:
        break;
    }
    throw InputError(path, InputFiles::kindName(InputFiles::Kind::Unknown),
        QStringLiteral("Неизвестный вид файла «%1»: ожидается %2").arg(path, fileKindsText()));
}

} // namespace

CommandSyntax checkSyntax()
{
    return {QStringLiteral("check"), QStringLiteral("ФАЙЛ... [--json]"),
        QStringLiteral("Проверяет файлы так, как их открывает тренажёр. Задание (.%1): текст и вместимости\n"
                       "сосудов или строка с ошибкой. Алгоритм (.%2): его строки и номера тех, что не\n"
                       "являются командами. Код 1, если хоть один файл не читается или содержит ошибку\n"
                       "(в алгоритме — строку, которая не является командой: на ней тренажёр остановится).")
            .arg(extensionOf(FileKind::Task), extensionOf(FileKind::Algorithm)),
        1, -1, {}};
}

QString checkSummary()
{
    return QStringLiteral("проверить файлы заданий (.%1) и алгоритмов (.%2)")
        .arg(extensionOf(FileKind::Task), extensionOf(FileKind::Algorithm));
}

int check(const CommandParser& parser, ToolOutput& output)
{
    int status = Success;
    for (const QString& path : parser.arguments()) {
        try {
            if (!checkFile(path, output))
                status = Failed;
        } catch (const InputError& error) {
            output.failure(error.toJson(), error.toText());
            status = Failed;
        }
    }
    return status;
}

// ---- litrion-tool solve TASK ...: a shortest solution of the task, as the lines of an algorithm the
// trainer can load.

namespace {

const QString OutputOption = QStringLiteral("output");
const QString CountOption = QStringLiteral("count");

// The solution must not take the place of the task it solves, by whatever name it is given.
void refuseOutputOver(const QString& task, const QString& output)
{
    if (sameFile(task, output))
        throw FileError(QStringLiteral("Не удалось сохранить файл «%1»: это файл самого задания, решение его бы заменило")
                            .arg(output)
                            .toStdString());
}

// What the tool saves, the trainer and the tool must open again: a solution beyond their
// reading bound is refused before a byte is written. Counting stops at the bound, so that
// a solution of billions of moves is not walked through for nothing.
void refuseOutputBeyondTheReadersBound(const QString& output, SolutionStream& way)
{
    struct BeyondTheBound {};
    std::size_t bytes = 0;
    way.rewind();
    try {
        writeMoves(way.size(), [&way] { return way.next(); }, [&bytes](std::string_view piece) {
            bytes += piece.size();
            if (bytes > MaxFileBytes)
                throw BeyondTheBound{};
        });
    } catch (const BeyondTheBound&) {
        constexpr std::size_t Mebibyte = 1024 * 1024;
        throw FileError(QStringLiteral("Не удалось сохранить файл «%1»: решение в %2 заняло бы больше %3 МиБ, а "
                                       "алгоритмов больше %3 МиБ тренажёр и litrion-tool не открывают")
                            .arg(output, fromBytes(movesText(static_cast<std::int64_t>(way.size()))))
                            .arg(MaxFileBytes / Mebibyte)
                            .toStdString());
    }
    way.rewind();
}

} // namespace

CommandSyntax solveSyntax()
{
    return {QStringLiteral("solve"),
        QStringLiteral("ЗАДАНИЕ [--target N [--vessel A|B|C] | --state a,b,c] [--start a,b,c] [--output ФАЙЛ] [--count] [--json]"),
        QStringLiteral("Находит кратчайшее решение задания и печатает его команды, по одной в строке.\n"
                       "Цель — та, что прочитана из текста задания, если не задана здесь; тогда она\n"
                       "называется в стандартном потоке ошибок.\n"
                       "Сосуды в начале пусты, как после загрузки задания в тренажёр, если не задан --start.\n"
                       "Код 2, если цель недостижима (причина выводится в стандартный поток ошибок);\n"
                       "код 1, если задание не читается или решать его перебором нельзя."),
        1, 1,
        GoalOptions::options() << PuzzleStart::option()
                               << QCommandLineOption(OutputOption,
                                      QStringLiteral("ещё и записать решение в файл алгоритма, который загрузит тренажёр"),
                                      QStringLiteral("ФАЙЛ"))
                               << QCommandLineOption(CountOption,
                                      QStringLiteral("напечатать только наименьшее число ходов, без самих ходов"))};
}

QString solveSummary()
{
    return QStringLiteral("найти кратчайшее решение задания");
}

int solve(const CommandParser& parser, ToolOutput& output)
{
    // The whole command line is checked before any file is touched.
    const std::optional<SolverGoal> given = GoalOptions::goal(parser);
    const std::optional<Amounts> water = PuzzleStart::amounts(parser);
    const QString taskPath = parser.arguments().constFirst();
    if (parser.isSet(OutputOption))
        refuseOutputOver(taskPath, parser.value(OutputOption));
    const TaskFile task = InputFiles::readTask(taskPath);
    const TaskGoal goal = GoalOptions::goalOfTask(given, task);
    // Standard output is the algorithm itself, often sent to a file.
    if (goal.fromTask && !output.json())
        output.error(goal.line());
    const TBuckets start = PuzzleStart::buckets(task, water);

    SolutionStream way = Solver().stream(start, goal.goal);
    if (!way.solved())
        return PuzzleStart::refuse(*way.failure(), output);

    const auto moves = static_cast<qint64>(way.size());
    if (parser.isSet(OutputOption)) {
        refuseOutputBeyondTheReadersBound(parser.value(OutputOption), way);
        writeFileAtomically(parser.value(OutputOption), FileContent([&way](const ContentSink& sink) {
            way.rewind();
            writeMoves(way.size(), [&way] { return way.next(); }, sink);
        }));
        way.rewind();
    }
    const QJsonObject head{{"ok", true}, {"moves", moves}, {"goal", fromBytes(goalText(goal.goal))},
        {"goalFromTask", goal.fromTask}};
    if (parser.isSet(CountOption)) {
        output.report(head, QString::number(moves));
        return Success;
    }
    // A solution can run to billions of moves: each is made and written as it comes,
    // from the twelve texts made once.
    std::array<QString, AllOperations.size()> texts;
    for (Operation op : AllOperations)
        texts[static_cast<std::size_t>(op)] = fromBytes(commandText(op));
    output.beginList(head, QStringLiteral("steps"));
    while (way.left() > 0)
        output.listItem(texts[static_cast<std::size_t>(way.next())]);
    output.endList();
    return Success;
}

// ---- litrion-tool run TASK ALGORITHM: the trainer's replay of the algorithm on the
// task, with the amounts after every step.

namespace {

// The steps done so far, in both forms.
struct Trace {
    QJsonArray steps;
    QStringList text;

    void add(int line, const std::string& command, const Amounts& water)
    {
        steps.append(QJsonObject{{"line", line}, {"command", fromBytes(command)}, {"state", amountsJson(water)}});
        text << QStringLiteral("%1. %2: %3").arg(QString::number(line), printable(command), amountsText(water));
    }
};

QString stopMessage(const Session::ReplayResult& stop, const CommandList& lines)
{
    return printable(replayStopText(stop.outcome, static_cast<std::size_t>(stop.line) + 1, lines.line(stop.line)));
}

} // namespace

CommandSyntax runSyntax()
{
    return {QStringLiteral("run"), QStringLiteral("ЗАДАНИЕ АЛГОРИТМ [--start a,b,c] [--json]"),
        QStringLiteral("Выполняет алгоритм на задании строка за строкой, как кнопки тренажёра, и печатает\n"
                       "каждую команду с количествами воды после неё. Сосуды в начале пусты, если не задан\n"
                       "--start. Останавливается на строке, которая не является командой, и на команде\n"
                       "с сосудом C, когда его в задании нет (\"Не могу\"); тогда код 1."),
        2, 2, {PuzzleStart::option()}};
}

QString runSummary()
{
    return QStringLiteral("выполнить алгоритм на задании по шагам");
}

int run(const CommandParser& parser, ToolOutput& output)
{
    const std::optional<Amounts> water = PuzzleStart::amounts(parser);
    const QStringList files = parser.arguments();
    const TaskFile task = InputFiles::readTask(files[0]);
    const TBuckets start = PuzzleStart::buckets(task, water);
    Session session;
    session.keepHistory(false);  // nothing is taken back here
    session.loadTask(task);
    session.setPuzzle(start);
    session.loadAlgorithm(InputFiles::readAlgorithm(files[1]));
    if (water)
        if (const std::optional<SolverFailure> bad = startProblem(capacitiesOf(start), *water))
            return PuzzleStart::refuse(*bad, output);

    Trace trace;
    trace.text << QStringLiteral("Начало: %1").arg(amountsText(session.amounts()));
    for (;;) {
        const Session::ReplayResult step = session.replayStep();
        if (step.outcome == Session::ReplayOutcome::Applied)
            trace.add(step.line + 1, session.commands().line(step.line), session.amounts());
        if (!step.ended)
            continue;
        output.text(trace.text.join(QLatin1Char('\n')));
        if (step.outcome == Session::ReplayOutcome::Applied || step.outcome == Session::ReplayOutcome::Finished) {
            output.object({{"ok", true}, {"steps", trace.steps}});
            return Success;
        }
        const QString error = stopMessage(step, session.commands());
        output.failure({{"ok", false}, {"error", error}, {"line", step.line + 1}, {"steps", trace.steps}}, error);
        return Failed;
    }
}

} // namespace litrion::tool

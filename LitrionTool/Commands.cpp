// litrion-tool check, solve and run: each a syntax, a line of help and a handler over
// the readers, the session and the solver that the trainer uses.
#include "Commands.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <array>
#include <utility>

#include "AlgorithmFile.h"
#include "Amounts.h"
#include "CommandRefusal.h"
#include "CountWords.h"
#include "FileIO.h"
#include "InputFiles.h"
#include "LineText.h"
#include "NativePath.h"
#include "Operation.h"
#include "OptionValues.h"
#include "ReplayPlan.h"
#include "Session.h"
#include "Solver.h"
#include "TaskReading.h"
#include "TextEncoding.h"
#include "ToolOutput.h"
#include "UserTexts.h"

namespace litrion::tool {

// ---- litrion-tool check FILE...: whether the trainer would open each file, and what it would find
// there. A bad file does not stop the check of the others.

namespace {

// Lines are looked at as they are printed: an algorithm may have tens of millions of
// them, and no list of them, or of their numbers, is ever made.

bool isUnknown(std::string_view line)
{
    return !operationFromText(line);
}

// Lines whose vessel letters are Cyrillic look-alikes: the pupil only has to retype them.
bool isCyrillic(std::string_view line)
{
    return hasCyrillicVesselLetters(line);
}

template <typename Match>
bool anyLine(const LineStore& lines, Match match)
{
    return std::any_of(lines.begin(), lines.end(), match);
}

// Calls `use` with the 1-based number and the text of each line that matches.
template <typename Match, typename Use>
void forEachLine(const LineStore& lines, Match match, Use use)
{
    std::size_t number = 0;
    for (std::string_view line : lines) {
        ++number;
        if (match(line))
            use(number, line);
    }
}

void reportTask(const QString& path, const TaskFile& task, ToolOutput& output)
{
    // What the trainer takes from the wording, as its status line says it when the task opens.
    const TaskReading reading = readTaskText(task.Text, task.Capacities);
    QJsonObject read{{"said", fromBytes(reading.said)}, {"tap", reading.rules.tap}, {"sink", reading.rules.sink},
        {"start", reading.start ? QJsonValue(amountsJson(*reading.start)) : QJsonValue()},
        {"goal", reading.goal ? QJsonValue(fromBytes(goalText(*reading.goal, task.Capacities))) : QJsonValue()}};
    if (!reading.refusal.empty())
        read.insert("refusal", fromBytes(reading.refusal));
    const QJsonObject object{{"file", readablePath(path)}, {"kind", InputFiles::kindName(InputFiles::Kind::Task)}, {"ok", true},
        {"task", fromBytes(readableText(task.Text))}, {"capacities", amountsJson(task.Capacities)}, {"reading", read}};
    const QString text = QStringLiteral("%1: задание\n  текст: %2\n  вместимости: %3\n  %4")
                             .arg(shownPath(path), printable(readableText(task.Text)),
                                  fromBytes(litrion::amountsText(task.Capacities)), fromBytes(reading.said));
    output.report(object, text);
}

QString hintOf(std::string_view line)
{
    return fromBytes(notACommandText(line));
}

// The trainer's replay would stop at the first line that is no command; in JSON, as in
// the exit status, such a file is not ok.
std::optional<QString> firstStop(const LineStore& lines)
{
    const auto unknown = std::find_if(lines.begin(), lines.end(), isUnknown);
    if (unknown == lines.end())
        return std::nullopt;
    const auto number = static_cast<std::size_t>(std::distance(lines.begin(), unknown)) + 1;
    return printable(lineFaultOpening(number, *unknown, notACommandText(*unknown)));
}

// Calls `use` with the decimal number and the text of each line that matches, the
// numbers counted as text: there may be tens of millions of lines.
template <typename Match, typename Use>
void forEachNumbered(const LineStore& lines, Match match, Use use)
{
    LineCounter number;
    for (std::string_view line : lines) {
        number.next();
        if (match(line))
            use(number.text(), line);
    }
}

bool anything(std::string_view)
{
    return true;
}

void reportAlgorithmJson(const QString& path, const LineStore& lines, ToolOutput& output)
{
    const std::optional<QString> stop = firstStop(lines);
    output.beginObject();
    if (stop)
        output.member("error", *stop);
    output.member("file", readablePath(path));
    if (anyLine(lines, isCyrillic)) {
        output.beginArray("hints");
        forEachLine(lines, isCyrillic, [&](std::size_t number, std::string_view line) {
            output.item(QJsonObject{{"line", static_cast<qint64>(number)}, {"reason", hintOf(line)}});
        });
        output.endArray();
    }
    output.member("kind", InputFiles::kindName(InputFiles::Kind::Algorithm));
    output.beginArray("lines");
    for (std::string_view line : lines)
        output.listItemMade([line](std::string& bytes) { appendJsonString(bytes, line); });
    output.endArray();
    output.member("ok", !stop);
    output.beginArray("unknown");
    forEachNumbered(lines, isUnknown, [&](std::string_view number, std::string_view) {
        output.listItemMade([number](std::string& bytes) { bytes += number; });
    });
    output.endArray();
    output.endObject();
}

// "  не команда: строка 3" or "  не команды: строки 3, 5", written as the numbers are found.
void reportUnknown(const LineStore& lines, ToolOutput& output)
{
    const auto unknown = std::find_if(lines.begin(), lines.end(), isUnknown);
    if (unknown == lines.end()) {
        output.text(QStringLiteral("  все строки — команды"));
        return;
    }
    auto next = unknown;
    ++next;
    const bool one = std::find_if(next, lines.end(), isUnknown) == lines.end();
    output.linePiece(one ? QStringLiteral("  не команда: строка ") : QStringLiteral("  не команды: строки "));
    bool first = true;
    forEachNumbered(lines, isUnknown, [&](std::string_view number, std::string_view) {
        output.linePieceMade([&](std::string& bytes) {
            if (!std::exchange(first, false))
                bytes += ", ";
            bytes += number;
        });
    });
    output.endLine();
}

// "  3  A->B", a line each.
void reportAlgorithmText(const QString& path, const LineStore& lines, ToolOutput& output)
{
    output.text(QStringLiteral("%1: алгоритм, строк: %2").arg(shownPath(path), QString::number(lines.size())));
    output.beginList({}, {});
    forEachNumbered(lines, anything, [&](std::string_view number, std::string_view line) {
        output.listItemMade([&](std::string& bytes) {
            bytes += "  ";
            bytes += number;
            bytes += "  ";
            appendPrintable(bytes, line);
        });
    });
    output.endList();
    reportUnknown(lines, output);
    forEachLine(lines, isCyrillic, [&](std::size_t number, std::string_view line) {
        output.text(QStringLiteral("  %1: %2").arg(printable(litrion::lineTextOpening(number, line)), hintOf(line)));
    });
}

// False when a line is no command: the trainer loads the file, but its replay stops there.
bool reportAlgorithm(const QString& path, const LineStore& lines, ToolOutput& output)
{
    if (output.json())
        reportAlgorithmJson(path, lines, output);
    else
        reportAlgorithmText(path, lines, output);
    return !anyLine(lines, isUnknown);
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
                       "Сосуды в начале такие, как после загрузки задания в тренажёр (пусты, если текст\n"
                       "задания не говорит иного), если не задан --start; правила (нет крана, выливать\n"
                       "нельзя) — из текста задания.\n"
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
    std::array<std::string, AllOperations.size()> texts;
    for (Operation op : AllOperations) {
        std::string& text = texts[static_cast<std::size_t>(op)];
        if (output.json())
            appendJsonString(text, commandText(op));
        else
            appendPrintable(text, commandText(op));
    }
    output.beginList(head, QStringLiteral("steps"));
    while (way.left() > 0)
        output.listItemMade([&](std::string& bytes) { bytes += texts[static_cast<std::size_t>(way.next())]; });
    output.endList();
    return Success;
}

// ---- litrion-tool run TASK ALGORITHM: the trainer's replay of the algorithm on the
// task, with the amounts after every step.

namespace {

// A replayed step in either form, "3. A->B: A 3, B 5, C 0" or its JSON object, made as
// bytes from the twelve command texts prepared once: a replay can have millions of steps.
class StepWriter {
public:
    StepWriter()
    {
        for (Operation op : AllOperations) {
            auto& [text, json] = texts_[static_cast<std::size_t>(op)];
            appendPrintable(text, commandText(op));
            appendJsonString(json, commandText(op));
        }
    }

    void write(std::size_t line, Operation op, const Amounts& water, ToolOutput& output) const
    {
        const auto& [text, json] = texts_[static_cast<std::size_t>(op)];
        output.listItemMade([&](std::string& bytes) {
            if (!output.json()) {
                appendNumber(bytes, line);
                bytes += ". ";
                bytes += text;
                bytes += ": ";
                bytes += litrion::amountsText(water);
                return;
            }
            bytes += "{\"command\":";
            bytes += json;
            bytes += ",\"line\":";
            appendNumber(bytes, line);
            bytes += ",\"state\":[";
            for (std::size_t vessel = 0; vessel < water.size(); ++vessel) {
                if (vessel > 0)
                    bytes += ',';
                appendNumber(bytes, water[vessel]);
            }
            bytes += "]}";
        });
    }

private:
    std::array<std::pair<std::string, std::string>, AllOperations.size()> texts_;
};

} // namespace

CommandSyntax runSyntax()
{
    return {QStringLiteral("run"), QStringLiteral("ЗАДАНИЕ АЛГОРИТМ [--start a,b,c] [--json]"),
        QStringLiteral("Выполняет алгоритм на задании строка за строкой, как кнопки тренажёра, и печатает\n"
                       "каждую команду с количествами воды после неё. Сосуды в начале такие, как после\n"
                       "загрузки задания в тренажёр, если не задан --start. Останавливается на строке,\n"
                       "которая не является командой, на команде с сосудом C, когда его в задании нет, и на\n"
                       "команде, которую правила задания запрещают (\"Не могу\"); тогда код 1."),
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

    // Worked out first, so the answer's head can say how it ends; then printed step by
    // step as the amounts are followed again, never held whole.
    const ReplayPlan plan = planReplay(session.puzzleStart(), session.commands().lines(), 0, nullptr, nullptr, session.rules());
    const Session::ReplayResult& stop = plan.result;
    const bool ok = !stop.stoppedAtBadLine();
    const QString error = ok ? QString() : printable(replayStopText(session, stop));
    output.text(QStringLiteral("Начало: %1").arg(fromBytes(litrion::amountsText(session.amounts()))));
    output.beginList(ok ? QJsonObject{{"ok", true}}
                        : QJsonObject{{"ok", false}, {"error", error}, {"line", stop.line + 1}},
        QStringLiteral("steps"));
    const StepWriter steps;
    TBuckets at = session.puzzleStart();
    std::size_t line = plan.firstLine;
    for (Operation op : plan.moves) {
        applyOperation(at, op);
        steps.write(++line, op, waterOf(at), output);
    }
    output.endList();
    if (ok)
        return Success;
    if (!output.json())
        output.error(error);
    return Failed;
}

} // namespace litrion::tool

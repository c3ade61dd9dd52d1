/*
 * Replays an algorithm file on a task, one line per step, recording each applied command and the
 * amounts after it. Both files are read first, and a --start state is checked against the
 * capacities before any step. The loop stops at the first step that is not applied. Finished gives
 * success, and any other outcome gives a failure naming the 1-based line; either way the text
 * trace is printed first.
 */
#include "RunCommand.h"

#include "Amounts.h"
#include "CommandHint.h"
#include "ExitCode.h"
#include "InputFiles.h"
#include "UserTexts.h"
#include "PuzzleStart.h"
#include "ToolOutput.h"
#include "ToolText.h"
#include "UserTexts.h"

namespace litrion::tool {

CommandSyntax RunCommand::syntax() const
{
    return {QStringLiteral("run"), QStringLiteral("ЗАДАНИЕ АЛГОРИТМ [--start a,b,c] [--json]"),
        QStringLiteral("Выполняет алгоритм на задании строка за строкой, как кнопки тренажёра, и печатает\n"
                       "каждую команду с количествами воды после неё. Сосуды в начале пусты, если не задан\n"
                       "--start. Останавливается на строке, которая не является командой, и на команде\n"
                       "с сосудом C, когда его в задании нет (\"Не могу\"); тогда код 1."),
        2, 2, {PuzzleStart::option()}};
}

QString RunCommand::summary() const
{
    return QStringLiteral("выполнить алгоритм на задании по шагам");
}

// `line` is already 1-based here; each step is added to both the JSON array and the text lines
// with the same amounts.
void RunCommand::Trace::add(int line, const std::string& command, const TBuckets& buckets)
{
    const Amounts water = waterOf(buckets);
    steps.append(QJsonObject{{"line", line}, {"command", fromBytes(command)}, {"state", amountsJson(water)}});
    text << QStringLiteral("%1. %2: %3").arg(QString::number(line), printable(command), amountsText(water));
}

QString RunCommand::stopMessage(const Replay::StepResult& stop, const std::vector<std::string>& lines)
{
    // stop.line is a 0-based index into `lines`, and the message shows it as row + 1.
    const auto row = static_cast<std::size_t>(stop.line);
    const bool refused = stop.outcome == Replay::Outcome::Refused;
    // Every outcome other than Refused is worded as NotACommand, and execute calls this only after
    // Applied and Finished are ruled out.
    const QString why = printable(replayStopText(refused ? Session::ReplayOutcome::Refused : Session::ReplayOutcome::NotACommand,
        row + 1, lines[row]));
    return refused ? why + QStringLiteral(" — сосуда C в этом задании нет") : why;
}

int RunCommand::execute(const CommandParser& parser, ToolOutput& output)
{
    const std::optional<Amounts> water = PuzzleStart::amounts(parser);
    const QStringList files = parser.arguments();
    TBuckets buckets = PuzzleStart::buckets(InputFiles::readTask(files[0]), water);
    const std::vector<std::string> lines = InputFiles::readAlgorithm(files[1]);
    // The start is checked only when --start is given; a task's own start is taken as it loads.
    if (water)
        if (const std::optional<SolverFailure> bad = startProblem(capacitiesOf(buckets), *water))
            return PuzzleStart::refuse(*bad, output);

    Trace trace;
    trace.text << QStringLiteral("Начало: %1").arg(amountsText(waterOf(buckets)));
    Replay replay;
    // The replay must be begun before the first step.
    replay.begin();
    for (;;) {
        // Each step reads the next line and changes the buckets in place when it applies, so the
        // trace records the amounts after that command.
        const Replay::StepResult step = replay.step(lines, buckets);
        if (step.outcome == Replay::Outcome::Applied) {
            trace.add(step.line + 1, lines[static_cast<std::size_t>(step.line)], buckets);
            continue;
        }
        // The trace gathered so far is printed before either ending, so a stopped run still shows
        // its steps up to the line at fault.
        output.text(trace.text.join(QLatin1Char('\n')));
        if (step.outcome == Replay::Outcome::Finished) {
            output.object({{"ok", true}, {"steps", trace.steps}});
            return Success;
        }
        const QString error = stopMessage(step, lines);
        // The JSON keeps the applied steps next to the error and the 1-based line where the run
        // stopped.
        output.failure({{"ok", false}, {"error", error}, {"line", step.line + 1}, {"steps", trace.steps}}, error);
        return Failed;
    }
}

} // namespace litrion::tool

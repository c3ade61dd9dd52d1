#include "Tool.h"

#include <algorithm>
#include <new>

#include "CheckCommand.h"
#include "ExitCode.h"
#include "GradeCommand.h"
#include "RunCommand.h"
#include "SolveCommand.h"
#include "ToolOutput.h"
#include "UsageError.h"

namespace litrion::tool {

namespace {

bool asksForHelp(const QString& argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h")
        || argument == QLatin1String("help");
}

int usageFailure(ToolOutput& output, const QString& message, const QString& helpCommand)
{
    output.error(QStringLiteral("litrion-tool: %1").arg(message));
    output.error(QStringLiteral("Справка: %1 --help").arg(helpCommand));
    return UsageFailure;
}

} // namespace

Tool::Tool()
{
    commands_.push_back(std::make_unique<CheckCommand>());
    commands_.push_back(std::make_unique<SolveCommand>());
    commands_.push_back(std::make_unique<RunCommand>());
    commands_.push_back(std::make_unique<GradeCommand>());
}

Command* Tool::find(const QString& name) const
{
    const auto found = std::find_if(commands_.begin(), commands_.end(),
        [&name](const std::unique_ptr<Command>& command) { return command->syntax().name == name; });
    return found == commands_.end() ? nullptr : found->get();
}

int Tool::run(const QStringList& arguments, ToolOutput& output)
{
    if (arguments.isEmpty())
        return usageFailure(output, QStringLiteral("не указана команда"), QStringLiteral("litrion-tool"));
    const QString& name = arguments.constFirst();
    if (asksForHelp(name)) {
        output.text(helpText());
        return Success;
    }
    Command* command = find(name);
    if (command == nullptr)
        return usageFailure(output, QStringLiteral("неизвестная команда «%1»").arg(name), QStringLiteral("litrion-tool"));
    return runCommand(*command, arguments.mid(1), output);
}

int Tool::runCommand(Command& command, const QStringList& arguments, ToolOutput& output)
{
    const QString name = command.syntax().name;
    try {
        return command.run(arguments, output);
    } catch (const UsageError& error) {
        return usageFailure(output, error.message(), QStringLiteral("litrion-tool %1").arg(name));
    } catch (const std::bad_alloc&) {
        // The solver's tables may outgrow the machine before they reach its own limit;
        // a script reading JSON is told so in JSON.
        const QString message = QStringLiteral("litrion-tool %1: не хватило памяти").arg(name);
        output.failure({{"ok", false}, {"error", message}}, message);
        return Failed;
    }
}

QString Tool::helpText() const
{
    QStringList lines{QStringLiteral("Использование: litrion-tool КОМАНДА [АРГУМЕНТЫ] [ПАРАМЕТРЫ]"), QString(),
        QStringLiteral("Спутник тренажёра «Литрион» для командной строки: проверяет файлы заданий и"),
        QStringLiteral("алгоритмов, решает задания, выполняет алгоритмы и составляет отчёт по классу."), QString(), QStringLiteral("Команды:")};
    for (const std::unique_ptr<Command>& command : commands_)
        lines << QStringLiteral("  %1  %2").arg(command->syntax().name.leftJustified(5), command->summary());
    lines << QString() << QStringLiteral("Справка по команде: litrion-tool КОМАНДА --help") << QString()
          << QStringLiteral("Коды завершения:")
          << QStringLiteral("  0   всё в порядке")
          << QStringLiteral("  1   файл не читается или содержит ошибку, алгоритм остановился, решать нельзя;")
          << QStringLiteral("      grade: хоть один алгоритм не решает задание")
          << QStringLiteral("  2   solve: цель недостижима")
          << QStringLiteral("  64  неверная командная строка");
    return lines.join(QLatin1Char('\n'));
}

} // namespace litrion::tool

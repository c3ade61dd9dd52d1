/*
 * Parses and dispatches litrion-tool's command line. Tool::run handles a missing command, general
 * help and --version itself, looks the command name up in a fixed table, and hands the remaining
 * arguments to that command. CommandParser wraps QCommandLineParser, adds --json and --help to
 * every command, refuses a valued option given twice, and checks the positional argument count
 * against the command's syntax. Errors map to exit codes in layers: UsageError becomes a message
 * on standard error with UsageFailure, while InputError, FileError and running out of memory
 * become a failure report with Failed.
 */
#include "Tool.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

#include "Bytes.h"
#include "Commands.h"
#include "FileIO.h"
#include "InputFiles.h"
#include "OptionValues.h"
#include "ToolOutput.h"
#include "VersionText.h"

namespace litrion::tool {

namespace {

const QString JsonOption = QStringLiteral("json");
const QString HelpOption = QStringLiteral("help");

// Single-letter names get one dash and longer names two, then the value name follows: {"h","help"}
// gives "-h, --help", and "output" with value name ФАЙЛ gives "--output ФАЙЛ".
QString optionNames(const QCommandLineOption& option)
{
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += QLatin1Char(' ') + option.valueName();
    return text;
}

} // namespace

// Only the raw argument list is inspected, before any parsing: the command name make, or any
// argument spelled --pdf or -pdf, with or without =value, counts as a request for PDF.
bool needsFonts(const QStringList& arguments)
{
    if (!arguments.isEmpty() && arguments.constFirst() == QStringLiteral("make"))
        return true;
    return std::any_of(arguments.begin(), arguments.end(),
        [](const QString& a) {
            return a == QStringLiteral("--pdf") || a == QStringLiteral("-pdf") || a.startsWith(QStringLiteral("--pdf="))
                || a.startsWith(QStringLiteral("-pdf="));
        });
}

CommandParser::CommandParser(CommandSyntax syntax)
    : syntax_(std::move(syntax))
{
    // Appended to the command's own options so they are parsed, checked for repeats and listed in
    // optionsHelp like the rest.
    syntax_.options << QCommandLineOption(JsonOption, QStringLiteral("ответ в JSON: один объект в строке"))
                    << QCommandLineOption({QStringLiteral("h"), HelpOption}, QStringLiteral("эта справка"));
    // "-json" is then --json rather than the letters j, s, o, n.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addOptions(syntax_.options);
}

void CommandParser::parse(const QStringList& arguments)
{
    // Qt's own error texts come in Russian through ParserTexts.
    if (!parser_.parse(QStringList{syntax_.name} + arguments))
        throw UsageError(parser_.errorText());
    // With --help the count checks are skipped, so a command's help works without the files it
    // would otherwise need.
    if (!helpRequested())
        checkArgumentCount();
}

void CommandParser::checkArgumentCount() const
{
    // Qt keeps the last of repeated values, and "--target 4 --target 5" would quietly aim at 5.
    for (const QCommandLineOption& option : syntax_.options) {
        // values() returns every occurrence under any of the option's names; for a flag that takes
        // no value the list stays empty, so only repeated valued options are refused.
        const QStringList values = parser_.values(option.names().constLast());
        if (values.size() > 1)
            throw UsageError(QStringLiteral("%1 задан несколько раз (%2); нужен один")
                                 .arg(optionNames(option).section(QLatin1Char(' '), 0, 0), values.join(QStringLiteral(", "))));
    }
    const QStringList given = parser_.positionalArguments();
    // Every argument names a file, and an empty name would stand for the current folder.
    if (given.contains(QString()))
        throw UsageError(QStringLiteral("пустое имя файла в аргументе %1").arg(given.indexOf(QString()) + 1));
    if (given.size() < syntax_.minArguments)
        throw UsageError(QStringLiteral("не хватает аргументов; нужно: %1").arg(usage()));
    // A maximum of -1 disables this check; otherwise the first surplus argument is named, e.g.
    // with a maximum of 1 and arguments a b, given[1] is b.
    if (syntax_.maxArguments >= 0 && given.size() > syntax_.maxArguments)
        throw UsageError(QStringLiteral("лишний аргумент «%1»").arg(given[syntax_.maxArguments]));
}

bool CommandParser::helpRequested() const
{
    return parser_.isSet(HelpOption);
}

bool CommandParser::json() const
{
    return parser_.isSet(JsonOption);
}

QString CommandParser::usage() const
{
    return QStringLiteral("litrion-tool %1 %2").arg(syntax_.name, syntax_.arguments);
}

QString CommandParser::optionsHelp() const
{
    // A first pass finds the widest name column so that every description starts at the same
    // column.
    qsizetype width = 0;
    for (const QCommandLineOption& option : syntax_.options)
        width = std::max(width, optionNames(option).size());
    QStringList lines;
    for (const QCommandLineOption& option : syntax_.options)
        lines << QStringLiteral("  %1  %2").arg(optionNames(option).leftJustified(width), option.description());
    return lines.join(QLatin1Char('\n'));
}

QString CommandParser::helpText() const
{
    return QStringLiteral("Использование: %1\n\n%2\n\nПараметры:\n%3")
        .arg(usage(), syntax_.description, optionsHelp());
}

namespace {

// The subcommands, in the order the general help lists them.
const std::array<Command, 5> Commands = {{
    {checkSyntax, checkSummary, check},
    {solveSyntax, solveSummary, solve},
    {runSyntax, runSummary, run},
    {gradeSyntax, gradeSummary, grade},
    {makeSyntax, makeSummary, make},
}};

const Command* find(const QString& name)
{
    // A linear search by syntax name; an unknown name gives nullptr, which Tool::run reports as a
    // usage failure.
    const auto found = std::find_if(Commands.begin(), Commands.end(),
        [&name](const Command& command) { return command.syntax().name == name; });
    return found == Commands.end() ? nullptr : &*found;
}

bool asksForHelp(const QString& argument)
{
    // Only the first argument is tested, so the word help works like the two flags in place of a
    // command name.
    return argument == QLatin1String("--help") || argument == QLatin1String("-h")
        || argument == QLatin1String("help");
}

int usageFailure(ToolOutput& output, const QString& message, const QString& helpCommand)
{
    // Usage failures go to standard error in every mode and point to the help of the command line
    // that failed.
    output.error(QStringLiteral("litrion-tool: %1").arg(visibleControls(message)));
    output.error(QStringLiteral("Справка: %1 --help").arg(helpCommand));
    return UsageFailure;
}

// `arguments` are those after the command's name. A wrong command line is thrown as UsageError.
int parseAndRun(const Command& command, const QStringList& arguments, ToolOutput& output)
{
    CommandParser parser(command.syntax());
    parser.parse(arguments);
    // Help is handled before setJson, so ToolOutput is still in text mode and text() prints it
    // even when --json was also given.
    if (parser.helpRequested()) {
        output.text(parser.helpText());
        return Success;
    }
    output.setJson(parser.json());
    try {
        return command.run(parser, output);
    } catch (const InputError& error) {
        output.failure(error.toJson(), error.toText());
    } catch (const FileError& error) {
        // Only written files get here: input files come as InputError.
        const QString message = QString::fromStdString(error.what());
        output.failure({{"ok", false}, {"error", message}}, visibleControls(message));
    }
    // Both handled kinds of failure are reported above and fall through to this status.
    return Failed;
}

int runCommand(const Command& command, const QStringList& arguments, ToolOutput& output)
{
    const QString name = command.syntax().name;
    try {
        // A UsageError thrown by parsing or by the command itself passes the InputError and
        // FileError handlers and ends here with UsageFailure.
        return parseAndRun(command, arguments, output);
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

} // namespace

int Tool::run(const QStringList& arguments, ToolOutput& output)
{
    // An empty list means no command name was given.
    if (arguments.isEmpty())
        return usageFailure(output, QStringLiteral("не указана команда"), QStringLiteral("litrion-tool"));
    const QString& name = arguments.constFirst();
    if (asksForHelp(name)) {
        output.text(helpText());
        return Success;
    }
    // Help and --version are tested before the table lookup, so these words are never taken for
    // command names.
    if (name == QLatin1String("--version")) {
        output.text(versionText(QStringLiteral("litrion-tool")));
        return Success;
    }
    const Command* command = find(name);
    if (command == nullptr)
        return usageFailure(output, QStringLiteral("неизвестная команда «%1»").arg(name), QStringLiteral("litrion-tool"));
    // mid(1) drops the command name, leaving the arguments CommandParser::parse expects.
    return runCommand(*command, arguments.mid(1), output);
}

QString Tool::helpText() const
{
    QStringList lines{QStringLiteral("Использование: litrion-tool КОМАНДА [АРГУМЕНТЫ] [ПАРАМЕТРЫ]"), QString(),
        QStringLiteral("Спутник тренажёра «Литрион» для командной строки: проверяет файлы заданий и"),
        QStringLiteral("алгоритмов, решает задания, выполняет алгоритмы, составляет отчёт по классу и"),
        QStringLiteral("сборники новых задач."), QString(), QStringLiteral("Команды:")};
    // Names are padded to five characters, the length of the longest name in the table, so the
    // summaries line up.
    for (const Command& command : Commands)
        lines << QStringLiteral("  %1  %2").arg(command.syntax().name.leftJustified(5), command.summary());
    lines << QString() << QStringLiteral("Справка по команде: litrion-tool КОМАНДА --help")
          << QStringLiteral("Версия программы: litrion-tool --version") << QString()
          << QStringLiteral("Коды завершения:")
          << QStringLiteral("  0   всё в порядке")
          << QStringLiteral("  1   файл не читается или содержит ошибку, алгоритм остановился, решать нельзя;")
          << QStringLiteral("      grade: хоть один алгоритм не решает задание или отчёт не сохранён;")
          << QStringLiteral("      make: задач нашлось меньше, чем просили")
          << QStringLiteral("  2   solve: цель недостижима")
          << QStringLiteral("  64  неверная командная строка");
    return lines.join(QLatin1Char('\n'));
}

} // namespace litrion::tool

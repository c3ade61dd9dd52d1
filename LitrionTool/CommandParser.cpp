/*
 * Wraps QCommandLineParser for one command. The constructor adds --json and -h/--help to the
 * command's own options, and parse also checks the number of positional arguments. The usage line
 * and option table are built from the same CommandSyntax, so the help always matches what is
 * parsed. Every parse failure becomes a UsageError.
 */
#include "CommandParser.h"

#include <algorithm>
#include <utility>

#include "UsageError.h"

namespace litrion::tool {

namespace {

const QString JsonOption = QStringLiteral("json");
const QString HelpOption = QStringLiteral("help");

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

CommandParser::CommandParser(CommandSyntax syntax)
    : syntax_(std::move(syntax))
{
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
    // With --help the count is not checked, so "check --help" works without any file.
    if (!helpRequested())
        checkArgumentCount();
}

void CommandParser::checkArgumentCount() const
{
    const QStringList given = parser_.positionalArguments();
    if (given.size() < syntax_.minArguments)
        throw UsageError(QStringLiteral("не хватает аргументов; нужно: %1").arg(usage()));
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
    // width is the longest names column, so the descriptions line up: "--json" (6 characters) is
    // padded to the 10 of "-h, --help".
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

} // namespace litrion::tool

#include "CheckCommand.h"

#include <QStringList>

#include "Amounts.h"
#include "CommandHint.h"
#include "ExitCode.h"
#include "InputError.h"
#include "InputFiles.h"
#include "Operation.h"
#include "ToolOutput.h"
#include "TextEncoding.h"
#include "ToolText.h"

namespace litrion::tool {

namespace {

QJsonArray unknownLineNumbers(const std::vector<std::string>& lines)
{
    QJsonArray numbers;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!operationFromText(lines[i]))
            numbers.append(static_cast<qint64>(i + 1));
    return numbers;
}

// What to retype, for lines whose vessel letters are Cyrillic look-alikes.
QJsonArray cyrillicHints(const std::vector<std::string>& lines)
{
    QJsonArray hints;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (hasCyrillicVesselLetters(lines[i]))
            hints.append(QJsonObject{{"line", static_cast<qint64>(i + 1)}, {"reason", fromBytes(notACommandText(lines[i]))}});
    return hints;
}

QString unknownSummary(const QJsonArray& numbers)
{
    if (numbers.isEmpty())
        return QStringLiteral("  все строки — команды");
    QStringList list;
    for (const QJsonValue& number : numbers)
        list << QString::number(number.toInteger());
    return QStringLiteral("  не команды: строки %1").arg(list.join(QStringLiteral(", ")));
}

} // namespace

CommandSyntax CheckCommand::syntax() const
{
    return {QStringLiteral("check"), QStringLiteral("ФАЙЛ... [--json]"),
        QStringLiteral("Проверяет файлы так, как их открывает тренажёр. Задание (.ltsk): текст и вместимости\n"
                       "сосудов или строка с ошибкой. Алгоритм (.lprg): его строки и номера тех, что не\n"
                       "являются командами. Код 1, если хоть один файл не читается или содержит ошибку."),
        1, -1, {}};
}

QString CheckCommand::summary() const
{
    return QStringLiteral("проверить файлы заданий (.ltsk) и алгоритмов (.lprg)");
}

int CheckCommand::execute(const CommandParser& parser, ToolOutput& output)
{
    int status = Success;
    for (const QString& path : parser.arguments()) {
        try {
            checkFile(path, output);
        } catch (const InputError& error) {
            output.failure(error.toJson(), error.toText());
            status = Failed;
        }
    }
    return status;
}

void CheckCommand::checkFile(const QString& path, ToolOutput& output)
{
    switch (fileKindOf(path)) {
    case InputFiles::Kind::Task:
        reportTask(path, InputFiles::readTask(path), output);
        return;
    case InputFiles::Kind::Algorithm:
        reportAlgorithm(path, InputFiles::readAlgorithm(path), output);
        return;
    case InputFiles::Kind::Unknown:
        break;
    }
    throw InputError(path, InputFiles::kindName(InputFiles::Kind::Unknown),
        QStringLiteral("Неизвестный вид файла «%1»: ожидается задание (.ltsk) или алгоритм (.lprg)").arg(path));
}

void CheckCommand::reportTask(const QString& path, const TaskFile& task, ToolOutput& output)
{
    const QJsonObject object{{"file", path}, {"kind", InputFiles::kindName(InputFiles::Kind::Task)}, {"ok", true},
        {"task", fromBytes(readableText(task.Text))}, {"capacities", amountsJson(task.Capacities)}};
    const QString text = QStringLiteral("%1: задание\n  текст: %2\n  вместимости: %3")
                             .arg(path, printable(readableText(task.Text)), amountsText(task.Capacities));
    output.report(object, text);
}

void CheckCommand::reportAlgorithm(const QString& path, const std::vector<std::string>& lines, ToolOutput& output)
{
    const QJsonArray unknown = unknownLineNumbers(lines);
    const QJsonArray hints = cyrillicHints(lines);
    QJsonObject object{{"file", path}, {"kind", InputFiles::kindName(InputFiles::Kind::Algorithm)},
        {"ok", true}, {"lines", linesJson(lines)}, {"unknown", unknown}};
    if (!hints.isEmpty())
        object.insert("hints", hints);
    QStringList text{QStringLiteral("%1: алгоритм, строк: %2").arg(path, QString::number(lines.size()))};
    for (std::size_t i = 0; i < lines.size(); ++i)
        text << QStringLiteral("  %1  %2").arg(QString::number(i + 1), printable(lines[i]));
    text << unknownSummary(unknown);
    for (const QJsonValue& hint : hints) {
        const auto number = static_cast<std::size_t>(hint[QLatin1String("line")].toInteger());
        text << QStringLiteral("  %1: %2").arg(lineText(number, lines[number - 1]), hint[QLatin1String("reason")].toString());
    }
    output.report(object, text.join(QLatin1Char('\n')));
}

} // namespace litrion::tool

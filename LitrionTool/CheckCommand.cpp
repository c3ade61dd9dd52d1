/*
 * Runs the check subcommand. Each path is sorted by its kind and read with the trainer's readers,
 * then reported either as a task (its text and capacities) or as an algorithm (its numbered lines,
 * the numbers of lines that are not commands, and hints for Cyrillic look-alikes). A file that
 * cannot be read comes back as an InputError, is reported as a failure and sets the exit status to
 * Failed. The loop still goes on to the remaining paths. ToolOutput decides whether each report
 * comes out as JSON or as text.
 */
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
#include "UserTexts.h"

namespace litrion::tool {

namespace {

// Numbers are 1-based, as the pupil sees them: if only the third line fails operationFromText, the
// result is {3}.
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

// QJsonValue has no constructor for std::size_t, so the cast chooses the 64-bit one.
QJsonArray numbersJson(const std::vector<std::size_t>& numbers)
{
    QJsonArray array;
    for (std::size_t number : numbers)
        array.append(static_cast<qint64>(number));
    return array;
}

// For the text form, {3, 5} gives "  не команды: строки 3, 5", and an empty list gives the
// all-commands line.
QString unknownSummary(const std::vector<std::size_t>& numbers)
{
    if (numbers.empty())
        return QStringLiteral("  все строки — команды");
    QStringList list;
    for (std::size_t number : numbers)
        list << QString::number(number);
    return QStringLiteral("  не команды: строки %1").arg(list.join(QStringLiteral(", ")));
}

} // namespace

// The 1 and -1 ask for at least one file and set no upper limit. No options are listed beyond the
// --json and --help that every command gets.
CommandSyntax CheckCommand::syntax() const
{
    return {QStringLiteral("check"), QStringLiteral("ФАЙЛ... [--json]"),
        QStringLiteral("Проверяет файлы так, как их открывает тренажёр. Задание (.%1): текст и вместимости\n"
                       "сосудов или строка с ошибкой. Алгоритм (.%2): его строки и номера тех, что не\n"
                       "являются командами. Код 1, если хоть один файл не читается или содержит ошибку.")
            .arg(extensionOf(FileKind::Task), extensionOf(FileKind::Algorithm)),
        1, -1, {}};
}

QString CheckCommand::summary() const
{
    return QStringLiteral("проверить файлы заданий (.%1) и алгоритмов (.%2)")
        .arg(extensionOf(FileKind::Task), extensionOf(FileKind::Algorithm));
}

int CheckCommand::execute(const CommandParser& parser, ToolOutput& output)
{
    // status starts at Success and can only become Failed, so one bad file among many makes the
    // whole run fail.
    int status = Success;
    for (const QString& path : parser.arguments()) {
        try {
            checkFile(path, output);
        } catch (const InputError& error) {
            // The error is reported but not rethrown, so the next path is still checked.
            output.failure(error.toJson(), error.toText());
            status = Failed;
        }
    }
    return status;
}

void CheckCommand::checkFile(const QString& path, ToolOutput& output)
{
    // Each readable kind returns from inside the switch. Only Unknown breaks out to the throw
    // below, which lands in the same catch in execute as a read failure.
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
        QStringLiteral("Неизвестный вид файла «%1»: ожидается %2").arg(path, fileKindsText()));
}

void CheckCommand::reportTask(const QString& path, const TaskFile& task, ToolOutput& output)
{
    // "ok" is true whenever this is reached, because read errors are thrown before reportTask is
    // called.
    const QJsonObject object{{"file", path}, {"kind", InputFiles::kindName(InputFiles::Kind::Task)}, {"ok", true},
        {"task", fromBytes(readableText(task.Text))}, {"capacities", amountsJson(task.Capacities)}};
    const QString text = QStringLiteral("%1: задание\n  текст: %2\n  вместимости: %3")
                             .arg(path, printable(readableText(task.Text)), amountsText(task.Capacities));
    output.report(object, text);
}

// Only the form that is printed is made: an algorithm may have millions of lines.
void CheckCommand::reportAlgorithm(const QString& path, const std::vector<std::string>& lines, ToolOutput& output)
{
    const std::vector<std::size_t> unknown = unknownLineNumbers(lines);
    const std::vector<std::size_t> cyrillic = cyrillicLineNumbers(lines);
    // Callers pass 1-based numbers, hence the number - 1 when indexing lines.
    const auto hintOf = [&](std::size_t number) { return fromBytes(notACommandText(lines[number - 1])); };
    if (output.json()) {
        QJsonObject object{{"file", path}, {"kind", InputFiles::kindName(InputFiles::Kind::Algorithm)}, {"ok", true},
            {"lines", linesJson(lines)}, {"unknown", numbersJson(unknown)}};
        QJsonArray hints;
        for (std::size_t number : cyrillic)
            hints.append(QJsonObject{{"line", static_cast<qint64>(number)}, {"reason", hintOf(number)}});
        // The "hints" key is added only when at least one line has Cyrillic vessel letters.
        if (!hints.isEmpty())
            object.insert("hints", hints);
        output.object(object);
        return;
    }
    output.text(QStringLiteral("%1: алгоритм, строк: %2").arg(path, QString::number(lines.size())));
    output.beginList({}, {});
    // Each line is printed with its 1-based number, for example "  3  " followed by the printable
    // text.
    for (std::size_t i = 0; i < lines.size(); ++i)
        output.listItem(QStringLiteral("  %1  %2").arg(QString::number(i + 1), printable(lines[i])));
    output.endList();
    output.text(unknownSummary(unknown));
    // The hints come after the summary of unknown lines, each one opened by the line as lineText
    // shows it.
    for (std::size_t number : cyrillic)
        output.text(QStringLiteral("  %1: %2").arg(printable(litrion::lineText(number, lines[number - 1])), hintOf(number)));
}

} // namespace litrion::tool

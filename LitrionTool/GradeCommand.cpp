/*
 * Grades every named algorithm against one task and prints a class report. execute() settles the
 * goal first, from the options or else from the task's text. algorithmFiles() then turns the
 * arguments into Marked entries, each entry without a row is graded, and all rows go, in the same
 * order, to a GradeTable that renders text, CSV or JSON. An algorithm that cannot be read becomes
 * an error row instead of stopping the command, so one bad file does not hide the others' results.
 */
#include "GradeCommand.h"

#include <QDir>
#include <QFileInfo>

#include "ExitCode.h"
#include "GoalOptions.h"
#include "GoalText.h"
#include "GradeTable.h"
#include "InputError.h"
#include "InputFiles.h"
#include "ToolOutput.h"
#include "ToolText.h"
#include "UsageError.h"
#include "UserTexts.h"

namespace litrion::tool {

namespace {

const QString CsvOption = QStringLiteral("csv");

// Gives a folder with no algorithm in it a row of its own, so it shows in the report instead of
// silently adding nothing.
GradeRow folderWithoutAlgorithms()
{
    return unreadableRow("в папке нет алгоритмов (.lprg)");
}

} // namespace

CommandSyntax GradeCommand::syntax() const
{
    return {QStringLiteral("grade"),
        QStringLiteral("ЗАДАНИЕ АЛГОРИТМ... [--target N [--vessel A|B|C] | --state a,b,c] [--json | --csv]"),
        QStringLiteral("Отчёт по классу: выполняет каждый алгоритм с начала задания, как тренажёр по F9, и\n"
                       "ставит итог: «решено», «не решено» или «ошибка». Папка вместо алгоритма — все файлы\n"
                       ".lprg в ней. Цель — та, что прочитана из текста задания, если не задана здесь.\n"
                       "Код 0, если все алгоритмы решают задание; 1, если хоть один нет или с ошибкой."),
        2, -1,
        GoalOptions::options()
            << QCommandLineOption(CsvOption, QStringLiteral("таблица CSV для электронных таблиц (разделитель «;», UTF-8)"))};
}

QString GradeCommand::summary() const
{
    return QStringLiteral("отчёт по классу: проверить алгоритмы учеников");
}

// The arguments keep their order, and a folder's files are listed by name. Only files lying
// directly in the folder are looked at, since entryList is asked for QDir::Files without
// recursion.
std::vector<GradeCommand::Marked> GradeCommand::algorithmFiles(const QStringList& arguments)
{
    std::vector<Marked> files;
    for (const QString& argument : arguments) {
        // Anything that is not a directory is kept as given, whatever its name.
        if (!QFileInfo(argument).isDir()) {
            files.push_back({argument, std::nullopt});
            continue;
        }
        const QDir folder(argument);
        bool found = false;
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
            if (fileKindOf(name) == FileKind::Algorithm) {
                files.push_back({folder.filePath(name), std::nullopt});
                found = true;
            }
        if (!found)
            files.push_back({argument, folderWithoutAlgorithms()});
    }
    return files;
}

int GradeCommand::execute(const CommandParser& parser, ToolOutput& output)
{
    // The whole command line is checked before any file is touched.
    std::optional<SolverGoal> goal = GoalOptions::goal(parser);
    const bool csv = parser.isSet(CsvOption);
    // The report goes to standard output in exactly one form, so the two machine formats exclude
    // each other.
    if (csv && parser.json())
        throw UsageError(QStringLiteral("нужен один вид отчёта: либо --json, либо --csv"));
    const QStringList arguments = parser.arguments();
    // The task is read before any algorithm, because the goal may have to come from its text.
    const TaskFile task = InputFiles::readTask(arguments.constFirst());
    if (!goal)
        goal = goalFromTaskText(task.Text);
    if (!goal)
        throw UsageError(QStringLiteral("в тексте задания цель не прочитана; задайте её: --target N или --state a,b,c"));

    std::vector<Marked> marked = algorithmFiles(arguments.mid(1));
    for (Marked& m : marked) {
        // A folder without algorithms already has its row and is not graded again.
        if (m.row)
            continue;
        try {
            m.row = gradeAlgorithm(task, InputFiles::readAlgorithm(m.file), *goal);
        } catch (const InputError& error) {
            m.row = unreadableRow(error.toText().toStdString());
        }
    }

    // GoalOptions::goal is asked again only to learn whether the command line gave a goal; when it
    // gave none, the goal came from the task's text, and the table's heading says so.
    GradeTable table(fromBytes(goalText(*goal)), !GoalOptions::goal(parser));
    for (const Marked& m : marked)
        table.add(m.file, *m.row);
    if (csv)
        output.text(table.csv());
    else if (parser.json())
        for (const QJsonObject& object : table.json())
            output.object(object);
    else
        output.text(table.text());
    // Failed as soon as any row is not solved, including unreadable files and folders without
    // algorithms.
    return table.allSolved() ? Success : Failed;
}

} // namespace litrion::tool

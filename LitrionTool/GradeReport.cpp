// litrion-tool grade TASK ALG...: a class report. Every pupil's algorithm is replayed from
// the task's start as the trainer replays it and marked against the goal.
#include "Commands.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "ClassReport.h"
#include "FileIO.h"
#include "Grade.h"
#include "InputFiles.h"
#include "LineText.h"
#include "NativePath.h"
#include "OptionValues.h"
#include "Solver.h"
#include "TextEncoding.h"
#include "ReportFiles.h"
#include "ToolOutput.h"
#include "UserTexts.h"

namespace litrion::tool {

namespace {

const QString CsvOption = QStringLiteral("csv");
const QString XlsxOption = QStringLiteral("xlsx");
const QString PdfOption = QStringLiteral("pdf");

// What the trainer's window shows beside the table, said on standard error: every file
// left out, and every folder that could not be read.
void reportLeftOut(const ClassReport& report, ToolOutput& output)
{
    // Goes to standard error, so that standard output holds only the report, which CSV and JSON
    // readers parse.
    for (const ClassEntry& entry : report.entries) {
        if (!entry.marked())
            output.error(QStringLiteral("Пропущен «%1»: %2").arg(shownPath(entry.file), visibleControls(entry.skipped)));
        else if (entry.unreadableFolder)
            output.error(QStringLiteral("«%1»: %2").arg(shownPath(entry.file), printable(entry.row.reason)));
    }
}

} // namespace

// The exit codes promised in this help text are the ones grade() returns at its end.
CommandSyntax gradeSyntax()
{
    return {QStringLiteral("grade"),
        QStringLiteral("ЗАДАНИЕ АЛГОРИТМ... [--target N [--vessel A|B|C] | --state a,b,c] [--json | --csv]\n"
                       "      [--xlsx ФАЙЛ] [--pdf ФАЙЛ]"),
        QStringLiteral("Отчёт по классу: выполняет каждый алгоритм с начала задания, как тренажёр по F9, и\n"
                       "ставит итог: «решено», «не решено» или «ошибка». Папка вместо алгоритма — все файлы\n"
                       ".lprg в ней; остальные её файлы отчёт называет пропущенными и говорит почему, а файл,\n"
                       "указанный явно, проверяется при любом имени. Цель — та, что прочитана из текста\n"
                       "задания, если не задана здесь. --xlsx и --pdf сохраняют тот же отчёт таблицей\n"
                       "и страницами для печати, с заданием, целью и датой.\n"
                       "Код 0, если все алгоритмы решают задание и ничего не пропущено; 1, если хоть один\n"
                       "не решает, с ошибкой или пропущен, а также если задание не решается."),
        2, -1,
        GoalOptions::options()
            << QCommandLineOption(CsvOption, QStringLiteral("таблица CSV для электронных таблиц (разделитель «;», UTF-8)"))
            << QCommandLineOption(XlsxOption, QStringLiteral("сохранить отчёт в файл .xlsx"), QStringLiteral("ФАЙЛ"))
            << QCommandLineOption(PdfOption, QStringLiteral("сохранить отчёт с рисунком класса в файл .pdf"),
                   QStringLiteral("ФАЙЛ"))};
}

QString gradeSummary()
{
    return QStringLiteral("отчёт по классу: проверить алгоритмы учеников");
}

// Usage errors are found in a fixed order: goal options, then output format, then the task and its
// goal, then the report file options. Grading starts only after all of them have passed.
int grade(const CommandParser& parser, ToolOutput& output)
{
    // The whole command line is checked before any file is touched.
    const std::optional<SolverGoal> given = GoalOptions::goal(parser);
    const bool csv = parser.isSet(CsvOption);
    if (csv && parser.json())
        throw UsageError(QStringLiteral("нужен один вид отчёта: либо --json, либо --csv"));
    const QStringList arguments = parser.arguments();
    const TaskFile task = InputFiles::readTask(arguments.constFirst());
    // The goal given on the command line wins over the task's text; fromTask records which one was
    // used so the report can say so.
    const TaskGoal goal = GoalOptions::goalOfTask(given, task);

    const QString xlsx = parser.value(XlsxOption);
    const QString pdf = parser.value(PdfOption);
    // When xlsxAvailable() says no, the command stops as a usage error before any algorithm is
    // graded, not after the report has been printed.
    if (parser.isSet(XlsxOption) && !xlsxAvailable())
        throw UsageError(xlsxUnavailableText());
    // An option given with an empty value, such as --pdf "", is refused here. An option not given
    // at all also reads as empty, and save() takes that as nothing to write.
    if ((parser.isSet(XlsxOption) && xlsx.isEmpty()) || (parser.isSet(PdfOption) && pdf.isEmpty()))
        throw UsageError(QStringLiteral("пустое имя файла отчёта"));

    // The first argument is the task file; every later one is an algorithm file or a folder.
    const ClassReport report = gradeClass(arguments.constFirst(), task, goal.goal, goal.fromTask, arguments.mid(1));
    // Left-out files are reported before the report itself is printed.
    reportLeftOut(report, output);
    if (csv)
        output.text(report.csv());
    else if (parser.json())
        for (const QJsonObject& object : report.json())
            output.object(object);
    else
        output.text(report.text());
    // A file that cannot be saved fails the command, the report on standard output stays.
    bool saved = true;
    // Only FileError is caught here; any other exception leaves grade(). A failed write turns the
    // result into Failed without stopping the other save.
    const auto save = [&](const QString& path, void (*write)(const ClassReport&, const QString&)) {
        if (path.isEmpty())
            return;
        try {
            write(report, path);
        } catch (const FileError& error) {
            // visibleControls is applied to the error text before it is printed.
            output.error(visibleControls(QString::fromStdString(error.what())));
            saved = false;
        }
    };
    // The .xlsx file is written before the .pdf; when the first write fails, the second is still
    // tried.
    save(xlsx, saveClassXlsx);
    save(pdf, saveClassPdf);
    // Success needs both: every algorithm solves the task, and every report file asked for was
    // written.
    return report.allSolved() && saved ? Success : Failed;
}

} // namespace litrion::tool

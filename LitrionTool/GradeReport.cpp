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

#include "GoalText.h"
#include "Grade.h"
#include "TextEncoding.h"
#include "UserTexts.h"
#include "Inputs.h"
#include "ToolOutput.h"

namespace litrion::tool {

// The class report in the three forms litrion-tool gives it: a table for the terminal,
// JSON objects one per line, and CSV for spreadsheets in a Russian locale.
class GradeTable {
public:
    // `goal` as words; `fromTask` when it was read from the task text.
    GradeTable(QString goal, bool fromTask);

    void add(const QString& file, const GradeRow& row);
    bool allSolved() const;

    QString text() const;
    // A byte-order mark first, so spreadsheets take the text as UTF-8; fields split by ";".
    QString csv() const;
    // One object per file, then the summary.
    QList<QJsonObject> json() const;

private:
    struct Entry {
        QString file;
        GradeRow row;
    };

    // The cells of a row in column order; the error is one cell or three.
    static QStringList cells(const Entry& entry, bool errorInParts);
    static QStringList headers(bool errorInParts);
    QString summary() const;

    QString goal_;
    bool fromTask_;
    std::vector<Entry> entries_;
};

namespace {

bool unreadable(const GradeRow& row)
{
    return row.verdict == GradeRow::Verdict::Error && row.errorLine == 0;
}

QString number(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QString();
}

QJsonValue jsonNumber(const std::optional<int>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QString lineOf(const GradeRow& row)
{
    return printable(readableText(row.errorText));
}

// A spreadsheet runs a cell that begins like a formula; a pupil's line such as
// "=HYPERLINK(…)" must stay text, so it is led by an apostrophe. Numbers, negative
// amounts among them, stay numbers.
QString defused(const QString& field)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    bool isNumber = false;
    field.toLongLong(&isNumber);
    if (field.isEmpty() || isNumber || !formulaStarts.contains(field.front()))
        return field;
    return QLatin1Char('\'') + field;
}

QString csvField(const QString& text)
{
    const QString field = defused(text);
    if (!field.contains(QLatin1Char(';')) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\n'))
        && !field.contains(QLatin1Char('\r')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString withoutTrailingBlanks(QString line)
{
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

} // namespace

GradeTable::GradeTable(QString goal, bool fromTask)
    : goal_(std::move(goal)), fromTask_(fromTask)
{
}

void GradeTable::add(const QString& file, const GradeRow& row)
{
    entries_.push_back({file, row});
}

bool GradeTable::allSolved() const
{
    return !entries_.empty() && std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.row.verdict == GradeRow::Verdict::Solved;
    });
}

QStringList GradeTable::headers(bool errorInParts)
{
    QStringList headers{QStringLiteral("Файл"), QStringLiteral("Итог"), QStringLiteral("Цель на строке"),
        QStringLiteral("Ходов"), QStringLiteral("Наименьшее"), QStringLiteral("Лишних"), QStringLiteral("В конце"),
        QStringLiteral("Ещё нужно")};
    if (errorInParts)
        return headers << QStringLiteral("Строка ошибки") << QStringLiteral("Текст строки") << QStringLiteral("Причина");
    return headers << QStringLiteral("Ошибка");
}

QStringList GradeTable::cells(const Entry& entry, bool errorInParts)
{
    const GradeRow& row = entry.row;
    const bool solved = row.verdict == GradeRow::Verdict::Solved;
    const bool notSolved = row.verdict == GradeRow::Verdict::NotSolved;
    const bool error = row.verdict == GradeRow::Verdict::Error;
    QStringList cells{entry.file, fromBytes(verdictName(row.verdict)),
        row.goalLine >= 0 ? QString::number(row.goalLine) : QString(),
        unreadable(row) ? QString() : QString::number(row.moves), number(row.fewest),
        solved ? number(row.extra()) : QString(), notSolved ? amountsText(row.end) : QString(),
        notSolved ? number(row.stillNeeded) : QString()};
    const QString reason = fromBytes(row.reason);
    if (errorInParts)
        return cells << (error && row.errorLine > 0 ? QString::number(row.errorLine) : QString())
                     << (error && row.errorLine > 0 ? lineOf(row) : QString()) << reason;
    if (!error)
        return cells << QString();
    if (row.errorLine == 0)
        return cells << reason;
    return cells << QStringLiteral("строка %1 «%2»: %3").arg(QString::number(row.errorLine), lineOf(row), reason);
}

QString GradeTable::summary() const
{
    std::vector<GradeRow> rows;
    for (const Entry& entry : entries_)
        rows.push_back(entry.row);
    return fromBytes(classSummary(rows));
}

QString GradeTable::text() const
{
    std::vector<QStringList> table{headers(false)};
    for (const Entry& entry : entries_)
        table.push_back(cells(entry, false));
    std::vector<qsizetype> widths(static_cast<std::size_t>(table.front().size()), 0);
    for (const QStringList& row : table)
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[static_cast<std::size_t>(i)] = std::max(widths[static_cast<std::size_t>(i)], row[i].size());

    QStringList lines{(fromTask_ ? QStringLiteral("Цель (из текста задания): %1") : QStringLiteral("Цель: %1")).arg(goal_)};
    for (const QStringList& row : table) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i)
            line += row[i].leftJustified(widths[static_cast<std::size_t>(i)] + 2);
        lines << withoutTrailingBlanks(line);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + summary();
}

QString GradeTable::csv() const
{
    const auto line = [](const QStringList& fields) {
        QStringList quoted;
        for (const QString& field : fields)
            quoted << csvField(field);
        return quoted.join(QLatin1Char(';'));
    };
    QStringList lines{QString(QChar(0xFEFF)) + line(headers(true))};
    for (const Entry& entry : entries_)
        lines << line(cells(entry, true));
    lines << QString() << line({QStringLiteral("Итого"), summary()});
    return lines.join(QLatin1Char('\n'));
}

QList<QJsonObject> GradeTable::json() const
{
    QList<QJsonObject> objects;
    int counts[3] = {0, 0, 0};
    for (const Entry& entry : entries_) {
        const GradeRow& row = entry.row;
        ++counts[static_cast<int>(row.verdict)];
        const bool notSolved = row.verdict == GradeRow::Verdict::NotSolved;
        const bool badLine = row.verdict == GradeRow::Verdict::Error && row.errorLine > 0;
        objects << QJsonObject{{"file", entry.file}, {"verdict", fromBytes(verdictName(row.verdict))},
            {"goalLine", jsonNumber(row.goalLine >= 0 ? std::optional(row.goalLine) : std::nullopt)},
            {"moves", jsonNumber(unreadable(row) ? std::nullopt : std::optional(row.moves))},
            {"fewest", jsonNumber(row.fewest)}, {"extra", jsonNumber(row.extra())},
            {"end", notSolved ? QJsonValue(amountsJson(row.end)) : QJsonValue()},
            {"stillNeeded", jsonNumber(notSolved ? row.stillNeeded : std::nullopt)},
            {"errorLine", jsonNumber(badLine ? std::optional(row.errorLine) : std::nullopt)},
            {"text", badLine ? QJsonValue(fromBytes(readableText(row.errorText))) : QJsonValue()},
            {"reason", row.reason.empty() ? QJsonValue() : QJsonValue(fromBytes(row.reason))}};
    }
    objects << QJsonObject{{"goal", goal_}, {"files", static_cast<qint64>(entries_.size())}, {"solved", counts[0]},
        {"notSolved", counts[1]}, {"errors", counts[2]}, {"summary", summary()}};
    return objects;
}

namespace {

const QString CsvOption = QStringLiteral("csv");

GradeRow folderWithoutAlgorithms()
{
    return unreadableRow("в папке нет алгоритмов (.lprg)");
}

struct Marked {
    QString file;
    std::optional<GradeRow> row;  // set once marked, or at once for a folder without algorithms
};

std::vector<Marked> algorithmFiles(const QStringList& arguments)
{
    std::vector<Marked> files;
    for (const QString& argument : arguments) {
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

} // namespace

CommandSyntax gradeSyntax()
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

QString gradeSummary()
{
    return QStringLiteral("отчёт по классу: проверить алгоритмы учеников");
}

int grade(const CommandParser& parser, ToolOutput& output)
{
    // The whole command line is checked before any file is touched.
    std::optional<SolverGoal> goal = GoalOptions::goal(parser);
    const bool csv = parser.isSet(CsvOption);
    if (csv && parser.json())
        throw UsageError(QStringLiteral("нужен один вид отчёта: либо --json, либо --csv"));
    const QStringList arguments = parser.arguments();
    const TaskFile task = InputFiles::readTask(arguments.constFirst());
    if (!goal)
        goal = goalFromTaskText(task.Text);
    if (!goal)
        throw UsageError(QStringLiteral("в тексте задания цель не прочитана; задайте её: --target N или --state a,b,c"));

    std::vector<Marked> marked = algorithmFiles(arguments.mid(1));
    for (Marked& m : marked) {
        if (m.row)
            continue;
        try {
            m.row = gradeAlgorithm(task, InputFiles::readAlgorithm(m.file), *goal);
        } catch (const InputError& error) {
            m.row = unreadableRow(error.toText().toStdString());
        }
    }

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
    return table.allSolved() ? Success : Failed;
}

} // namespace litrion::tool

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

#include "ClassFolder.h"
#include "Grade.h"
#include "InputFiles.h"
#include "LineText.h"
#include "NativePath.h"
#include "OptionValues.h"
#include "Solver.h"
#include "TextEncoding.h"
#include "ToolOutput.h"
#include "UserTexts.h"

namespace litrion::tool {

// The class report in the three forms litrion-tool gives it: a table for the terminal,
// JSON objects one per line, and CSV for spreadsheets in a Russian locale.
class GradeTable {
public:
    explicit GradeTable(const TaskGoal& goal);

    void add(const QString& file, const GradeRow& row);
    // A file that is not marked, and why.
    void skip(const QString& file, const QString& reason);
    // The task cannot be solved at all, and why.
    void setUnsolvable(const QString& reason) { unsolvable_ = reason; }
    // Every file was marked and solves the task.
    bool allSolved() const;
    // The rows of the files that were marked.
    std::vector<GradeRow> rows() const;

    QString text() const;
    // A byte-order mark first, so spreadsheets take the text as UTF-8; fields split by ";".
    QString csv() const;
    // One object per file, then the summary.
    QList<QJsonObject> json() const;

private:
    struct Entry {
        QString file;
        GradeRow row;
        QString skipped;  // why the file was not marked; empty when it was
    };

    // The cells of a row in column order; the error is one cell or three.
    static QStringList cells(const Entry& entry, bool errorInParts);
    static QStringList headers(bool errorInParts);
    QString summary() const;
    QString unsolvableSentence() const;

    QString goal_;      // as words
    QString goalLine_;  // as the report's first line
    QString unsolvable_;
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
    return fromBytes(cutLine(row.errorText));
}

const QString SkippedVerdict = QStringLiteral("пропущен");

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

GradeTable::GradeTable(const TaskGoal& goal)
    : goal_(fromBytes(goalText(goal.goal))), goalLine_(goal.line())
{
}

void GradeTable::add(const QString& file, const GradeRow& row)
{
    entries_.push_back({file, row, {}});
}

void GradeTable::skip(const QString& file, const QString& reason)
{
    entries_.push_back({file, GradeRow(), reason});
}

bool GradeTable::allSolved() const
{
    return !entries_.empty() && std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.skipped.isEmpty() && e.row.verdict == GradeRow::Verdict::Solved;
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
    const QString file = readablePath(entry.file);
    if (!entry.skipped.isEmpty()) {
        QStringList cells{file, SkippedVerdict};
        while (cells.size() < headers(errorInParts).size() - 1)
            cells << QString();
        return cells << entry.skipped;
    }
    const GradeRow& row = entry.row;
    const bool solved = row.verdict == GradeRow::Verdict::Solved;
    const bool notSolved = row.verdict == GradeRow::Verdict::NotSolved;
    const bool error = row.verdict == GradeRow::Verdict::Error;
    QStringList cells{file, fromBytes(verdictName(row.verdict)),
        row.goalLine >= 0 ? QString::number(row.goalLine) : QString(),
        unreadable(row) ? QString() : QString::number(row.moves), number(row.fewest),
        solved ? number(row.extra()) : QString(), notSolved ? fromBytes(litrion::amountsText(row.end)) : QString(),
        notSolved ? number(row.stillNeeded) : QString()};
    const QString reason = fromBytes(row.reason);
    if (errorInParts)
        return cells << (error && row.errorLine > 0 ? QString::number(row.errorLine) : QString())
                     << (error && row.errorLine > 0 ? lineOf(row) : QString()) << reason;
    if (!error)
        return cells << QString();
    if (row.errorLine == 0)
        return cells << reason;
    return cells << fromBytes(lineFaultText(static_cast<std::size_t>(row.errorLine), row.errorText, row.reason));
}

std::vector<GradeRow> GradeTable::rows() const
{
    std::vector<GradeRow> rows;
    for (const Entry& entry : entries_)
        if (entry.skipped.isEmpty())
            rows.push_back(entry.row);
    return rows;
}

QString GradeTable::summary() const
{
    const std::vector<GradeRow> marked = rows();
    return fromBytes(classSummary(marked, entries_.size() - marked.size()));
}

QString GradeTable::unsolvableSentence() const
{
    return QStringLiteral("Задание не решается. %1.").arg(unsolvable_);
}

QString GradeTable::text() const
{
    // Control characters in a name or a line would move the cursor or forge a row of their own.
    std::vector<QStringList> table{headers(false)};
    for (const Entry& entry : entries_) {
        QStringList row = cells(entry, false);
        for (QString& cell : row)
            cell = visibleControls(cell);
        table.push_back(row);
    }
    std::vector<qsizetype> widths(static_cast<std::size_t>(table.front().size()), 0);
    for (const QStringList& row : table)
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[static_cast<std::size_t>(i)] = std::max(widths[static_cast<std::size_t>(i)], row[i].size());

    QStringList lines{goalLine_};
    if (!unsolvable_.isEmpty())
        lines << unsolvableSentence();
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
    if (!unsolvable_.isEmpty())
        lines << line({QStringLiteral("Задание не решается"), unsolvable_});
    return lines.join(QLatin1Char('\n'));
}

QList<QJsonObject> GradeTable::json() const
{
    QList<QJsonObject> objects;
    int counts[3] = {0, 0, 0};
    int skipped = 0;
    for (const Entry& entry : entries_) {
        const GradeRow& row = entry.row;
        const QString file = readablePath(entry.file);
        if (!entry.skipped.isEmpty()) {
            ++skipped;
            QJsonObject object{{"file", file}, {"verdict", SkippedVerdict}, {"reason", entry.skipped}};
            for (const char* key : {"goalLine", "moves", "fewest", "extra", "end", "stillNeeded", "errorLine", "text"})
                object.insert(QLatin1String(key), QJsonValue());
            objects << object;
            continue;
        }
        ++counts[static_cast<int>(row.verdict)];
        const bool notSolved = row.verdict == GradeRow::Verdict::NotSolved;
        const bool badLine = row.verdict == GradeRow::Verdict::Error && row.errorLine > 0;
        objects << QJsonObject{{"file", file}, {"verdict", fromBytes(verdictName(row.verdict))},
            {"goalLine", jsonNumber(row.goalLine >= 0 ? std::optional(row.goalLine) : std::nullopt)},
            {"moves", jsonNumber(unreadable(row) ? std::nullopt : std::optional(row.moves))},
            {"fewest", jsonNumber(row.fewest)}, {"extra", jsonNumber(row.extra())},
            {"end", notSolved ? QJsonValue(amountsJson(row.end)) : QJsonValue()},
            {"stillNeeded", jsonNumber(notSolved ? row.stillNeeded : std::nullopt)},
            {"errorLine", jsonNumber(badLine ? std::optional(row.errorLine) : std::nullopt)},
            {"text", badLine ? QJsonValue(lineOf(row)) : QJsonValue()},
            {"reason", row.reason.empty() ? QJsonValue() : QJsonValue(fromBytes(row.reason))}};
    }
    objects << QJsonObject{{"goal", goal_}, {"files", static_cast<qint64>(entries_.size()) - skipped},
        {"solved", counts[0]}, {"notSolved", counts[1]}, {"errors", counts[2]}, {"skipped", skipped},
        {"unsolvable", unsolvable_.isEmpty() ? QJsonValue() : QJsonValue(unsolvable_)}, {"summary", summary()}};
    return objects;
}

namespace {

const QString CsvOption = QStringLiteral("csv");

// The algorithms that the command line names, in its order: a folder stands for its
// entries, each marked or skipped with the reason, said on standard error as well.
void addFiles(const QStringList& arguments, const TaskFile& task, const SolverGoal& goal, GradeTable& table,
    ToolOutput& output)
{
    const FewestToGoal fewest(taskStart(task), goal);  // one search for the whole class
    const auto mark = [&](const QString& file) {
        try {
            table.add(file, gradeAlgorithm(task, InputFiles::readAlgorithm(file), goal, fewest));
        } catch (const InputError& error) {
            table.add(file, unreadableRow(error.toText().toStdString()));
        }
    };
    const auto skip = [&](const QString& file, const QString& reason) {
        table.skip(file, reason);
        output.error(QStringLiteral("Пропущен «%1»: %2").arg(shownPath(file), visibleControls(reason)));
    };
    for (const QString& argument : arguments) {
        // A file named on the command line is marked whatever its name.
        if (!QFileInfo(argument).isDir()) {
            mark(argument);
            continue;
        }
        const FolderListing listing = listClassFolder(argument);
        if (!listing.failure.isEmpty()) {
            table.add(argument, unreadableRow(listing.failure.toStdString()));
            output.error(QStringLiteral("«%1»: %2").arg(shownPath(argument), listing.failure));
            continue;
        }
        bool marked = false;
        for (const FolderEntry& entry : listing.entries) {
            if (entry.skipped.isEmpty()) {
                mark(entry.path);
                marked = true;
            } else {
                skip(entry.path, entry.skipped);
            }
        }
        if (!marked)
            table.add(argument, unreadableRow("в папке нет алгоритмов (.lprg)"));
    }
}

// Why the task cannot be solved, if it cannot: asked of the solver only when no
// algorithm found the fewest moves, which every one of them does for a solvable task.
QString unsolvableReason(const TaskFile& task, const SolverGoal& goal, const std::vector<GradeRow>& rows)
{
    if (std::any_of(rows.begin(), rows.end(), [](const GradeRow& row) { return row.fewest.has_value(); }))
        return {};
    const SolveResult result = Solver().solve(PuzzleStart::buckets(task, std::nullopt), goal);
    return result.failure && result.failure->unreachable() ? QString::fromStdString(result.failure->message) : QString();
}

} // namespace

CommandSyntax gradeSyntax()
{
    return {QStringLiteral("grade"),
        QStringLiteral("ЗАДАНИЕ АЛГОРИТМ... [--target N [--vessel A|B|C] | --state a,b,c] [--json | --csv]"),
        QStringLiteral("Отчёт по классу: выполняет каждый алгоритм с начала задания, как тренажёр по F9, и\n"
                       "ставит итог: «решено», «не решено» или «ошибка». Папка вместо алгоритма — все файлы\n"
                       ".lprg в ней; остальные её файлы отчёт называет пропущенными и говорит почему, а файл,\n"
                       "указанный явно, проверяется при любом имени. Цель — та, что прочитана из текста\n"
                       "задания, если не задана здесь.\n"
                       "Код 0, если все алгоритмы решают задание и ничего не пропущено; 1, если хоть один\n"
                       "не решает, с ошибкой или пропущен, а также если задание не решается."),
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
    const std::optional<SolverGoal> given = GoalOptions::goal(parser);
    const bool csv = parser.isSet(CsvOption);
    if (csv && parser.json())
        throw UsageError(QStringLiteral("нужен один вид отчёта: либо --json, либо --csv"));
    const QStringList arguments = parser.arguments();
    const TaskFile task = InputFiles::readTask(arguments.constFirst());
    const TaskGoal goal = GoalOptions::goalOfTask(given, task);

    GradeTable table(goal);
    addFiles(arguments.mid(1), task, goal.goal, table, output);
    const QString unsolvable = unsolvableReason(task, goal.goal, table.rows());
    table.setUnsolvable(unsolvable);
    if (csv)
        output.text(table.csv());
    else if (parser.json())
        for (const QJsonObject& object : table.json())
            output.object(object);
    else
        output.text(table.text());
    return table.allSolved() && unsolvable.isEmpty() ? Success : Failed;
}

} // namespace litrion::tool

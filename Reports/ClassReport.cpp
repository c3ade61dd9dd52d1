/*
 * Builds a class report by marking each pupil's algorithm file against one task and goal, and
 * renders it as terminal text, semicolon CSV or JSON objects. gradeClass first expands folders
 * into entries through listClassFolder, then marks each markable entry using one shared
 * FewestToGoal search, checking the cancel flag and calling progress before each file. Only a
 * finished run whose rows all lack a fewest count asks the solver why the task cannot be solved.
 * cell supplies most column values for text, csv and json, so a column's rule usually changes in
 * one place.
 */
#include "ClassReport.h"

#include <QFileInfo>
#include <QJsonArray>
#include <algorithm>
#include <array>

#include "Bytes.h"
#include "ClassFolder.h"
#include "FileIO.h"
#include "AlgorithmFile.h"
#include "LineText.h"
#include "NativePath.h"
#include "TextEncoding.h"
#include "UserTexts.h"

namespace litrion {

namespace {

bool unreadable(const GradeRow& row)
{
    // An error without a line number counts as unreadable, and its Moves cell is left empty.
    return row.verdict == GradeRow::Verdict::Error && row.errorLine == 0;
}

QVariant number(const std::optional<int>& value)
{
    // An absent value becomes a null cell, which shows as an empty text field, an empty CSV field
    // or JSON null.
    return value ? QVariant(*value) : QVariant();
}

QVariant words(const std::string& bytes)
{
    return bytes.empty() ? QVariant() : QVariant(fromBytes(bytes));
}

QJsonValue jsonOf(const QVariant& cell)
{
    // Cells are of three kinds, null, Int or text; anything that is not Int is written as a
    // string.
    if (cell.isNull())
        return QJsonValue(QJsonValue::Null);
    if (cell.typeId() == QMetaType::Int)
        return cell.toInt();
    return cell.toString();
}

// Shared by cell and json, so a skipped entry shows the same word in every format.
const QString SkippedVerdict = QStringLiteral("пропущен");

// A spreadsheet runs a cell that begins like a formula; a pupil's line such as
// "=HYPERLINK(…)" must stay text, so it is led by an apostrophe.
QString defused(const QString& field)
{
    // Tab and carriage return count as formula starts too; only text cells reach this function,
    // because Int cells are written as numbers, so a move count of -5 is never prefixed.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (field.isEmpty() || !formulaStarts.contains(field.front()))
        return field;
    return QLatin1Char('\'') + field;
}

// Text always in quotes: an import that splits at commas or spaces as well as at ";"
// (a fresh LibreOffice profile does) keeps «A 0, B 2, C 0» and «Романова Катя, 6Б» whole.
QString csvField(const QVariant& cell)
{
    if (cell.isNull())
        return {};
    if (cell.typeId() == QMetaType::Int)
        return QString::number(cell.toInt());
    QString quoted = defused(cell.toString());
    // Quotes inside are doubled, as CSV requires: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QList<QVariant>& fields)
{
    QStringList out;
    for (const QVariant& field : fields)
        out << csvField(field);
    // Fields are separated by semicolons; a null cell gives an empty field between them.
    return out.join(QLatin1Char(';'));
}

QString withoutTrailingBlanks(QString line)
{
    // Removes the padding that leftJustified gave to the last column.
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

// The column order of headers, cells and csv; the array must name every column, since a shorter
// list would be padded with the enum's zero value.
constexpr std::array<ClassColumn, ClassColumnCount> AllColumns = {ClassColumn::Pupil, ClassColumn::Verdict,
    ClassColumn::GoalLine, ClassColumn::Moves, ClassColumn::Fewest, ClassColumn::Extra, ClassColumn::End,
    ClassColumn::StillNeeded, ClassColumn::ErrorLine, ClassColumn::ErrorText, ClassColumn::Reason, ClassColumn::Note};

} // namespace

QString ClassEntry::pupil() const
{
    return readablePath(file);
}

QString ClassEntry::name() const
{
    QString name = QFileInfo(readablePath(file)).fileName();
    // The extension is removed in any letter case, but only when something precedes it:
    // "anna.LPRG" gives "anna", while ".lprg" stays as it is.
    if (name.endsWith(QStringLiteral(".lprg"), Qt::CaseInsensitive) && name.size() > 5)
        name.chop(5);
    return name;
}

QString ClassReport::goalLine() const
{
    const QString text = fromBytes(goalText(goal));
    // goalFromTask chooses the wording that says the goal was taken from the task's text.
    return goalFromTask ? QStringLiteral("Цель (из текста задания): %1").arg(text) : QStringLiteral("Цель: %1").arg(text);
}

QString ClassReport::taskLine() const
{
    const QString name = QFileInfo(taskPath).fileName();
    // Only the task's file name is shown, with the task text after a dash when there is any.
    return taskText.isEmpty() ? QStringLiteral("Задание: %1").arg(readablePath(name))
                              : QStringLiteral("Задание: %1 — %2").arg(readablePath(name), taskText);
}

// Marked rows only, in entry order; the summary and the unsolvable check read these.
std::vector<GradeRow> ClassReport::rows() const
{
    std::vector<GradeRow> rows;
    for (const ClassEntry& entry : entries)
        if (entry.marked())
            rows.push_back(entry.row);
    return rows;
}

bool ClassReport::allSolved() const
{
    // False for an empty report, an unsolvable task, a cancelled run, or any skipped entry.
    return !entries.empty() && unsolvable.isEmpty() && !cancelled
        && std::all_of(entries.begin(), entries.end(),
            [](const ClassEntry& e) { return e.marked() && e.row.verdict == GradeRow::Verdict::Solved; });
}

QString ClassReport::summary() const
{
    const std::vector<GradeRow> marked = rows();
    // The count of entries left out of rows is passed as the second argument.
    return fromBytes(classSummary(marked, entries.size() - marked.size()));
}

QString ClassReport::unsolvableSentence() const
{
    return unsolvable.isEmpty() ? QString() : QStringLiteral("Задание не решается. %1.").arg(unsolvable);
}

QString ClassReport::header(ClassColumn column)
{
    switch (column) {
    case ClassColumn::Pupil: return QStringLiteral("Файл");
    case ClassColumn::Verdict: return QStringLiteral("Итог");
    case ClassColumn::GoalLine: return QStringLiteral("Цель на строке");
    case ClassColumn::Moves: return QStringLiteral("Ходов");
    case ClassColumn::Fewest: return QStringLiteral("Наименьшее");
    case ClassColumn::Extra: return QStringLiteral("Лишних");
    case ClassColumn::End: return QStringLiteral("В конце");
    case ClassColumn::StillNeeded: return QStringLiteral("Ещё нужно");
    case ClassColumn::ErrorLine: return QStringLiteral("Строка ошибки");
    case ClassColumn::ErrorText: return QStringLiteral("Текст строки");
    case ClassColumn::Reason: return QStringLiteral("Причина");
    // Note falls through to the final return, which also covers any value outside the switch.
    case ClassColumn::Note: break;
    }
    return QStringLiteral("Замечание");
}

QStringList ClassReport::headers()
{
    QStringList headers;
    for (ClassColumn column : AllColumns)
        headers << header(column);
    return headers;
}

QVariant ClassReport::cell(const ClassEntry& entry, ClassColumn column)
{
    // Every entry, skipped or not, shows its file.
    if (column == ClassColumn::Pupil)
        return entry.pupil();
    // A skipped entry fills only Pupil, Verdict and Reason; its row is not read.
    if (!entry.marked()) {
        if (column == ClassColumn::Verdict)
            return SkippedVerdict;
        return column == ClassColumn::Reason ? QVariant(entry.skipped) : QVariant();
    }
    const GradeRow& row = entry.row;
    const bool notSolved = row.verdict == GradeRow::Verdict::NotSolved;
    // Line numbers start at 1, so 0 means the error has no line.
    const bool badLine = row.errorLine > 0;
    switch (column) {
    case ClassColumn::Pupil: break;
    case ClassColumn::Verdict: return fromBytes(verdictName(row.verdict));
    // A negative goal line shows as an empty cell; 0 and above are shown.
    case ClassColumn::GoalLine: return row.goalLine >= 0 ? QVariant(row.goalLine) : QVariant();
    case ClassColumn::Moves: return unreadable(row) ? QVariant() : QVariant(row.moves);
    case ClassColumn::Fewest: return number(row.fewest);
    case ClassColumn::Extra: return number(row.extra());
    // End and StillNeeded are filled only for a work that is not solved.
    case ClassColumn::End: return notSolved ? QVariant(fromBytes(amountsText(row.end))) : QVariant();
    case ClassColumn::StillNeeded: return notSolved ? number(row.stillNeeded) : QVariant();
    case ClassColumn::ErrorLine: return badLine ? QVariant(row.errorLine) : QVariant();
    // The line as the pupil typed it, in any encoding, read as every text of a file is.
    case ClassColumn::ErrorText: return badLine ? QVariant(fromBytes(cutLine(row.errorText))) : QVariant();
    case ClassColumn::Reason: return words(row.reason);
    case ClassColumn::Note: return words(row.note);
    }
    // Reached only for a value outside the enum.
    return {};
}

QList<QVariant> ClassReport::cells(const ClassEntry& entry)
{
    QList<QVariant> cells;
    for (ClassColumn column : AllColumns)
        cells << cell(entry, column);
    return cells;
}

QString ClassReport::text() const
{
    // For the terminal the error is one column, as the trainer says it.
    const auto error = [](const ClassEntry& entry) {
        if (!entry.marked())
            return entry.skipped;
        const GradeRow& row = entry.row;
        // A solved work's line after the goal is told by its note alone.
        if (row.verdict == GradeRow::Verdict::Solved)
            return QString();
        if (row.errorLine == 0)
            return fromBytes(row.reason);
        return fromBytes(lineFaultText(static_cast<std::size_t>(row.errorLine), row.errorText, row.reason));
    };
    // Takes as many headers as ErrorLine's enum value, which matches the columns before it only
    // while the enum follows AllColumns' order.
    QStringList head = headers().mid(0, static_cast<int>(ClassColumn::ErrorLine));
    head << QStringLiteral("Ошибка") << header(ClassColumn::Note);
    std::vector<QStringList> table{head};
    for (const ClassEntry& entry : entries) {
        QStringList row;
        for (ClassColumn column : AllColumns)
            if (column < ClassColumn::ErrorLine)
                row << cell(entry, column).toString();
        // Each terminal row has the same columns as head: those before ErrorLine, then the error,
        // then the note.
        row << error(entry) << cell(entry, ClassColumn::Note).toString();
        // Control characters in a name or a line would move the cursor or forge a row of their own.
        for (QString& field : row)
            field = visibleControls(field);
        table.push_back(row);
    }
    // Each column is as wide as its longest field, header included.
    std::vector<qsizetype> widths(static_cast<std::size_t>(head.size()), 0);
    for (const QStringList& row : table)
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[static_cast<std::size_t>(i)] = std::max(widths[static_cast<std::size_t>(i)], row[i].size());

    QStringList lines{goalLine()};
    if (!unsolvable.isEmpty())
        lines << unsolvableSentence();
    for (const QStringList& row : table) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i)
            line += row[i].leftJustified(widths[static_cast<std::size_t>(i)] + 2);
        lines << withoutTrailingBlanks(line);
    }
    // The goal line, then the unsolvable sentence if there is one, then the table, with the
    // summary last and no final newline.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + summary();
}

QString ClassReport::csv() const
{
    QList<QVariant> head;
    for (const QString& name : headers())
        head << name;
    // The byte order mark lets spreadsheet programs read the file as UTF-8.
    QStringList lines{QString(QChar(0xFEFF)) + csvLine(head)};
    for (const ClassEntry& entry : entries)
        lines << csvLine(cells(entry));
    // A blank line, then the totals row; csvLine quotes both of its fields as text.
    lines << QString() << csvLine({QStringLiteral("Итого"), summary()});
    if (!unsolvable.isEmpty())
        lines << csvLine({QStringLiteral("Задание не решается"), unsolvable});
    return lines.join(QLatin1Char('\n'));
}

QList<QJsonObject> ClassReport::json() const
{
    QList<QJsonObject> objects;
    // Indexed by the verdict's integer value; the summary object reads [0] as solved, [1] as not
    // solved and [2] as errors.
    int counts[3] = {0, 0, 0};
    int skipped = 0;
    for (const ClassEntry& entry : entries) {
        const GradeRow& row = entry.row;
        if (!entry.marked()) {
            ++skipped;
            // A skipped object carries the same keys as a marked one, set to null, so every file
            // object has the same shape.
            QJsonObject object{{"file", entry.pupil()}, {"verdict", SkippedVerdict}, {"reason", entry.skipped}};
            for (const char* key :
                {"goalLine", "moves", "fewest", "extra", "end", "stillNeeded", "errorLine", "text", "note"})
                object.insert(QLatin1String(key), QJsonValue());
            objects << object;
            continue;
        }
        ++counts[static_cast<int>(row.verdict)];
        const bool notSolved = row.verdict == GradeRow::Verdict::NotSolved;
        // The end amounts are an array of three numbers, filled only when the work is not solved.
        const QJsonArray end{row.end[0], row.end[1], row.end[2]};
        objects << QJsonObject{{"file", entry.pupil()}, {"verdict", fromBytes(verdictName(row.verdict))},
            {"goalLine", jsonOf(cell(entry, ClassColumn::GoalLine))}, {"moves", jsonOf(cell(entry, ClassColumn::Moves))},
            {"fewest", jsonOf(cell(entry, ClassColumn::Fewest))}, {"extra", jsonOf(cell(entry, ClassColumn::Extra))},
            {"end", notSolved ? QJsonValue(end) : QJsonValue()},
            {"stillNeeded", jsonOf(cell(entry, ClassColumn::StillNeeded))},
            {"errorLine", jsonOf(cell(entry, ClassColumn::ErrorLine))}, {"text", jsonOf(cell(entry, ClassColumn::ErrorText))},
            {"reason", jsonOf(cell(entry, ClassColumn::Reason))}, {"note", jsonOf(cell(entry, ClassColumn::Note))}};
    }
    // The last object is the summary; "files" counts the entries that are not skipped.
    objects << QJsonObject{{"goal", fromBytes(goalText(goal))}, {"files", static_cast<qint64>(entries.size()) - skipped},
        {"solved", counts[0]}, {"notSolved", counts[1]}, {"errors", counts[2]}, {"skipped", skipped},
        {"unsolvable", unsolvable.isEmpty() ? QJsonValue() : QJsonValue(unsolvable)}, {"summary", summary()}};
    return objects;
}

namespace {

// Why the task cannot be solved, if it cannot: asked of the solver only when no
// algorithm found the fewest moves, which every one of them does for a solvable task.
QString unsolvableReason(const TaskFile& task, const SolverGoal& goal, const std::vector<GradeRow>& rows)
{
    // A row with a fewest count proves the task solvable, which skips the full solve.
    if (std::any_of(rows.begin(), rows.end(), [](const GradeRow& row) { return row.fewest.has_value(); }))
        return {};
    const SolveResult result = Solver().solve(taskStart(task), goal);
    // Only a failure that reports the goal as unreachable gives a reason; any other result gives
    // an empty one.
    return result.failure && result.failure->unreachable() ? QString::fromStdString(result.failure->message) : QString();
}

// The trainer names files by the full path its dialog returns; a reading fails alike.
GradeRow markFile(const QString& path, const TaskFile& task, const SolverGoal& goal, const FewestToGoal& fewest)
{
    std::string bytes;
    try {
        // A FileError becomes an unreadable row, so one bad file does not stop the class; other
        // exceptions propagate.
        bytes = readWholeFile(absolutePath(path));
    } catch (const FileError& error) {
        return unreadableRow(error.what());
    }
    return gradeAlgorithm(task, readAlgorithm(bytes), goal, fewest);
}

} // namespace

ClassReport gradeClass(const QString& taskPath, const TaskFile& task, const SolverGoal& goal, bool goalFromTask,
    const QStringList& paths, const ClassProgress& progress, const std::atomic<bool>* cancel)
{
    ClassReport report;
    report.taskPath = taskPath;
    // The task's text is kept in readable form for the task line.
    report.taskText = fromBytes(readableText(task.Text));
    report.goal = goal;
    report.goalFromTask = goalFromTask;

    // Folders are listed first, so that the progress knows how many files there are.
    std::size_t toMark = 0;
    for (const QString& path : paths) {
        // A file named on its own is marked whatever its name.
        if (!QFileInfo(path).isDir()) {
            report.entries.push_back({path, {}, {}});
            ++toMark;
            continue;
        }
        const FolderListing listing = listClassFolder(path);
        if (!listing.failure.isEmpty()) {
            // The folder's own row is flagged as an unreadable folder, so marking and the picture
            // both leave it out.
            report.entries.push_back({path, unreadableRow(listing.failure.toStdString()), {}, true});
            continue;
        }
        bool any = false;
        for (const FolderEntry& entry : listing.entries) {
            report.entries.push_back({entry.path, {}, entry.skipped});
            if (entry.skipped.isEmpty()) {
                ++toMark;
                any = true;
            }
        }
        // A folder with no markable file gets a row of its own after its skipped entries.
        if (!any)
            report.entries.push_back({path, unreadableRow("в папке нет алгоритмов (.lprg)"), {}, true});
    }

    const FewestToGoal fewest(taskStart(task), goal);  // one search for the whole class
    std::size_t done = 0;
    std::vector<ClassEntry> marked;
    // Entries are moved into marked; on cancel the loop breaks, so a cancelled report keeps only
    // the entries before the cancel point.
    for (ClassEntry& entry : report.entries) {
        if (!entry.marked() || entry.unreadableFolder) {
            marked.push_back(std::move(entry));
            continue;
        }
        // The cancel flag is checked first; progress hears the files done so far, and returning
        // false cancels.
        if ((cancel && cancel->load()) || (progress && !progress(done, toMark))) {
            report.cancelled = true;
            break;
        }
        entry.row = markFile(entry.file, task, goal, fewest);
        marked.push_back(std::move(entry));
        ++done;
    }
    report.entries = std::move(marked);
    if (!report.cancelled) {
        // A final call reports done equal to toMark.
        if (progress)
            progress(done, toMark);
        // The unsolvable reason is sought only when the run was not cancelled.
        report.unsolvable = unsolvableReason(task, goal, report.rows());
    }
    return report;
}

} // namespace litrion

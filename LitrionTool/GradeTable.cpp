/*
 * Collects one graded row per algorithm file, in the order add() is called, and renders them as an
 * aligned text table, as CSV or as JSON objects. headers() and cells() are shared by text and CSV:
 * errorInParts picks either one combined error column (text) or three separate columns (CSV). The
 * closing summary comes from classSummary over all rows, and the goal string with fromTask heads
 * the text form.
 */
#include "GradeTable.h"

#include <QJsonArray>
#include <algorithm>
#include <utility>

#include "TextEncoding.h"
#include "ToolText.h"

namespace litrion::tool {

namespace {

// An error row whose errorLine is 0 is not tied to any line of the algorithm; the table shows no
// move count for it.
bool unreadable(const GradeRow& row)
{
    return row.verdict == GradeRow::Verdict::Error && row.errorLine == 0;
}

// An absent value is an empty cell in text and CSV, and null in JSON.
QString number(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QString();
}

QJsonValue jsonNumber(const std::optional<int>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// An error line's text is passed through readableText and printable before it enters a cell.
QString lineOf(const GradeRow& row)
{
    return printable(readableText(row.errorText));
}

// A field is quoted only when it holds the separator, a quote or a line break, and its quotes are
// doubled. Example: a"b;c becomes "a""b;c".
QString csvField(const QString& field)
{
    if (!field.contains(QLatin1Char(';')) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\n'))
        && !field.contains(QLatin1Char('\r')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Drops the padding that the last column would otherwise leave at the end of each line.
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

// An empty table does not count as all solved.
bool GradeTable::allSolved() const
{
    return !entries_.empty() && std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.row.verdict == GradeRow::Verdict::Solved;
    });
}

// Example: without errorInParts there are 8 + 1 = 9 columns, with it 8 + 3 = 11; cells() gives
// every row the same count.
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
    // A cell that does not apply to the verdict stays empty: extra moves only for solved rows, end
    // amounts and what is still needed only for unsolved ones.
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
    // In the single error column, a row that is not an error gets an empty cell even when it has a
    // reason.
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
    // Each column is as wide as its widest cell, header included. Example: a widest cell of 4
    // characters pads every cell of that column to 6, leaving two blanks between columns.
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
    // The class summary follows the table on a line of its own.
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
    // The U+FEFF mark at the start of the CSV tells spreadsheet programs that the text is UTF-8.
    QStringList lines{QString(QChar(0xFEFF)) + line(headers(true))};
    for (const Entry& entry : entries_)
        lines << line(cells(entry, true));
    // A blank line separates the rows from the closing total line.
    lines << QString() << line({QStringLiteral("Итого"), summary()});
    return lines.join(QLatin1Char('\n'));
}

QList<QJsonObject> GradeTable::json() const
{
    QList<QJsonObject> objects;
    // The counters are indexed by the verdict's integer value, read in the closing object as 0
    // solved, 1 not solved and 2 errors.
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
    // One object per file comes first; the last object holds the totals, and only it has a "goal"
    // key.
    objects << QJsonObject{{"goal", goal_}, {"files", static_cast<qint64>(entries_.size())}, {"solved", counts[0]},
        {"notSolved", counts[1]}, {"errors", counts[2]}, {"summary", summary()}};
    return objects;
}

} // namespace litrion::tool

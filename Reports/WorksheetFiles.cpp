/*
 * Writes a set of pouring tasks for a class: one task file per task, an index of them, a PDF
 * worksheet for pupils and a PDF answer key. saveWorksheet creates the folder and writes them in
 * that order, listing each path after its file is written. Every file goes through
 * writeFileAtomically, and a FileError thrown by any of them stops the rest. The worksheet scales
 * every task's vessels to the largest capacity on the sheet, and gives every task the same number
 * of ruled move lines.
 */
#include "WorksheetFiles.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "Bytes.h"
#include "CountWords.h"
#include "FileIO.h"
#include "NativePath.h"
#include "UserTexts.h"
#include "PdfPages.h"

namespace litrion {

namespace {

QString capacitiesText(const WorksheetTask& task)
{
    // Capacities that are not positive are left out. For example, {3, 5, 0} gives "3, 5 л".
    QStringList litres;
    for (std::int32_t capacity : task.capacities)
        if (capacity > 0)
            litres << QString::number(capacity);
    return litres.join(QStringLiteral(", ")) + QStringLiteral(" л");
}

QString solutionText(const WorksheetTask& task)
{
    // Numbered, so that a pupil's sheet is checked line by line against it.
    QStringList moves;
    for (Operation op : task.solution)
        moves << QStringLiteral("%1) %2").arg(moves.size() + 1).arg(fromBytes(commandText(op)));
    return moves.join(QStringLiteral("; "));
}

// The vessels side by side, their heights to scale with the largest of the whole sheet,
// each with its letter and capacity under it.
void drawVessels(QPainter& painter, const WorksheetTask& task, const QRectF& box, int largest)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    // The label row under the vessels is 1.2 lines tall; the vessels get the rest of the box's
    // height.
    const qreal label = metrics.lineSpacing() * 1.2;
    // Vessels are placed 1.6 widths apart, so three of them span 2 × 1.6 + 1 = 4.2 widths, within
    // the 4.5 allowed.
    const qreal width = std::min(box.width() / 4.5, box.height() * 0.5);
    const qreal tallest = box.height() - label;
    qreal x = box.left();
    for (int i = 0; i < task.vessels(); ++i) {
        // Heights scale with the sheet's largest capacity, and all bottoms share one line. For
        // example, with largest 10, a 5-litre vessel is half as tall as the tallest.
        const qreal height = tallest * task.capacities[i] / largest;
        const QRectF vessel(x, box.top() + tallest - height, width, height);
        // The stroke width grows with the vessel's width, about 1/25 of it.
        painter.setPen(QPen(Qt::black, width / 25));
        // Open at the top, as a vessel is.
        painter.drawLine(vessel.topLeft(), vessel.bottomLeft());
        painter.drawLine(vessel.bottomLeft(), vessel.bottomRight());
        painter.drawLine(vessel.bottomRight(), vessel.topRight());
        // The label is twice the vessel's width and centred under it, with letters A, B, C by
        // index.
        painter.drawText(QRectF(x - width / 2, box.top() + tallest, width * 2, label), Qt::AlignCenter,
            QStringLiteral("%1: %2 л").arg(QChar(u'A' + i)).arg(task.capacities[i]));
        x += width * 1.6;
    }
}

} // namespace

QString worksheetTaskFileName(std::size_t index)
{
    // Numbered from 1 and padded to two digits: index 0 gives "task-01.ltsk" and index 9 gives
    // "task-10.ltsk".
    return QStringLiteral("task-%1.ltsk").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QString worksheetIndexText(const Worksheet& sheet)
{
    QStringList lines;
    for (std::size_t k = 0; k < sheet.tasks.size(); ++k) {
        const WorksheetTask& task = sheet.tasks[k];
        // One tab-separated line per task: file name, capacities, wording and fewest moves.
        lines << QStringLiteral("%1\t%2\t%3\tнаименьшее число ходов: %4")
                     .arg(worksheetTaskFileName(k), capacitiesText(task), fromBytes(task.wording))
                     .arg(task.fewest);
    }
    // The last line also ends with a newline.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void saveWorksheetPdf(const Worksheet& sheet, const QString& path)
{
    PdfPages pages(path, QStringLiteral("Задачи на переливание"));
    QPainter& painter = pages.painter();
    const QRectF page = pages.area();
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal line = metrics.lineSpacing();
    // Starts at 1 so that drawVessels never divides by zero. The first three capacities of every
    // task are read.
    int largest = 1;
    int rows = 0;
    for (const WorksheetTask& task : sheet.tasks) {
        largest = std::max({largest, task.capacities[0], task.capacities[1], task.capacities[2]});
        rows = std::max(rows, task.fewest);
    }
    // The column for the moves gives no hint of their number: the same for every task,
    // and room to spare for a longer way.
    rows += 2;
    // Three tasks to a page where the lines for writing stay at least a line and a bit apart.
    const qreal rowHeight = std::clamp((page.height() - line * 4) / 3 / (rows + 1) - line / (rows + 1), line * 1.15, line * 1.6);
    // At least ten lines for the wording and vessels, plus one line between blocks.
    const qreal blockHeight = std::max(rowHeight * (rows + 1), line * 10) + line;

    qreal y = page.top();
    QFont heading = pages.bodyFont();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    painter.setFont(heading);
    y = pages.paragraph(QStringLiteral("Задачи на переливание"), y);
    painter.setFont(pages.bodyFont());
    y = pages.paragraph(QStringLiteral("Фамилия, имя: ______________________________    Класс: ________    "
                                       "Дата: ____________"),
        y);
    y += line;
    // The wording and vessels take the left half of the page; the move column takes the right
    // half.
    const qreal left = page.width() * 0.5;
    for (std::size_t k = 0; k < sheet.tasks.size(); ++k) {
        const WorksheetTask& task = sheet.tasks[k];
        // A block that does not fit moves whole to a new page.
        if (y + blockHeight > page.bottom())
            y = pages.newPage();
        const QString words = QStringLiteral("%1. %2").arg(k + 1).arg(visibleControls(fromBytes(task.wording)));
        const QRectF wordsBox = metrics.boundingRect(QRectF(page.left(), y, left - line, 1e6), Qt::TextWordWrap, words);
        painter.drawText(QRectF(page.left(), y, left - line, wordsBox.height()), Qt::TextWordWrap, words);
        // The vessels fill the space from a line below the wording to a line above the block's
        // end.
        const qreal vesselsTop = y + wordsBox.height() + line;
        drawVessels(painter, task, QRectF(page.left(), vesselsTop, left - line, y + blockHeight - line - vesselsTop),
            largest);

        // The ruled column: a numbered line for each move.
        const qreal columnLeft = page.left() + left;
        // "Ходы:" fills the first row; numbered line r has its bottom at y + rowHeight × (r + 1).
        painter.drawText(QRectF(columnLeft, y, page.width() - left, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("Ходы:"));
        painter.setPen(QPen(Qt::gray, 0));
        for (int r = 1; r <= rows; ++r) {
            const qreal bottom = y + rowHeight * (r + 1);
            painter.drawLine(QPointF(columnLeft + line * 2, bottom), QPointF(page.right(), bottom));
            painter.drawText(QRectF(columnLeft, bottom - rowHeight, line * 1.7, rowHeight),
                Qt::AlignRight | Qt::AlignBottom, QString::number(r));
        }
        painter.setPen(Qt::black);
        y += blockHeight;
        painter.setPen(QPen(Qt::lightGray, 0));
        // The separator lies half a line above the next block's top.
        painter.drawLine(QPointF(page.left(), y - line / 2), QPointF(page.right(), y - line / 2));
        painter.setPen(Qt::black);
    }
    writeFileAtomically(path, pages.finish());
}

void saveAnswerKeyPdf(const Worksheet& sheet, const QString& path)
{
    PdfPages pages(path, QStringLiteral("Ответы к задачам на переливание"));
    QPainter& painter = pages.painter();
    qreal y = pages.area().top();
    QFont heading = pages.bodyFont();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    painter.setFont(heading);
    y = pages.paragraph(QStringLiteral("Ответы: наименьшее число ходов и одно из кратчайших решений"), y);
    for (std::size_t k = 0; k < sheet.tasks.size(); ++k) {
        const WorksheetTask& task = sheet.tasks[k];
        // A task's heading stays on the page of its solution.
        if (y + QFontMetricsF(pages.bodyFont(), painter.device()).lineSpacing() * 3.5 > pages.area().bottom())
            y = pages.newPage();
        QFont bold = pages.bodyFont();
        bold.setBold(true);
        painter.setFont(bold);
        // For example, "1. 3, 5 л — goal: moves", with the goal and move count in the program's
        // own words.
        y = pages.paragraph(QStringLiteral("%1. %2 — %3: %4").arg(k + 1)
                                .arg(capacitiesText(task), fromBytes(goalText(task.goal)),
                                    fromBytes(movesText(task.fewest))),
            y);
        painter.setFont(pages.bodyFont());
        y = pages.paragraph(solutionText(task), y);
    }
    writeFileAtomically(path, pages.finish());
}

QStringList saveWorksheet(const Worksheet& sheet, const QString& folder)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw FileError("Не удалось создать папку «" + readablePath(folder).toStdString() + "»");
    const QDir dir(folder);
    QStringList written;
    for (std::size_t k = 0; k < sheet.tasks.size(); ++k) {
        const QString path = dir.filePath(worksheetTaskFileName(k));
        writeFileAtomically(path, sheet.tasks[k].fileText());
        written << path;
    }
    // A path is listed only after its write returns, so a throw leaves it out of the list.
    const auto save = [&](const QString& name, const auto& write) {
        const QString path = dir.filePath(name);
        write(path);
        written << path;
    };
    // The index comes after the task files, and the worksheet and the answer key come last.
    save(QStringLiteral("index.txt"), [&](const QString& path) { writeFileAtomically(path, worksheetIndexText(sheet).toStdString()); });
    save(QStringLiteral("worksheet.pdf"), [&](const QString& path) { saveWorksheetPdf(sheet, path); });
    save(QStringLiteral("answers.pdf"), [&](const QString& path) { saveAnswerKeyPdf(sheet, path); });
    return written;
}

} // namespace litrion

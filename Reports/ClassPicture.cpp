/*
 * Draws a class report as a bar chart with a legend, and supplies the verdict colour that the
 * picture and the table share. paintClassPicture keeps only marked pupils from readable folders,
 * fits each row's height to both the area and the font, scales every bar against the largest move
 * or fewest count, and restores the painter's state at the end. classPictureHeight uses the same
 * 1.6 line factor and the same two extra rows, so an area sized with it at the font's height gives
 * rows at full font height.
 */
#include "ClassPicture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "Bytes.h"

namespace litrion {

QColor verdictColor(const ClassEntry& entry)
{
    // A skipped entry is grey whatever its row's verdict holds.
    if (!entry.marked())
        return QColor(0x9e, 0x9e, 0x9e);
    switch (entry.row.verdict) {
    case GradeRow::Verdict::Solved: return QColor(0x2e, 0x7d, 0x32);
    case GradeRow::Verdict::NotSolved: return QColor(0xef, 0xa0, 0x00);
    // Error falls through to the red returned after the switch, which also covers any value
    // outside it.
    case GradeRow::Verdict::Error: break;
    }
    return QColor(0xc6, 0x28, 0x28);
}

// For 10 pupils at a line of 12 units this asks 12 × 1.6 × 12 = 230.4 units.
qreal classPictureHeight(std::size_t pupils, qreal lineHeight)
{
    // A line for each pupil, and two for the scale and the legend.
    return lineHeight * 1.6 * static_cast<qreal>(pupils + 2);
}

void paintClassPicture(QPainter& painter, const QRectF& area, const ClassReport& report)
{
    // Skipped files and unreadable-folder rows get no bar, although the report's table still lists
    // them.
    std::vector<const ClassEntry*> pupils;
    for (const ClassEntry& entry : report.entries)
        if (entry.marked() && !entry.unreadableFolder)
            pupils.push_back(&entry);
    // The clip, pen and font state are restored at the end, so the caller's painter is left as it
    // was given.
    painter.save();
    painter.setClipRect(area);
    const QFontMetricsF metrics(painter.font(), painter.device());
    // The inverse of classPictureHeight: 230.4 units for 10 pupils gives 230.4 / 12 / 1.6 = 12;
    // the floor of 1 keeps a tiny area from giving zero or negative rows.
    const qreal line = std::max<qreal>(area.height() / static_cast<qreal>(pupils.size() + 2) / 1.6, 1.0);
    // Rows never grow taller than the font's height times 1.6, so a tall area leaves empty space
    // below instead of stretching the rows.
    const qreal rowHeight = std::min(line, metrics.height()) * 1.6;
    const qreal barHeight = rowHeight * 0.6;

    // Starting at 1 keeps xOf from dividing by zero when there are no pupils or all counts are 0;
    // taking fewest too keeps the stroke within the bar span.
    int longest = 1;
    for (const ClassEntry* entry : pupils)
        longest = std::max({longest, entry->row.moves, entry->row.fewest.value_or(0)});

    qreal nameWidth = 0;
    for (const ClassEntry* entry : pupils)
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(visibleControls(entry->name())));
    // The name column is capped at 35% of the width; longer names are elided in the middle when
    // drawn.
    nameWidth = std::min(nameWidth + metrics.averageCharWidth(), area.width() * 0.35);
    // Room for a move count of up to four digits to the right of the longest bar.
    const qreal numberWidth = metrics.horizontalAdvance(QStringLiteral("0000")) + metrics.averageCharWidth();
    const qreal barLeft = area.left() + nameWidth;
    // At least 1 unit, so a narrow area still gives bars a positive span.
    const qreal barSpan = std::max<qreal>(area.right() - numberWidth - barLeft, 1.0);
    // With longest 20 and barSpan 200, 5 moves ends at barLeft + 50.
    const auto xOf = [&](int moves) { return barLeft + barSpan * moves / longest; };

    // The pen at entry is the text colour; it is set again before each text because the stroke
    // changes the pen.
    const QColor ink = painter.pen().color();
    qreal y = area.top();
    for (const ClassEntry* entry : pupils) {
        // Half a character narrower than the column, leaving a gap before the bar.
        const QRectF nameBox(area.left(), y, nameWidth - metrics.averageCharWidth() / 2, rowHeight);
        painter.setPen(ink);
        painter.drawText(nameBox, Qt::AlignRight | Qt::AlignVCenter,
            metrics.elidedText(visibleControls(entry->name()), Qt::ElideMiddle, nameBox.width()));
        const GradeRow& row = entry->row;
        // The bar is centred in its row: rowHeight 19.2 and barHeight 11.52 put its top 3.84 below
        // y.
        const qreal top = y + (rowHeight - barHeight) / 2;
        const QRectF bar(barLeft, top, xOf(row.moves) - barLeft, barHeight);
        painter.fillRect(bar, verdictColor(*entry));
        // The fewest as a dark stroke across the bar: a bar beyond it is the extra moves.
        if (row.fewest) {
            // The stroke is an eighth of the bar's height, at least 1 unit, and reaches 20% above
            // and below the bar.
            painter.setPen(QPen(ink, std::max<qreal>(barHeight / 8, 1.0)));
            const qreal x = xOf(*row.fewest);
            painter.drawLine(QPointF(x, top - barHeight * 0.2), QPointF(x, top + barHeight * 1.2));
        }
        painter.setPen(ink);
        // The move count sits just past the bar's end.
        painter.drawText(QRectF(bar.right() + metrics.averageCharWidth() / 2, y, numberWidth, rowHeight),
            Qt::AlignLeft | Qt::AlignVCenter, QString::number(row.moves));
        y += rowHeight;
    }

    // The legend: what the colours and the stroke mean.
    y += rowHeight / 2;
    qreal x = area.left();
    // Each legend item draws a square swatch, then its text, and advances x past both.
    const auto legend = [&](const QColor& color, const QString& text) {
        painter.fillRect(QRectF(x, y + (rowHeight - barHeight) / 2, barHeight, barHeight), color);
        x += barHeight * 1.4;
        painter.setPen(ink);
        painter.drawText(QRectF(x, y, metrics.horizontalAdvance(text) + 1, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += metrics.horizontalAdvance(text) + metrics.averageCharWidth() * 2;
    };
    // Only the three verdict colours are listed, as the picture draws no grey skipped entries.
    for (GradeRow::Verdict verdict : {GradeRow::Verdict::Solved, GradeRow::Verdict::NotSolved, GradeRow::Verdict::Error}) {
        ClassEntry sample;
        sample.row.verdict = verdict;
        legend(verdictColor(sample), fromBytes(verdictName(verdict)));
    }
    // A sample stroke, drawn as the bars' stroke is, follows the last swatch.
    painter.setPen(QPen(ink, std::max<qreal>(barHeight / 8, 1.0)));
    painter.drawLine(QPointF(x + barHeight / 2, y + rowHeight * 0.15), QPointF(x + barHeight / 2, y + rowHeight * 0.85));
    x += barHeight * 1.4;
    painter.setPen(ink);
    const QString fewest = QStringLiteral("наименьшее число ходов");
    painter.drawText(QRectF(x, y, metrics.horizontalAdvance(fewest) + 1, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, fewest);
    painter.restore();
}

} // namespace litrion

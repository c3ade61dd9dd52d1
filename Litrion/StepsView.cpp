/*
 * Draws a read-only list by hand, asking the model only for the rows in sight. The scroll bar
 * moves by whole rows, so its value is the first visible row. A resize refits the bar's range and
 * page. Keys and clicks all go through setCurrentRow, which clamps the row, scrolls it into sight
 * and repaints.
 */
#include "StepsView.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {

constexpr int TextMargin = 4;

} // namespace

StepsView::StepsView(const QAbstractItemModel& model, QWidget* parent) : QAbstractScrollArea(parent), model_(model)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
    fitScrollBar();
}

int StepsView::rowCount() const
{
    return model_.rowCount();
}

int StepsView::rowHeight() const
{
    return fontMetrics().height() + 4;
}

int StepsView::rowsInSight() const
{
    // At least 1, so a viewport shorter than a row still scrolls and pages: a height of 30 with
    // rows of 20 gives 1.
    return std::max(1, viewport()->height() / rowHeight());
}

int StepsView::firstRowInSight() const
{
    return verticalScrollBar()->value();
}

void StepsView::fitScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(rowsInSight());
    // The range ends where the last page is full: 100 rows with 10 in sight give 0 to 90, and
    // fewer rows than fit give 0 to 0.
    bar->setRange(0, std::max(0, rowCount() - rowsInSight()));
}

void StepsView::setCurrentRow(qint64 row)
{
    // With an empty model, current_ stays -1 and nothing is scrolled.
    if (rowCount() == 0)
        return;
    current_ = static_cast<int>(std::clamp<qint64>(row, 0, rowCount() - 1));
    QScrollBar* bar = verticalScrollBar();
    // Scrolls only when the row lies outside the view: a row above it becomes the top row, a row
    // below it the bottom row. With 10 rows in sight at value 20, row 35 sets the value to 26.
    if (current_ < bar->value())
        bar->setValue(current_);
    else if (current_ >= bar->value() + rowsInSight())
        bar->setValue(current_ - rowsInSight() + 1);
    setAccessibleDescription(model_.index(current_, 0).data(Qt::AccessibleTextRole).toString());
    viewport()->update();
}

void StepsView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int height = rowHeight();
    const int first = firstRowInSight();
    // One row past those that fit whole is painted, so that a partly shown last row is drawn too.
    const int last = std::min(rowCount(), first + viewport()->height() / height + 1);
    for (int row = first; row < last; ++row) {
        const QRect rect(0, (row - first) * height, viewport()->width(), height);
        const bool selected = row == current_;
        if (selected)
            painter.fillRect(rect, palette().brush(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
        painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QString text = model_.index(row, 0).data().toString();
        const QRect textRect = rect.adjusted(TextMargin, 0, -TextMargin, 0);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
            fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    }
}

void StepsView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    fitScrollBar();
}

void StepsView::keyPressEvent(QKeyEvent* event)
{
    const qint64 page = rowsInSight();
    const qint64 current = current_;
    switch (event->key()) {
    case Qt::Key_Up: setCurrentRow(current - 1); break;
    case Qt::Key_Down: setCurrentRow(current + 1); break;
    case Qt::Key_PageUp: setCurrentRow(current - page); break;
    case Qt::Key_PageDown: setCurrentRow(current + page); break;
    case Qt::Key_Home: setCurrentRow(0); break;
    case Qt::Key_End: setCurrentRow(rowCount() - 1); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void StepsView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    // A click below the last row is ignored and keeps the selection.
    const qint64 row = firstRowInSight() + static_cast<qint64>(event->position().y()) / rowHeight();
    if (row < rowCount())
        setCurrentRow(row);
}

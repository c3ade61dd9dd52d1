#include "CommandsView.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <tuple>

namespace {

// A scroll bar over a list of a hundred thousand lines moves its handle by a pixel only
// every few hundred lines: a move adds one and scrolls by one, and the bar would be
// drawn again each time for nothing. It is drawn again only when it would look different.
class SteadyScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    // A move changes the range and then the value: the bar is looked at once both are set.
    void sliderChange(SliderChange change) override
    {
        if (change == SliderOrientationChange) {
            QScrollBar::sliderChange(change);
            return;
        }
        if (lookPending_)
            return;
        lookPending_ = true;
        QMetaObject::invokeMethod(this, [this] {
            lookPending_ = false;
            if (look() != painted_)
                update();
        }, Qt::QueuedConnection);
    }
    void paintEvent(QPaintEvent* event) override
    {
        painted_ = look();
        QScrollBar::paintEvent(event);
    }

private:
    // What the bar shows of its range and value: where the handle is, and whether either end is reached.
    using Look = std::tuple<QRect, bool, bool>;
    Look look() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
        return {handle, value() == minimum(), value() == maximum()};
    }

    Look painted_;
    bool lookPending_ = false;
};

} // namespace

CommandsView::CommandsView(QWidget* parent)
    : QListView(parent)
{
    setUniformItemSizes(true);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    setVerticalScrollBar(new SteadyScrollBar(Qt::Vertical, this));
}

void CommandsView::setModel(QAbstractItemModel* model)
{
    if (this->model() != nullptr)
        disconnect(this->model(), &QAbstractItemModel::rowsRemoved, this, nullptr);
    QListView::setModel(model);
    // The range follows the rows once they are gone.
    if (model != nullptr)
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { updateGeometries(); });
}

int CommandsView::rowCount() const
{
    return model() == nullptr ? 0 : model()->rowCount(rootIndex());
}

int CommandsView::rowHeight() const
{
    if (rowHeight_ > 0)
        return rowHeight_;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex first = rowCount() > 0 ? model()->index(0, 0, rootIndex()) : QModelIndex();
    const int height = first.isValid() ? itemDelegate()->sizeHint(option, first).height() : fontMetrics().height();
    // Laying out the first row's text costs more than the rest of a repaint: once is enough.
    if (first.isValid())
        rowHeight_ = std::max(1, height);
    return std::max(1, height);
}

void CommandsView::reset()
{
    rowHeight_ = 0;
    QListView::reset();
}

void CommandsView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        rowHeight_ = 0;
    QListView::changeEvent(event);
}

int CommandsView::verticalOffset() const
{
    const qint64 offset = static_cast<qint64>(verticalScrollBar()->value()) * rowHeight();
    return static_cast<int>(std::min<qint64>(offset, INT_MAX));
}

QRect CommandsView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model())
        return {};
    const int height = rowHeight();
    const qint64 top = static_cast<qint64>(index.row() - verticalScrollBar()->value()) * height;
    // Rows far off screen only need to stay off it.
    const int clamped = static_cast<int>(std::clamp<qint64>(top, -(INT_MAX / 2), INT_MAX / 2));
    return {0, clamped, viewport()->width(), height};
}

std::pair<int, int> CommandsView::rowsBetween(int y0, int y1) const
{
    const int height = rowHeight();
    const int top = verticalScrollBar()->value();
    const int first = top + std::max(0, y0) / height;
    const int last = std::min(rowCount() - 1, top + std::max(0, y1) / height);
    return {first, last};
}

QModelIndex CommandsView::indexAt(const QPoint& point) const
{
    if (point.y() < 0)
        return {};
    const int row = rowsBetween(point.y(), point.y()).first;
    return row < rowCount() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

void CommandsView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    const int visible = std::max(1, viewport()->height() / rowHeight());
    const int row = index.row();
    const int top = verticalScrollBar()->value();
    switch (hint) {
    case EnsureVisible:
        if (row < top)
            verticalScrollBar()->setValue(row);
        else if (row >= top + visible)
            verticalScrollBar()->setValue(row - visible + 1);
        break;
    case PositionAtTop:
        verticalScrollBar()->setValue(row);
        break;
    case PositionAtBottom:
        verticalScrollBar()->setValue(row - visible + 1);
        break;
    case PositionAtCenter:
        verticalScrollBar()->setValue(row - visible / 2);
        break;
    }
}

void CommandsView::doItemsLayout()
{
    // Nothing to lay out: a row's place follows from its number.
    QAbstractItemView::doItemsLayout();
}

void CommandsView::updateGeometries()
{
    const int visible = std::max(1, viewport()->height() / rowHeight());
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - visible));
    QAbstractItemView::updateGeometries();
}

// The rows still in view move as a picture; only those scrolled in are drawn. A move at the
// end of a long list scrolls it by one row, and drawing every row on screen again would
// cost a move more the longer the list.
void CommandsView::scrollContentsBy(int, int dy)
{
    const qint64 pixels = static_cast<qint64>(dy) * rowHeight();
    if (std::abs(pixels) >= viewport()->height()) {
        viewport()->update();
        return;
    }
    scrollDirtyRegion(0, static_cast<int>(pixels));
    viewport()->scroll(0, static_cast<int>(pixels));
}

void CommandsView::updateRowsFrom(int row)
{
    const qint64 top = static_cast<qint64>(row - verticalScrollBar()->value()) * rowHeight();
    if (top >= viewport()->height())
        return;
    viewport()->update(0, static_cast<int>(std::max<qint64>(top, 0)), viewport()->width(), viewport()->height());
}

QSize CommandsView::viewportSizeHint() const
{
    return QAbstractItemView::viewportSizeHint();
}

void CommandsView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const auto [first, last] = rowsBetween(event->rect().top(), event->rect().bottom());
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = visualRect(index);
        // A scroll leaves a band at each end to draw, and the rows between stay as they are.
        if (!event->region().intersects(option.rect))
            continue;
        option.state = state;
        if (selectionModel() != nullptr && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        option.palette.setCurrentColorGroup(isEnabled() ? QPalette::Normal : QPalette::Disabled);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

QModelIndex CommandsView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int count = rowCount();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    const int page = std::max(1, viewport()->height() / rowHeight());
    int next = row;
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        next = row < 0 ? 0 : row - 1;
        break;
    case MoveDown:
    case MoveNext:
        next = row + 1;
        break;
    case MovePageUp:
        next = row - page;
        break;
    case MovePageDown:
        next = row + page;
        break;
    case MoveHome:
        next = 0;
        break;
    case MoveEnd:
        next = count - 1;
        break;
    case MoveLeft:
    case MoveRight:
        return current;
    }
    return model()->index(std::clamp(next, 0, count - 1), 0, rootIndex());
}

void CommandsView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const QRect band = rect.normalized();
    const auto [first, last] = rowsBetween(band.top(), band.bottom());
    if (first > last) {
        selectionModel()->select(QItemSelection(), command);
        return;
    }
    selectionModel()->select(QItemSelection(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex())),
        command);
}

QRegion CommandsView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        const QRect top = visualRect(range.topLeft());
        const QRect bottom = visualRect(range.bottomRight());
        region += (top | bottom) & viewport()->rect();
    }
    return region;
}

void CommandsView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    if (start == 0)
        rowHeight_ = 0;
    updateGeometries();
    updateRowsFrom(start);
}

void CommandsView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    updateRowsFrom(start);
}

void CommandsView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    if (topLeft == bottomRight || !topLeft.isValid() || !bottomRight.isValid()) {
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    // Qt unites the rectangle of every row of the range, and a replay turns millions of
    // greyed rows black at once: only the rows on screen can look different.
    const auto [first, last] = rowsBetween(0, viewport()->height());
    const int top = std::max(topLeft.row(), first);
    const int bottom = std::min(bottomRight.row(), last);
    if (top > bottom)
        return;
    QAbstractItemView::dataChanged(model()->index(top, 0, rootIndex()), model()->index(bottom, 0, rootIndex()), roles);
}

void CommandsView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
    QAbstractItemView::currentChanged(current, previous);
}

void CommandsView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (QAccessible::isActive()) {
        for (const QModelIndex& index : selected.indexes()) {
            QAccessibleEvent event(this, QAccessible::SelectionAdd);
            event.setChild(index.row());
            QAccessible::updateAccessibility(&event);
        }
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

#pragma once

#include <QListView>
#include <utility>

// The command list's view. An algorithm may have millions of lines, and QListView lays
// out every row again after each change (a move adds a line), which grows with the list.
// Here every row has the height of the first one, so where a row is follows from its
// number: a change, a scroll and a repaint cost the rows on screen, not the whole list,
// and only the rows a change moves or a scroll brings in are drawn again.
// Long lines are cut at the right edge; there is no sideways scrolling.
class CommandsView : public QListView {
    Q_OBJECT
public:
    explicit CommandsView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;
    void reset() override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    QSize viewportSizeHint() const override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    int rowHeight() const;
    int rowCount() const;
    // Rows from `row` on are drawn again: they moved or changed.
    void updateRowsFrom(int row);
    // The rows [first, last] that meet the viewport's band from y0 to y1 (viewport coordinates).
    std::pair<int, int> rowsBetween(int y0, int y1) const;

    mutable int rowHeight_ = 0;  // the first row's, once known
};

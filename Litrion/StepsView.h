#pragma once

#include <QAbstractScrollArea>

class QAbstractItemModel;

// A read-only list of one-line rows whose cost does not grow with their number. Qt's item
// views keep a header section or a position for every row: seconds and hundreds of
// megabytes before a solution of tens of millions of moves could open. Here only the rows
// in sight are ever asked for, and the scroll bar counts rows, not pixels.
class StepsView : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The model's rows must not change while the view shows them.
    explicit StepsView(const QAbstractItemModel& model, QWidget* parent = nullptr);

    int currentRow() const { return current_; }
    // Selects the row (the nearest one there is) and scrolls it into sight.
    void setCurrentRow(qint64 row);
    int firstRowInSight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int rowCount() const;
    int rowHeight() const;
    int rowsInSight() const;
    void fitScrollBar();

    const QAbstractItemModel& model_;
    int current_ = -1;
};

#pragma once

#include <QPoint>
#include <QWidget>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "MapPicture.h"
#include "StateMap.h"

// The picture of the state map: the cells, the pupil's path and the legend, with
// the wheel zooming around the pointer and a drag moving the net (from the keyboard:
// + and - zoom, the arrows move, Home shows the whole net). The cells are
// kept as an image between repaints and drawn afresh only when the view, the size
// or the map changes, so a move repaints only what lies over them.
class StateMapCanvas : public QWidget {
    Q_OBJECT
public:
    explicit StateMapCanvas(QWidget* parent = nullptr);

    // A computed map, or null with a line saying why there is none (yet).
    void setMap(std::shared_ptr<const litrion::StateMap> map);
    void setMessage(const QString& message);
    const litrion::StateMap* map() const { return map_.get(); }

    // The states passed through, the current one last; they stay the caller's and must
    // last until the next setPath. `stepped`: they are the path last given with one state
    // more at its end, or one fewer, so its lines follow by one.
    void setPath(std::span<const litrion::Amounts> path, bool stepped = false);
    // A shortest way to compare the path with, drawn beneath it; empty for none.
    void setGuide(std::vector<litrion::Amounts> guide);
    const std::vector<litrion::Amounts>& guide() const { return guide_; }
    const litrion::MapView& view() const { return view_; }
    // The whole net again, as when the map was opened.
    void fitView();
    // The state drawn at a point of the canvas, or nothing.
    std::optional<litrion::Amounts> stateAt(QPoint point) const;
    // The middle of the first cell of `state`, for tests and the keyboard.
    std::optional<QPoint> pointOf(const litrion::Amounts& state) const;

signals:
    // The pointer is over a state's cell, or over none.
    void hovered(std::optional<litrion::Amounts> state);
    // A cell was clicked (pressed and released without dragging).
    void chosen(litrion::Amounts state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setHovered(std::optional<litrion::Amounts> state);
    void viewChanged();

    std::shared_ptr<const litrion::StateMap> map_;
    QString message_;
    litrion::MapView view_;
    bool viewMoved_ = false;  // by the pupil: a resize then keeps it
    litrion::MapMarks marks_;
    std::vector<litrion::Amounts> guide_;
    // The path's lines and numbers, and the map they were worked out on.
    litrion::PathMarks pathMarks_;
    const litrion::StateMap* pathMap_ = nullptr;
    // The cells as last drawn, and what they were drawn for.
    litrion::RgbImage cells_;
    const litrion::StateMap* cellsMap_ = nullptr;
    litrion::MapView cellsView_;
    QSize cellsSize_;
    std::optional<QPoint> pressedAt_;
    QPoint lastDrag_;
    bool dragging_ = false;
};

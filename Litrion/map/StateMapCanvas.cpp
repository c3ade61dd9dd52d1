/*
 * Draws a StateMap through QtDrawSurface and turns the wheel, drags, clicks and keys into MapView
 * changes, hover signals and choice signals. Two caches keep repaints cheap. cells_ is
 * re-rasterised only when the map pointer, view or size differs from cellsMap_, cellsView_ and
 * cellsSize_. pathMarks_ is reassigned whole only when pathMap_ is not the current map. viewMoved_
 * records whether the pupil moved the view, which decides whether resizes and new maps refit it.
 */
#include "StateMapCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "QtDrawSurface.h"

namespace {

// A press that moves the pointer less than this is a click, not a drag.
constexpr int ClickSlop = 4;
// One notch of the wheel (120 units) zooms by about a quarter.
constexpr double ZoomPerUnit = 1.0019;
// A key press zooms by 1.25, close to one wheel notch (1.0019^120 is about 1.26).
constexpr double KeyZoom = 1.25;
// The pixels an arrow key pans, in the same units a drag passes to panBy.
constexpr int KeyPan = 40;

} // namespace

StateMapCanvas::StateMapCanvas(QWidget* parent) : QWidget(parent)
{
    // Tracking delivers pointer moves with no button held, which is what drives the hover.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setCursor(Qt::OpenHandCursor);
    // StrongFocus lets the canvas receive the keys that keyPressEvent handles.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(240, 160);
}

void StateMapCanvas::setMap(std::shared_ptr<const litrion::StateMap> map)
{
    // A new map of the same vessels (another goal, another start) keeps the view
    // where the pupil has moved it.
    const bool sameNet = map_ && map && map_->net().width() == map->net().width()
        && map_->net().height() == map->net().height();
    map_ = std::move(map);
    message_.clear();
    // Clearing the cache keys forces the next paint to rasterise the cells and work out the path
    // marks on the new map.
    cells_ = {};
    cellsMap_ = nullptr;
    pathMap_ = nullptr;
    // A view is kept only if the pupil moved it and the new net has the same width and height;
    // otherwise the whole net is fitted.
    if (!viewMoved_ || !sameNet)
        fitView();
    setHovered(std::nullopt);
    update();
}

void StateMapCanvas::setMessage(const QString& message)
{
    map_.reset();
    cells_ = {};
    cellsMap_ = nullptr;
    pathMap_ = nullptr;
    message_ = message;
    setHovered(std::nullopt);
    update();
}

void StateMapCanvas::setPath(std::span<const litrion::Amounts> path, bool stepped)
{
    marks_.path = path;
    // A one-state step is applied to the existing marks only when they were worked out on this
    // map; anything else is redone whole in paintEvent.
    if (stepped && map_ && pathMap_ == map_.get())
        pathMarks_.step(*map_, path);
    else
        pathMap_ = nullptr;  // worked out whole at the next paint
    update();
}

void StateMapCanvas::fitView()
{
    viewMoved_ = false;
    if (map_)
        view_ = litrion::MapView::fitting(map_->net(), width(), height());
    update();
}

std::optional<litrion::Amounts> StateMapCanvas::stateAt(QPoint point) const
{
    // The strip of mapLegendHeight at the bottom holds the legend, not cells.
    if (!map_ || point.y() >= height() - litrion::mapLegendHeight())
        return std::nullopt;
    return map_->stateAt(view_.cellAt(point.x(), point.y()));
}

std::optional<QPoint> StateMapCanvas::pointOf(const litrion::Amounts& state) const
{
    if (!map_)
        return std::nullopt;
    const std::vector<litrion::StateNet::Cell> copies = map_->copies(state);
    if (copies.empty())
        return std::nullopt;
    // Gives the cell's middle in widget pixels: left 10, scale 20 and cell x 3 give 10 + 3.5 × 20
    // = 80.
    return QPoint(static_cast<int>(std::floor(view_.left + (copies.front().x + 0.5) * view_.scale)),
        static_cast<int>(std::floor(view_.top + (copies.front().y + 0.5) * view_.scale)));
}

void StateMapCanvas::setGuide(std::vector<litrion::Amounts> guide)
{
    // An equal guide changes nothing, so no repaint is scheduled.
    if (guide == guide_)
        return;
    guide_ = std::move(guide);
    marks_.guide = guide_;
    update();
}

void StateMapCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    QtDrawSurface surface(painter);
    if (!map_) {
        litrion::paintMapMessage(surface, message_.toUtf8().toStdString(), width(), height());
        return;
    }
    if (cellsMap_ != map_.get() || !(cellsView_ == view_) || cellsSize_ != size()) {
        cells_ = litrion::rasteriseMap(*map_, view_, width(), height());
        cellsMap_ = map_.get();
        cellsView_ = view_;
        cellsSize_ = size();
    }
    if (pathMap_ != map_.get()) {
        pathMarks_.assign(*map_, marks_.path);
        pathMap_ = map_.get();
    }
    marks_.drawn = &pathMarks_;
    litrion::paintMap(surface, *map_, marks_, view_, cells_, width(), height());
}

void StateMapCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!viewMoved_)
        fitView();
}

void StateMapCanvas::wheelEvent(QWheelEvent* event)
{
    if (!map_ || event->angleDelta().y() == 0)
        return;
    const QPointF at = event->position();
    // The factor is ZoomPerUnit raised to the delta, so +120 zooms in by about 1.26 and -120 out
    // by about 0.8, around the pointer.
    view_.zoomAround(at.x(), at.y(), std::pow(ZoomPerUnit, event->angleDelta().y()), map_->net());
    viewChanged();
    // The cell under a still pointer changes with the zoom, so the hover is recomputed.
    setHovered(stateAt(at.toPoint()));
    event->accept();
}

void StateMapCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressedAt_ = event->position().toPoint();
    lastDrag_ = *pressedAt_;
    dragging_ = false;
}

void StateMapCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (pressedAt_ && (event->buttons() & Qt::LeftButton)) {
        // The distance is Manhattan: a move of 2 right and 2 down reaches 4 and starts a drag.
        if (!dragging_ && (at - *pressedAt_).manhattanLength() >= ClickSlop) {
            dragging_ = true;
            setCursor(Qt::ClosedHandCursor);
        }
        if (dragging_) {
            // Pans by the motion since the last move event, not since the press, so the net
            // follows the pointer.
            view_.panBy(at.x() - lastDrag_.x(), at.y() - lastDrag_.y());
            lastDrag_ = at;
            viewChanged();
        }
        return;
    }
    setHovered(stateAt(at));
}

void StateMapCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressedAt_)
        return;
    const bool click = !dragging_;
    pressedAt_.reset();
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
    if (!click)
        return;
    // Only a click that lands on a cell emits chosen; the release that ends a drag never does.
    if (const std::optional<litrion::Amounts> state = stateAt(event->position().toPoint()))
        emit chosen(*state);
}

void StateMapCanvas::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovered(std::nullopt);
}

void StateMapCanvas::keyPressEvent(QKeyEvent* event)
{
    if (!map_)
        return QWidget::keyPressEvent(event);
    const double middleX = width() / 2.0;
    // The zoom centre is the middle of the area above the legend, not of the whole widget.
    const double middleY = (height() - litrion::mapLegendHeight()) / 2.0;
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        view_.zoomAround(middleX, middleY, KeyZoom, map_->net());
        break;
    case Qt::Key_Minus:
        view_.zoomAround(middleX, middleY, 1 / KeyZoom, map_->net());
        break;
    case Qt::Key_Left:
        // The arrows pan with the same sign as a drag: Left moves the net right, bringing into
        // sight what lay to the left.
        view_.panBy(KeyPan, 0);
        break;
    case Qt::Key_Right:
        view_.panBy(-KeyPan, 0);
        break;
    case Qt::Key_Up:
        view_.panBy(0, KeyPan);
        break;
    case Qt::Key_Down:
        view_.panBy(0, -KeyPan);
        break;
    case Qt::Key_Home:
        fitView();
        // fitView has already cleared viewMoved_; going on to viewChanged would set it again, and
        // resizes would stop refitting.
        return;
    default:
        return QWidget::keyPressEvent(event);
    }
    viewChanged();
}

void StateMapCanvas::setHovered(std::optional<litrion::Amounts> state)
{
    // hovered is emitted only when the state actually changes.
    if (marks_.hovered == state)
        return;
    marks_.hovered = state;
    emit hovered(state);
    update();
}

void StateMapCanvas::viewChanged()
{
    // From here on, resizes and a setMap with a net of the same size keep this view.
    viewMoved_ = true;
    update();
}

#include "EdgeToolBar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyle>

EdgeToolBar::EdgeToolBar(QWidget* parent) : QToolBar(parent) {}

void EdgeToolBar::paintEvent(QPaintEvent* event)
{
    // Other styles draw a tool bar their own way, and are left to it.
    if (style()->name() != QLatin1String("fusion") || orientation() != Qt::Horizontal) {
        QToolBar::paintEvent(event);
        return;
    }
    // Fusion's top tool bar, alone in its row: a faint gradient, a light line above and a
    // dark line over a light one below, in Fusion's own shades.
    const QColor light(255, 255, 255, 90);
    const QColor shadow(0, 0, 0, 60);
    const QRect area = rect();
    QPainter painter(this);
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, palette().window().color().lighter(104));
    gradient.setColorAt(1, palette().window().color());
    painter.fillRect(area, gradient);
    const auto line = [&](int y, const QColor& color) { painter.fillRect(QRect(area.left(), y, area.width(), 1), color); };
    line(area.bottom(), light);
    line(area.bottom() - 1, shadow);
    line(area.top(), light);
}

/*
 * Draws a raised panel frame. Then, if a paint handler is set, it lets the handler draw through a
 * QtDrawSurface over a painter set to the window text colour and the widget's font.
 */
#include "VesselPanel.h"

#include <QPainter>

#include "QtDrawSurface.h"

VesselPanel::VesselPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
}

void VesselPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!onPaint_)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    QtDrawSurface surface(painter);
    onPaint_(surface);
}

#pragma once

#include <QFrame>
#include <functional>

#include "DrawSurface.h"

// A raised panel whose picture is drawn by its owner's paint handler.
class VesselPanel : public QFrame {
    Q_OBJECT
public:
    using PaintHandler = std::function<void(litrion::DrawSurface&)>;

    explicit VesselPanel(QWidget* parent = nullptr);
    void setPaintHandler(PaintHandler handler) { onPaint_ = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaintHandler onPaint_;
};

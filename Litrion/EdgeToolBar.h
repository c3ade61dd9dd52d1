#pragma once

#include <QToolBar>

// The window's empty tool bar. Under the Fusion style it draws Fusion's bevel itself,
// with its edge lines as one-pixel rectangles: Qt blends a translucent line drawn with a
// pen pixel by pixel, and a few hundred such pixels at once make it start a pool of
// threads, which cost the window's first paint a few milliseconds.
class EdgeToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit EdgeToolBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

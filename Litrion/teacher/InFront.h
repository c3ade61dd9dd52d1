#pragma once

#include <QWidget>

// A window of the teacher's, shown beside the trainer and brought in front of it.
inline void bringForward(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

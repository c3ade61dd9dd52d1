#pragma once

#include "ElidedLabel.h"

class QStatusBar;

// The status bar's lasting line: the goal, the figures and the coach's notes. Qt
// clears a temporary message whenever a menu opens, so the line is a permanent widget
// of the bar; a temporary message is shown beside it, and while one is shown the
// line gives it room. A line too long for its room keeps every figure: it takes shorter
// and shorter forms, and is cut with "…" only where even the figures alone do not fit.
class StatusLine : public ElidedLabel {
    Q_OBJECT
public:
    // Adds itself to `bar`.
    explicit StatusLine(QStatusBar* bar);

    QString shownText() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeRoom();

    QStatusBar* bar_;
};

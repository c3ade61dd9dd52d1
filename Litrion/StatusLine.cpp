#include "StatusLine.h"

#include <QEvent>
#include <QStatusBar>

namespace {

// Beside a temporary message the line keeps at least this share of the bar.
constexpr int KeptShare = 3;

} // namespace

StatusLine::StatusLine(QStatusBar* bar) : ElidedLabel(bar), bar_(bar)
{
    setObjectName(QStringLiteral("StatusLine"));
    bar->addPermanentWidget(this);
    bar->installEventFilter(this);
    connect(bar, &QStatusBar::messageChanged, this, &StatusLine::makeRoom);
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == bar_ && event->type() == QEvent::Resize)
        makeRoom();
    return ElidedLabel::eventFilter(watched, event);
}

void StatusLine::makeRoom()
{
    const QString message = bar_->currentMessage();
    if (message.isEmpty()) {
        setMaximumWidth(QWIDGETSIZE_MAX);
        return;
    }
    // The bar draws its message from a small margin up to the first permanent widget.
    const int margins = 4 * fontMetrics().averageCharWidth();
    const int room = bar_->width() - fontMetrics().horizontalAdvance(message) - margins;
    setMaximumWidth(std::max(bar_->width() / KeptShare, room));
}

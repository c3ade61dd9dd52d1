#include "StatusLine.h"

#include <QEvent>
#include <QSizeGrip>
#include <QStatusBar>

#include "Bytes.h"
#include "CoachTexts.h"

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
    // The bar draws its message from a small margin up to the first permanent widget,
    // and keeps its size grip right of the widgets.
    int margins = 4 * fontMetrics().averageCharWidth();
    if (const auto* grip = bar_->findChild<QSizeGrip*>(); grip != nullptr && grip->isVisible())
        margins += grip->width();
    const int room = bar_->width() - fontMetrics().horizontalAdvance(message) - margins;
    setMaximumWidth(std::max(bar_->width() / KeptShare, room));
}

QString StatusLine::shownText() const
{
    const QFontMetrics metrics = fontMetrics();
    const int width = contentsRect().width();
    if (metrics.horizontalAdvance(text()) <= width)
        return text();
    std::string shortest;
    for (std::string& form : litrion::shorterStatuses(text().toStdString())) {
        const QString shorter = fromBytes(form);
        if (metrics.horizontalAdvance(shorter) <= width)
            return shorter;
        shortest = std::move(form);
    }
    return metrics.elidedText(fromBytes(shortest), Qt::ElideRight, width);
}

#include "StatusLine.h"

#include <QEvent>
#include <QStatusBar>

#include "Bytes.h"
#include "CoachTexts.h"

namespace {

// Beside a temporary message the line keeps at least this share of the bar.
constexpr int KeptShare = 3;

const QString Separator = QStringLiteral(" · ");

// `text` on two lines parted where the longer of them is shortest: at a separator, or
// at a space when it has none; each line cut with "…" if it is still too wide.
QString onTwoLines(const QString& text, const QFontMetrics& metrics, int width)
{
    const QString glue = text.contains(Separator) ? Separator : QStringLiteral(" ");
    const QStringList parts = text.split(glue);
    QString first = text;
    QString second;
    int longest = metrics.horizontalAdvance(text);
    for (qsizetype at = 1; at < parts.size(); ++at) {
        const QString head = parts.mid(0, at).join(glue);
        const QString tail = parts.mid(at).join(glue);
        const int wider = std::max(metrics.horizontalAdvance(head), metrics.horizontalAdvance(tail));
        if (wider < longest) {
            longest = wider;
            first = head;
            second = tail;
        }
    }
    return metrics.elidedText(first, Qt::ElideRight, width) + QLatin1Char('\n')
        + metrics.elidedText(second, Qt::ElideRight, width);
}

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

QString StatusLine::shownText() const
{
    const QFontMetrics metrics = fontMetrics();
    const int width = contentsRect().width();
    if (metrics.horizontalAdvance(text()) <= width)
        return text();
    const QString brief = fromBytes(litrion::shortStatus(text().toStdString()));
    if (metrics.horizontalAdvance(brief) <= width)
        return brief;
    return onTwoLines(brief, metrics, width);
}

void StatusLine::fit()
{
    // The bar is as high as its highest widget wants: two lines make it grow, and it
    // shrinks back once one line will do.
    const int lines = shownText().contains(QLatin1Char('\n')) ? 2 : 1;
    const int height = lines == 1 ? 0 : lines * fontMetrics().lineSpacing() + contentsMargins().top() + contentsMargins().bottom();
    if (minimumHeight() != height) {
        setMinimumHeight(height);
        updateGeometry();
    }
    ElidedLabel::fit();
}

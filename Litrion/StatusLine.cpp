#include "StatusLine.h"

#include <QEvent>
#include <QStatusBar>
#include <vector>

#include "Bytes.h"
#include "CoachTexts.h"

namespace {

// Beside a temporary message the line keeps at least this share of the bar.
constexpr int KeptShare = 3;

const QString Separator = QStringLiteral(" · ");

// `text` on two lines parted where the longer of them is shortest: at a separator, or
// at a space when it has none; each line cut with "…" if it is still too wide. The parts
// are measured once each, so a line of thousands of words costs no more than its length.
QString onTwoLines(const QString& text, const QFontMetrics& metrics, int width)
{
    const QString glue = text.contains(Separator) ? Separator : QStringLiteral(" ");
    const QStringList parts = text.split(glue);
    const int glueWidth = metrics.horizontalAdvance(glue);
    std::vector<int> before(static_cast<std::size_t>(parts.size()) + 1, 0);  // width of the first i parts
    for (qsizetype i = 0; i < parts.size(); ++i)
        before[static_cast<std::size_t>(i) + 1] = before[static_cast<std::size_t>(i)] + metrics.horizontalAdvance(parts[i])
            + (i > 0 ? glueWidth : 0);
    const int total = before.back();
    qsizetype split = parts.size();
    int longest = total;
    for (qsizetype at = 1; at < parts.size(); ++at) {
        const int head = before[static_cast<std::size_t>(at)];
        const int wider = std::max(head, total - head - glueWidth);
        if (wider < longest) {
            longest = wider;
            split = at;
        }
    }
    const QString first = parts.mid(0, split).join(glue);
    const QString second = parts.mid(split).join(glue);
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

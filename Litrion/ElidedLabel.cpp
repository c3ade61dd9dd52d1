#include "ElidedLabel.h"

#include <QPainter>
#include <QStyle>

#include "PlainText.h"

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // The text never widens the window; what does not fit is elided.
    setMinimumWidth(1);
}

void ElidedLabel::setText(const QString& text)
{
    // QLabel lays out its whole text for every size hint, which takes minutes for a task
    // line of millions of characters; no screen shows more than this many of them.
    constexpr qsizetype KeptCharacters = 4096;
    QLabel::setText(text.size() > KeptCharacters ? text.left(KeptCharacters) + QChar(0x2026) : text);
    updateToolTip();
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), shownText(), foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::updateToolTip()
{
    setToolTip(shownText() == text() ? QString() : plainToolTip(text()));
}

/*
 * Wraps text for tooltips and menu items so Qt shows it literally.
 */
#include "PlainText.h"

QString plainToolTip(const QString& text)
{
    if (text.isEmpty())
        return {};
    // Escaped text inside pre-wrap keeps line breaks.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

QString plainMenuText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

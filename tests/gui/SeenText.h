#pragma once

#include <QLabel>
#include <QTextDocument>

// What a reader sees of `text` shown in `format`: Qt renders a text that looks like
// markup as rich text unless told it is plain.
inline QString seenText(const QString& text, Qt::TextFormat format = Qt::AutoText)
{
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

inline QString seenText(const QLabel& label)
{
    return seenText(label.text(), label.textFormat());
}

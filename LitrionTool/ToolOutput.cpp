#include "ToolOutput.h"

#include <QJsonDocument>

namespace litrion::tool {

ToolOutput::ToolOutput(QTextStream& out, QTextStream& err)
    : out_(out)
    , err_(err)
{
}

// Flushed line by line so that standard output and standard error interleave in order.
void ToolOutput::writeLine(QTextStream& stream, const QString& text)
{
    stream << text << '\n';
    stream.flush();
}

void ToolOutput::text(const QString& text)
{
    if (!json_)
        writeLine(out_, text);
}

void ToolOutput::object(const QJsonObject& object)
{
    if (!json_)
        return;
    // Written as an escape, a byte-order mark inside a string survives readers (Qt's own
    // among them) that drop it at the start of every decoded text.
    writeLine(out_, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact))
                        .replace(QChar(0xfeff), QStringLiteral("\\ufeff")));
}

void ToolOutput::report(const QJsonObject& object, const QString& text)
{
    this->object(object);
    this->text(text);
}

void ToolOutput::failure(const QJsonObject& object, const QString& text)
{
    if (json_)
        this->object(object);
    else
        error(text);
}

void ToolOutput::error(const QString& text)
{
    writeLine(err_, text);
}

} // namespace litrion::tool

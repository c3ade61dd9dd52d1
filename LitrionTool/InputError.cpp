/*
 * Builds the two reports of an unusable input file. toJson gives an object with "ok" false, adding
 * "line" only for a nonzero line and "reason" only when one was set. toText gives the message,
 * followed by either the reason on its own line or the line number.
 */
#include "InputError.h"

#include <utility>

#include "ToolText.h"

namespace litrion::tool {

InputError::InputError(QString file, QString kind, QString message, std::size_t line)
    : std::runtime_error(message.toStdString())
    , file_(std::move(file))
    , kind_(std::move(kind))
    , message_(std::move(message))
    , line_(line)
{
}

QJsonObject InputError::toJson() const
{
    QJsonObject object{{"file", file_}, {"kind", kind_}, {"ok", false}, {"error", message_}};
    if (line_ > 0)
        object.insert("line", static_cast<qint64>(line_));
    if (!reason_.empty())
        object.insert("reason", fromBytes(reason_));
    return object;
}

QString InputError::toText() const
{
    // A reason takes precedence over the line number, so text with a reason never shows "(строка
    // N)".
    if (!reason_.empty())
        return message_ + QLatin1Char('\n') + printable(reason_);
    if (line_ == 0)
        return message_;
    return QStringLiteral("%1 (строка %2)").arg(message_, QString::number(line_));
}

} // namespace litrion::tool

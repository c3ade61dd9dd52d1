/*
 * Turns amounts and byte-string lines into Qt text and JSON arrays for the tool's output, passing
 * each byte string through fromBytes.
 */
#include "ToolText.h"

namespace litrion::tool {

QString amountsText(const Amounts& amounts)
{
    return fromBytes(litrion::amountsText(amounts));
}

QJsonArray amountsJson(const Amounts& amounts)
{
    return {amounts[0], amounts[1], amounts[2]};
}

QJsonArray linesJson(const std::vector<std::string>& lines)
{
    QJsonArray array;
    for (const std::string& line : lines)
        array.append(fromBytes(line));
    return array;
}

} // namespace litrion::tool

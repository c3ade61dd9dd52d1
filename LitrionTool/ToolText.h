/*
 * Declares the tool's conversions of amounts and byte lines into a QString or a JSON array.
 */
#pragma once

#include <QJsonArray>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "Amounts.h"
#include "Bytes.h"

namespace litrion::tool {

// "A 8, B 5, C 3"
QString amountsText(const Amounts& amounts);

QJsonArray amountsJson(const Amounts& amounts);
QJsonArray linesJson(const std::vector<std::string>& lines);

} // namespace litrion::tool

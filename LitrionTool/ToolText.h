#pragma once

#include <QJsonArray>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "Amounts.h"

namespace litrion::tool {

// File lines are bytes, shown as read: a byte-order mark stays U+FEFF, invalid UTF-8
// becomes U+FFFD instead of failing.
QString fromBytes(std::string_view bytes);

// As fromBytes, with control characters replaced too, so that a binary file
// cannot move the cursor or ring the bell of the terminal that shows it.
QString printable(std::string_view bytes);

// "Строка 3 «Налей A»", naming a 1-based line of a file.
QString lineText(std::size_t number, std::string_view line);

// "A 8, B 5, C 3"
QString amountsText(const Amounts& amounts);

QJsonArray amountsJson(const Amounts& amounts);
QJsonArray linesJson(const std::vector<std::string>& lines);

} // namespace litrion::tool

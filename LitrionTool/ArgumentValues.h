#pragma once

#include <QString>
#include <cstdint>

#include "Amounts.h"

namespace litrion::tool {

// Values of command-line options. Each throws UsageError naming `option` when the
// text does not fit.

// Plain decimal (an optional sign and digits) within the signed 32-bit range. The
// hexadecimal and other forms that task files accept are refused here: on a command
// line "010" or "$A" is far more likely a slip than a wish.
std::int32_t parseInteger(const QString& text, const QString& option);

// Three plain decimal numbers for A, B and C, separated by commas: "4,4,0".
Amounts parseAmounts(const QString& text, const QString& option);

// A, B or C in either case.
int parseVessel(const QString& text, const QString& option);

} // namespace litrion::tool

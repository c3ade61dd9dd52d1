/*
 * Turns command-line option texts into an int32, an A,B,C triple or a vessel index, and throws a
 * UsageError that names the option when the text does not fit. parseAmounts passes each of its
 * parts through parseInteger, so all three parts are checked the same way.
 */
#include "ArgumentValues.h"

#include <QRegularExpression>
#include <QStringList>

#include "IntConv.h"
#include "UsageError.h"

namespace litrion::tool {

std::int32_t parseInteger(const QString& text, const QString& option)
{
    // The \A and \z anchors make the whole text match, so "12 " or "1e3" fails here, while "+007"
    // passes and goes on to convertInt.
    static const QRegularExpression plainDecimal(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    if (!plainDecimal.match(text).hasMatch())
        throw UsageError(QStringLiteral("%1: «%2» — не целое десятичное число").arg(option, text));
    // The pattern leaves only the range for convertInt to refuse.
    const IntConversion number = convertInt(text.toStdString());
    if (!number.ok())
        throw UsageError(
            QStringLiteral("%1: число %2 вне пределов от -2147483648 до 2147483647").arg(option, text));
    return number.Value;
}

Amounts parseAmounts(const QString& text, const QString& option)
{
    // split keeps empty parts, so "4,,0" gives three parts and parseInteger refuses the empty
    // middle one; "4,4" and "4,4,0,1" fail the count of three.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3)
        throw UsageError(
            QStringLiteral("%1: нужны три числа через запятую (для A, B и C), например 4,4,0; дано «%2»")
                .arg(option, text));
    return {parseInteger(parts[0], option), parseInteger(parts[1], option), parseInteger(parts[2], option)};
}

int parseVessel(const QString& text, const QString& option)
{
    // toUpper lets "b" match as B; anything else, such as "AB" or "", falls through to the throw.
    const QString name = text.toUpper();
    if (name == QLatin1String("A"))
        return VesselA;
    if (name == QLatin1String("B"))
        return VesselB;
    if (name == QLatin1String("C"))
        return VesselC;
    throw UsageError(QStringLiteral("%1: сосуда «%2» нет, есть A, B и C").arg(option, text));
}

} // namespace litrion::tool

/*
 * Converts text to a signed 32-bit integer in the manner of Pascal's Val. convertInt skips blanks,
 * reads a sign, lets takeBasePrefix choose the base, then builds the value digit by digit in 64
 * bits, checking each digit against the base and the running value against the limit. Every
 * rejection goes through failure(), which records a 1-based position, the reason and where the
 * digits began.
 */
#include "IntegerParse.h"

namespace litrion {

namespace {

// Larger than any base, so the single test digit >= base rejects it in every base.
constexpr int NotADigit = 99;

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return NotADigit;
}

// Consumes an optional base prefix at `pos` and returns the base it names.
unsigned takeBasePrefix(std::string_view text, std::size_t& pos)
{
    if (pos >= text.size())
        return 10;
    switch (text[pos]) {
    case '$':
    case 'x':
    case 'X':
        ++pos;
        return 16;
    case '%':
        ++pos;
        return 2;
    case '&':
        ++pos;
        return 8;
    // A lone '0' consumes nothing and stays a decimal digit ("07" reads as 7); only "0x" or "0X"
    // is a prefix.
    case '0':
        if (pos + 1 < text.size() && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
            pos += 2;
            return 16;
        }
        return 10;
    default:
        return 10;
    }
}

IntConversion failure(std::size_t index, IntConversion::Failure why, std::size_t digitsStart, unsigned base)
{
    // index + 1 makes the position 1-based, since 0 means success.
    return {0, index + 1, why, digitsStart, base};
}

} // namespace

IntConversion convertInt(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;

    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }

    using Failure = IntConversion::Failure;
    const unsigned base = takeBasePrefix(text, pos);
    const std::size_t digitsStart = pos;
    // For "$" or empty text this reports text.size() + 1 as NoDigits.
    if (pos >= text.size())
        return failure(text.size(), Failure::NoDigits, digitsStart, base);

    // Decimal keeps to the signed range (one more for the negative side);
    // the other bases may fill all 32 bits.
    const std::uint64_t limit = base == 10 ? 2147483647u + (negative ? 1u : 0u) : 0xFFFFFFFFu;
    std::uint64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = digitValue(text[pos]);
        // For "12a" in base 10, 'a' is 10, so this fails at index 2, giving ErrorPos 3 and
        // AfterDigits.
        if (digit >= static_cast<int>(base))
            return failure(pos, pos == digitsStart ? Failure::NoDigits : Failure::AfterDigits, digitsStart, base);
        magnitude = magnitude * base + static_cast<unsigned>(digit);
        // Checking after every digit keeps magnitude at most limit * 16 + 15, well inside 64 bits;
        // "2147483648" fails here, while "-2147483648" passes.
        if (magnitude > limit)
            return failure(pos, Failure::OutOfRange, digitsStart, base);
    }

    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    // Unsigned negation wraps: "-$1" gives 0xFFFFFFFF, read as -1.
    if (negative)
        bits = 0u - bits;
    return {static_cast<std::int32_t>(bits), 0, Failure::None, digitsStart, base};
}

} // namespace litrion

// Checks the integer conversion against std::from_chars on the digits and
// against its own output.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "IntegerParse.h"

using litrion::convertInt;
using litrion::IntConversion;

namespace {

// What the conversion must give, found with from_chars once the blanks, sign
// and prefix are taken off.
IntConversion expected(std::string_view text)
{
    // A failure is value 0 with error position 1; the target compares only ok() and Value against
    // this.
    const IntConversion failure{0, 1};
    // find_first_not_of gives npos on an all-blank text; min turns that into the whole size, so
    // everything is removed.
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // The sign comes before the prefix, as in "-$FF" or "+%101".
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (!text.empty()) {
        switch (text.front()) {
        case '$': case 'x': case 'X': base = 16; break;
        case '%': base = 2; break;
        case '&': base = 8; break;
        }
        if (base != 10)
            text.remove_prefix(1);
    }
    std::uint32_t magnitude = 0;
    // from_chars on an unsigned type takes no sign, so "--5" or "-+5" fails here; trailing bytes
    // fail through the end check, and more than 32 bits fails through the error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return failure;
    // Only decimal is range-checked: up to 2147483647, or 2147483648 when negative. Other bases
    // take any 32-bit pattern, so "$FFFFFFFF" gives -1.
    if (base == 10 && magnitude > 2147483647u + (negative ? 1u : 0u))
        return failure;
    // Negating in unsigned wraps: "-2147483648" has magnitude 2^31, and 0 - 2^31 leaves the same
    // bits, which read as the int32 minimum.
    const std::uint32_t bits = negative ? 0u - magnitude : magnitude;
    return {static_cast<std::int32_t>(bits), 0};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzzBytes(data, size);
    const IntConversion result = convertInt(text);

    FUZZ_CHECK(result.ErrorPos <= size + 1);
    FUZZ_CHECK(result.ok() || result.Value == 0);

    const IntConversion reference = expected(text);
    FUZZ_CHECK(result.ok() == reference.ok());
    FUZZ_CHECK(result.Value == reference.Value);

    if (result.ok()) {
        // Both the decimal text and the "$"-hex of the bit pattern must read back; a negative
        // value in hex works because hex is not range-checked.
        const IntConversion decimal = convertInt(std::to_string(result.Value));
        FUZZ_CHECK(decimal.ok() && decimal.Value == result.Value);

        // "$", eight hex digits and the terminator fit in 16.
        char hex[16];
        std::snprintf(hex, sizeof hex, "$%X", static_cast<unsigned>(static_cast<std::uint32_t>(result.Value)));
        const IntConversion hexadecimal = convertInt(hex);
        FUZZ_CHECK(hexadecimal.ok() && hexadecimal.Value == result.Value);
    }
    return 0;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace litrion {

struct IntConversion {
    // Why a text was rejected, so that a message can say it in words.
    enum class Failure { None, NoDigits, AfterDigits, OutOfRange };

    std::int32_t Value = 0;
    // 1-based position of the first rejected character; 0 means success.
    // A text that ends too early (no digits) reports its length + 1.
    std::size_t ErrorPos = 0;
    Failure Why = Failure::None;
    // 0-based index where the digits begin, after blanks, sign and base prefix.
    std::size_t DigitsStart = 0;
    unsigned Base = 10;

    bool ok() const { return ErrorPos == 0; }
};

// Whole-number conversion in the manner of Pascal's Val for a signed 32-bit
// target: blanks (spaces, tabs), an optional sign, an optional base prefix
// ("$", "x", "X", "0x", "0X" hexadecimal, "%" binary, "&" octal), then digits
// of that base and nothing after them. Decimal values must fit the signed
// range; the other bases may use all 32 bits and are read as two's complement.
// A sign negates in 32-bit two's complement. On failure Value is 0.
IntConversion convertInt(std::string_view text);

} // namespace litrion

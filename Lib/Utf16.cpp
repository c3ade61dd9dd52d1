#include "Utf16.h"

#include "TextEncoding.h"

namespace litrion {

namespace {

void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

} // namespace

// UTF-8 is read by the same rule as every text the programs show, a malformed byte
// becoming one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (const char32_t c : codePoints(text))
        appendUtf16(out, c);
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    return utf8Of(text);
}

} // namespace litrion

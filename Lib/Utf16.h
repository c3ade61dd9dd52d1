#pragma once

#include <string>
#include <string_view>

namespace litrion {

// Malformed input becomes U+FFFD rather than an error: these texts are only shown.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace litrion

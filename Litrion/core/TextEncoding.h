#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace litrion {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(std::string_view bytes);

// The length of the well-formed UTF-8 character that begins at `pos`, or 0 when none does.
std::size_t utf8LengthAt(std::string_view bytes, std::size_t pos);

// Windows-1251 bytes as UTF-8; nothing when a byte has no character there (0x98).
std::optional<std::string> fromWindows1251(std::string_view bytes);

// File text as UTF-8 for people to read. Older Windows editors save Russian in
// Windows-1251, so bytes that are not UTF-8 but decode that way are decoded; any
// other bytes come back unchanged for the viewer to mark. The file keeps its bytes.
std::string readableText(std::string_view bytes);

// The characters of UTF-8 text; a byte that does not belong to a well-formed
// sequence becomes U+FFFD.
std::u32string codePoints(std::string_view utf8);

// A character back as UTF-8.
std::string utf8Of(char32_t c);

} // namespace litrion

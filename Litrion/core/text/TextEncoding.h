#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace litrion {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(std::string_view bytes);

// The length of the well-formed UTF-8 character that begins at `pos`, or 0 when none does.
std::size_t utf8LengthAt(std::string_view bytes, std::size_t pos);

// Windows-1251 bytes as UTF-8; 0x98, which has no character there, becomes U+FFFD.
std::string fromWindows1251(std::string_view bytes);

// One line of a file (or one part of a file name) as UTF-8, by the one rule every
// program of Litrion reads text with. UTF-8 stays as it is. Older Windows editors
// save Russian in Windows-1251, so a line without a single well-formed UTF-8
// sequence of several bytes is taken as Windows-1251; a line that has one is UTF-8
// with a stray byte or two, each of which becomes U+FFFD. A leading byte-order mark
// is kept and the rest decided on its own. The result is always well-formed UTF-8.
std::string readableText(std::string_view bytes);

// The UTF-8 byte-order mark, as Windows Notepad puts it before a file's text.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The bytes after any byte-order marks at their start.
std::string_view withoutByteOrderMarks(std::string_view bytes);

// Notepad's «Юникод» and «Юникод big endian»: UTF-16, little- or big-endian, led by its
// byte-order mark.
bool isUtf16WithMark(std::string_view bytes);

// The bytes of a text file as every reader of Litrion takes them: UTF-16 led by its mark
// becomes UTF-8 led by the UTF-8 mark, so that it reads as the same text saved by Notepad in
// UTF-8 (a lone surrogate or an odd last byte becomes U+FFFD); any other bytes stay as they are.
std::string fileText(std::string bytes);

// The characters of UTF-8 text; a byte that does not belong to a well-formed
// sequence becomes U+FFFD.
std::u32string codePoints(std::string_view utf8);

// A character back as UTF-8.
std::string utf8Of(char32_t c);

// UTF-16 text as UTF-8; a lone surrogate becomes U+FFFD.
std::string utf8Of(std::u16string_view text);

} // namespace litrion

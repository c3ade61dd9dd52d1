#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace litrion {

// Characters of a line that a text quotes; the rest is left out, with "…" after them.
inline constexpr std::size_t QuotedCharacters = 80;

// The bytes of a line that its quote depends on: a copy of its first ones keeps the quote.
inline constexpr std::size_t QuotedLineBytes = 4 * QuotedCharacters + 1;

// A line of a file, or a part of one, as every text shows it: its bytes read as readableText
// reads them, a longer line cut after QuotedCharacters characters with "…" after them, so
// that a message about a line of 64 MiB stays a message.
std::string cutLine(std::string_view line);
// "«пей»": the line cut so, quoted.
std::string quotedLine(std::string_view line);

// "строка 3 «пей»": how every text names a 1-based line of a file or of the command
// list, the line's bytes read as readableText reads them.
std::string lineText(std::size_t number, std::string_view line);
// "Строка 3 «пей»", opening a sentence.
std::string lineTextOpening(std::size_t number, std::string_view line);

// "строка 3 «пей»: не команда": what is wrong with a line, as every text of both
// programs says it, the trainer's, the check's and the class report's alike.
std::string lineFaultText(std::size_t number, std::string_view line, std::string_view fault);
// "Строка 3 «пей»: не команда", opening a sentence.
std::string lineFaultOpening(std::size_t number, std::string_view line, std::string_view fault);

} // namespace litrion

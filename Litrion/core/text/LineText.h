#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace litrion {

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

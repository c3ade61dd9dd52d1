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

} // namespace litrion

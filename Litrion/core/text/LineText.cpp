#include "LineText.h"

#include "TextEncoding.h"

namespace litrion {

std::string lineText(std::size_t number, std::string_view line)
{
    return "строка " + std::to_string(number) + " «" + readableText(line) + "»";
}

std::string lineTextOpening(std::size_t number, std::string_view line)
{
    return "С" + lineText(number, line).substr(std::string_view("с").size());
}

} // namespace litrion

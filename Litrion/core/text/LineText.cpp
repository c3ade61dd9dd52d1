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

std::string lineFaultText(std::size_t number, std::string_view line, std::string_view fault)
{
    return lineText(number, line) + ": " + std::string(fault);
}

std::string lineFaultOpening(std::size_t number, std::string_view line, std::string_view fault)
{
    return lineTextOpening(number, line) + ": " + std::string(fault);
}

} // namespace litrion

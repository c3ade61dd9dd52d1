#include "LineText.h"

#include "TextEncoding.h"

namespace litrion {

namespace {

bool startsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

} // namespace

std::string cutLine(std::string_view line)
{
    // No character takes more than four bytes, in UTF-8 or as read from Windows-1251: the
    // characters shown lie within these bytes, and a character cut at their end lies past them.
    constexpr std::size_t QuotedBytes = QuotedLineBytes - 1;
    std::string text = readableText(line.substr(0, QuotedBytes));
    std::size_t characters = 0;
    std::size_t end = 0;
    for (; end < text.size(); ++end)
        if (startsCharacter(text[end]) && characters++ == QuotedCharacters)
            break;
    const bool cut = end < text.size() || line.size() > QuotedBytes;
    text.resize(end);
    return cut ? text + "…" : text;
}

std::string quotedLine(std::string_view line)
{
    return "«" + cutLine(line) + "»";
}

std::string lineText(std::size_t number, std::string_view line)
{
    return "строка " + std::to_string(number) + " " + quotedLine(line);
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

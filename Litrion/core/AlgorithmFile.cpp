#include "AlgorithmFile.h"

#include "LineReader.h"
#include "Operation.h"

namespace litrion {

namespace {

constexpr std::string_view LineEnd = "\r\n";

template <typename Item, typename TextOf>
std::string joinedLines(const std::vector<Item>& items, TextOf textOf)
{
    std::size_t size = 0;
    for (const Item& item : items)
        size += textOf(item).size() + LineEnd.size();

    std::string bytes;
    bytes.reserve(size);
    for (const Item& item : items) {
        bytes += textOf(item);
        bytes += LineEnd;
    }
    return bytes;
}

} // namespace

std::string writeAlgorithm(const std::vector<std::string>& lines)
{
    return joinedLines(lines, [](const std::string& line) -> std::string_view { return line; });
}

std::string writeMoves(const std::vector<Operation>& moves)
{
    return joinedLines(moves, commandText);
}

std::vector<std::string> readAlgorithm(std::string_view bytes)
{
    const std::vector<std::string_view> lines = LineReader::split(bytes);
    return std::vector<std::string>(lines.begin(), lines.end());
}

} // namespace litrion

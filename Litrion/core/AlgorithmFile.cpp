#include "AlgorithmFile.h"

#include "LineReader.h"

namespace litrion {

namespace {

constexpr std::string_view LineEnd = "\r\n";

} // namespace

std::string writeAlgorithm(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + LineEnd.size();

    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines) {
        bytes += line;
        bytes += LineEnd;
    }
    return bytes;
}

std::vector<std::string> readAlgorithm(std::string_view bytes)
{
    const std::vector<std::string_view> lines = LineReader::split(bytes);
    return std::vector<std::string>(lines.begin(), lines.end());
}

} // namespace litrion

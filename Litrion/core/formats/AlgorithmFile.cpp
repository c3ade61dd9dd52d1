/*
 * Writes and reads algorithm files. Writing emits each line, or each move's command text, followed
 * by CR LF, either whole or streamed to a sink; reading turns file bytes into UTF-8 lines.
 */
#include "AlgorithmFile.h"

#include <algorithm>

#include "Operation.h"
#include "TextEncoding.h"

namespace litrion {

namespace {

constexpr std::string_view LineEnd = "\r\n";

template <typename Items, typename TextOf, typename Sink>
void writeLines(const Items& items, TextOf textOf, Sink&& sink)
{
    for (const auto& item : items) {
        sink(textOf(item));
        sink(LineEnd);
    }
}

std::string_view itself(std::string_view line)
{
    return line;
}

} // namespace

std::string writeAlgorithm(const LineStore& lines)
{
    std::size_t size = 0;
    // The first pass only measures, so the string is reserved once and the second pass appends
    // without reallocating.
    writeLines(lines, itself, [&size](std::string_view piece) { size += piece.size(); });
    std::string bytes;
    bytes.reserve(size);
    writeLines(lines, itself, [&bytes](std::string_view piece) { bytes += piece; });
    return bytes;
}

void writeMoves(const std::vector<Operation>& moves, const std::function<void(std::string_view)>& sink)
{
    writeLines(moves, commandText, sink);
}

void writeMoves(std::uint64_t count, const std::function<Operation()>& next,
    const std::function<void(std::string_view)>& sink)
{
    // next is called exactly count times, giving one command per line.
    for (std::uint64_t i = 0; i < count; ++i) {
        sink(commandText(next()));
        sink(LineEnd);
    }
}

LineStore readAlgorithm(std::string bytes)
{
    bytes = fileText(std::move(bytes));
    // Notepad puts a byte-order mark before the first line; it is no part of the first command.
    bytes.erase(0, bytes.size() - withoutByteOrderMarks(bytes).size());
    LineStore lines = LineStore::fromFileBytes(std::move(bytes));
    // When every line is already UTF-8 the lines are returned untouched; otherwise every line goes
    // through readableText into a new store.
    if (std::all_of(lines.begin(), lines.end(), isUtf8))
        return lines;  // as nearly every file is: kept as read, no copy made
    LineStore decoded;
    for (std::string_view line : lines)
        decoded.push_back(readableText(line));
    return decoded;
}

} // namespace litrion

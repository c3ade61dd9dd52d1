/*
 * Writes an algorithm's lines as bytes, each line followed by CR LF, and reads such bytes back
 * into lines. Every writer goes through one loop that hands each piece to a sink. writeAlgorithm
 * runs that loop twice: once only to count bytes, then to append into a string reserved to exactly
 * that size, so the string grows once. writeMoves hands each move's command text straight to the
 * caller's sink.
 */
#include "AlgorithmFile.h"

#include "LineReader.h"
#include "Operation.h"
#include "TextEncoding.h"

namespace litrion {

namespace {

// Each line, the last one too, ends in CR LF; no items give no bytes at all.
constexpr std::string_view LineEnd = "\r\n";

template <typename Item, typename TextOf, typename Sink>
void writeLines(const std::vector<Item>& items, TextOf textOf, Sink&& sink)
{
    for (const Item& item : items) {
        sink(textOf(item));
        sink(LineEnd);
    }
}

std::string_view itself(const std::string& line)
{
    return line;
}

} // namespace

std::string writeAlgorithm(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    // Counting pass: for the lines "A" and "BC" it sums 1+2+2+2 = 7 bytes.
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

// `next` is called exactly `count` times, in order; a count of 0 writes nothing.
void writeMoves(std::uint64_t count, const std::function<Operation()>& next,
    const std::function<void(std::string_view)>& sink)
{
    for (std::uint64_t i = 0; i < count; ++i) {
        sink(commandText(next()));
        sink(LineEnd);
    }
}

std::vector<std::string> readAlgorithm(std::string_view bytes)
{
    // Notepad puts a byte-order mark before the first line; it is no part of the first command.
    LineReader reader(withoutByteOrderMarks(bytes));
    std::vector<std::string> lines;
    while (!reader.atEnd())
        lines.push_back(readableText(reader.next()));
    return lines;
}

} // namespace litrion

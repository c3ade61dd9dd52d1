// Algorithm files: reading gives well-formed UTF-8 lines that keep every byte of a
// UTF-8 file but the line ends and a leading byte-order mark, and saving what was
// read reads back the same lines. The command a line plainly meant is one that reads as itself.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AlgorithmFile.h"
#include "CommandRefusal.h"
#include "FuzzCheck.h"
#include "TextEncoding.h"

using litrion::isUtf8;
using litrion::readAlgorithm;
using litrion::writeAlgorithm;

namespace {

// The bytes before any Ctrl+Z, with every CR and LF dropped.
std::string contentBytes(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\x1A'));
    std::string content;
    for (const char c : bytes)
        if (c != '\r' && c != '\n')
            content += c;
    return content;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzzBytes(data, size);
    const std::vector<std::string> lines = readAlgorithm(std::string(bytes)).toVector();

    std::string joined;
    std::size_t contentSize = 0;
    for (const std::string& line : lines) {
        FUZZ_CHECK(line.find_first_of("\r\n\x1A") == std::string::npos);
        FUZZ_CHECK(isUtf8(line));
        joined += line;
        contentSize += line.size();
        if (const std::optional<litrion::Operation> meant = litrion::meantCommand(line))
            FUZZ_CHECK(litrion::meantCommand(litrion::commandText(*meant)) == meant);
    }
    const std::string_view text = litrion::withoutByteOrderMarks(bytes);
    if (isUtf8(text))
        FUZZ_CHECK(joined == contentBytes(text));

    const std::string saved = writeAlgorithm(lines);
    FUZZ_CHECK(saved.size() == contentSize + 2 * lines.size());
    FUZZ_CHECK(readAlgorithm(saved).toVector() == lines);
    FUZZ_CHECK(writeAlgorithm(readAlgorithm(saved)) == saved);
    return 0;
}

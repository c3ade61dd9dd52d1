#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace litrion {

// Reads text-file bytes line by line. A line ends with CR LF, LF or a lone CR;
// the last line needs no end. A Ctrl+Z byte ends the file: nothing after it is
// read. Bytes are passed through untouched (no BOM stripping, no UTF-8 checks).
// The returned views point into the caller's buffer.
class LineReader {
public:
    static constexpr char EndOfFileMark = '\x1A';

    explicit LineReader(std::string_view bytes);

    bool atEnd() const { return rest_.empty(); }
    // The next line without its line end; precondition: !atEnd().
    std::string_view next();
    // 1-based number of the line last returned by next(); 0 before the first.
    std::size_t lineNumber() const { return lineNumber_; }

    // Every line of `bytes` at once.
    static std::vector<std::string_view> split(std::string_view bytes);

private:
    std::string_view rest_;
    std::size_t lineNumber_ = 0;
};

} // namespace litrion

/*
 * Splits a byte view into lines without copying. The constructor drops everything from the first
 * Ctrl+Z on, and each next() takes the bytes up to the first CR or LF and removes that line end
 * from the rest.
 */
#include "LineReader.h"

namespace litrion {

namespace {

std::string_view beforeEndOfFileMark(std::string_view bytes)
{
    const std::size_t mark = bytes.find(LineReader::EndOfFileMark);
    return mark == std::string_view::npos ? bytes : bytes.substr(0, mark);
}

} // namespace

LineReader::LineReader(std::string_view bytes)
    : rest_(beforeEndOfFileMark(bytes))
{
}

std::string_view LineReader::next()
{
    const std::size_t end = rest_.find_first_of("\r\n");
    ++lineNumber_;
    // The rest becomes empty, so atEnd() holds; text ending "a\n" likewise ends at "a", with no
    // empty line after it.
    if (end == std::string_view::npos) {
        const std::string_view line = rest_;
        rest_ = {};
        return line;
    }
    const std::string_view line = rest_.substr(0, end);
    // CR LF counts as one end of two bytes: "a\r\nb" yields "a", leaving "b".
    const bool crLf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (crLf ? 2 : 1));
    return line;
}

std::vector<std::string_view> LineReader::split(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    LineReader reader(bytes);
    while (!reader.atEnd())
        lines.push_back(reader.next());
    return lines;
}

} // namespace litrion

#include "LineStore.h"

#include <algorithm>
#include <cstring>

#include "LineReader.h"

namespace litrion {

namespace {

constexpr char LineEnd = '\n';

const char* endOfLine(const char* at, const char* end)
{
    return static_cast<const char*>(std::memchr(at, LineEnd, static_cast<std::size_t>(end - at)));
}

} // namespace

LineStore::const_iterator::const_iterator(const char* at, const char* end)
    : at_(at)
    , lineEnd_(at == end ? end : endOfLine(at, end))
    , end_(end)
{
}

std::string_view LineStore::const_iterator::operator*() const
{
    return {at_, static_cast<std::size_t>(lineEnd_ - at_)};
}

LineStore::const_iterator& LineStore::const_iterator::operator++()
{
    at_ = lineEnd_ + 1;
    lineEnd_ = at_ == end_ ? end_ : endOfLine(at_, end_);
    return *this;
}

LineStore::const_iterator LineStore::const_iterator::operator++(int)
{
    const const_iterator before = *this;
    ++*this;
    return before;
}

LineStore::LineStore(std::initializer_list<std::string_view> lines)
{
    for (std::string_view line : lines)
        push_back(line);
}

LineStore::LineStore(const std::vector<std::string>& lines)
{
    std::size_t bytes = 0;
    for (const std::string& line : lines)
        bytes += line.size();
    reserve(lines.size(), bytes);
    for (const std::string& line : lines)
        push_back(line);
}

LineStore LineStore::fromFileBytes(std::string bytes)
{
    LineStore store;
    // Each line moves towards the front over what is already read, its end becoming LF.
    LineReader reader(bytes);
    std::size_t write = 0;
    while (!reader.atEnd()) {
        const std::string_view line = reader.next();
        store.indexLine(write);
        std::memmove(bytes.data() + write, line.data(), line.size());
        write += line.size();
        // Only a last line without an end can need one byte more.
        if (write < bytes.size())
            bytes[write] = LineEnd;
        else
            bytes.push_back(LineEnd);
        ++write;
    }
    bytes.resize(write);
    bytes.shrink_to_fit();
    store.buffer_ = std::move(bytes);
    return store;
}

void LineStore::indexLine(std::size_t offset)
{
    if (blocks_.empty() || count_ - blocks_.back().firstLine >= BlockLines
        || offset - blocks_.back().offset >= BlockBytes)
        blocks_.push_back({count_, offset});
    ++count_;
}

std::size_t LineStore::nextLine(std::size_t offset) const
{
    const char* begin = buffer_.data();
    return static_cast<std::size_t>(endOfLine(begin + offset, begin + buffer_.size()) - begin) + 1;
}

std::string_view LineStore::operator[](std::size_t row) const
{
    const auto block = std::upper_bound(blocks_.begin(), blocks_.end(), row,
                           [](std::size_t line, const Block& b) { return line < b.firstLine; }) - 1;
    std::size_t offset = block->offset;
    for (std::size_t line = block->firstLine; line < row; ++line)
        offset = nextLine(offset);
    const auto next = block + 1;
    // The last line of a block may be long; its end is where the next block begins.
    const bool lastInBlock = row + 1 == (next == blocks_.end() ? count_ : next->firstLine);
    const std::size_t end = lastInBlock ? (next == blocks_.end() ? buffer_.size() : next->offset) : nextLine(offset);
    return {buffer_.data() + offset, end - 1 - offset};
}

LineStore::const_iterator LineStore::from(std::size_t row) const
{
    if (row >= count_)
        return end();
    const std::string_view line = (*this)[row];
    return {line.data(), buffer_.data() + buffer_.size()};
}

void LineStore::push_back(std::string_view line)
{
    reserve(1, line.size());
    const std::size_t offset = buffer_.size();
    buffer_ += line;
    buffer_ += LineEnd;
    indexLine(offset);
}

void LineStore::pop_back()
{
    const std::size_t start = blocks_.back().firstLine + 1 == count_
        ? blocks_.back().offset
        : buffer_.rfind(LineEnd, buffer_.size() - 2) + 1;
    if (blocks_.back().offset == start)
        blocks_.pop_back();
    buffer_.resize(start);
    --count_;
}

// Grows by half at least, so pushes one at a time stay cheap; after it the pushes of
// that many lines allocate nothing and so cannot fail halfway.
std::size_t LineStore::offsetOf(std::size_t row) const
{
    return row == count_ ? buffer_.size() : static_cast<std::size_t>((*this)[row].data() - buffer_.data());
}

void LineStore::insert(std::size_t row, const LineStore& lines)
{
    reserve(lines.size(), lines.bytes() - lines.size());
    buffer_.insert(offsetOf(row), lines.buffer_);
    reindexFrom(row);
}

void LineStore::erase(std::size_t row)
{
    if (row + 1 == count_) {
        pop_back();
        return;
    }
    reserve(1, 0);  // room for the index to shift by a block
    const std::size_t offset = offsetOf(row);
    buffer_.erase(offset, offsetOf(row + 1) - offset);
    reindexFrom(row);
}

void LineStore::reindexFrom(std::size_t row)
{
    // The block that holds `row` begins where it did; from there on all is indexed anew.
    std::size_t offset = 0;
    count_ = 0;
    while (!blocks_.empty() && blocks_.back().firstLine > row)
        blocks_.pop_back();
    if (!blocks_.empty()) {
        offset = blocks_.back().offset;
        count_ = blocks_.back().firstLine;
        blocks_.pop_back();
    }
    for (; offset < buffer_.size(); offset = nextLine(offset))
        indexLine(offset);
}

void LineStore::reserve(std::size_t lines, std::size_t bytes)
{
    const auto grow = [](auto& container, std::size_t needed) {
        if (needed > container.capacity())
            container.reserve(std::max(needed, container.capacity() + container.capacity() / 2));
    };
    grow(buffer_, buffer_.size() + bytes + lines);
    // Every block but the last is full of lines or of bytes.
    grow(blocks_, blocks_.size() + lines / BlockLines + (bytes + lines) / BlockBytes + 1);
}

std::vector<std::string> LineStore::toVector() const
{
    return std::vector<std::string>(begin(), end());
}

} // namespace litrion

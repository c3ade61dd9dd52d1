#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace litrion {

// Lines of text back to back in one buffer, each ended by LF: a line costs its bytes and
// one more, and the index a few bytes per block of lines, so a file of millions of empty
// lines takes about its own size. A line holds no LF (no reader ever makes one).
//
// Reading lines in order is as cheap as reading the buffer; a line by its number costs a
// search among the blocks and a scan of at most a block's short lines.
class LineStore {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        std::string_view operator*() const;
        const_iterator& operator++();
        const_iterator operator++(int);
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        friend class LineStore;
        const_iterator(const char* at, const char* end);
        // The line's end is found once, on arriving at it.
        const char* at_ = nullptr;
        const char* lineEnd_ = nullptr;
        const char* end_ = nullptr;
    };

    LineStore() = default;
    LineStore(std::initializer_list<std::string_view> lines);
    LineStore(const std::vector<std::string>& lines);  // NOLINT: a list of strings is a list of lines

    // The lines of text-file bytes: a line ends with CR LF, LF or a lone CR, the last one
    // needs no end, and a Ctrl+Z byte ends the file. The bytes become the store's buffer,
    // so reading a file takes no second copy of it.
    static LineStore fromFileBytes(std::string bytes);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The line's bytes; precondition: row < size().
    std::string_view operator[](std::size_t row) const;
    // The lines from `row` on, in order.
    const_iterator from(std::size_t row) const;
    const_iterator begin() const { return {buffer_.data(), buffer_.data() + buffer_.size()}; }
    const_iterator end() const { return {buffer_.data() + buffer_.size(), buffer_.data() + buffer_.size()}; }
    // Bytes kept in all, LF included.
    std::size_t bytes() const { return buffer_.size(); }

    void push_back(std::string_view line);
    // Precondition: !empty().
    void pop_back();
    // The lines go before line `row` (row == size() appends); the lines after move up.
    // Costs a move of the bytes after them.
    void insert(std::size_t row, const LineStore& lines);
    void insert(std::size_t row, const std::vector<std::string>& lines) { insert(row, LineStore(lines)); }
    // Precondition: row < size().
    void erase(std::size_t row);
    // Makes room for `lines` more lines of `bytes` bytes in all, so the pushes that
    // follow cannot run out of memory halfway.
    void reserve(std::size_t lines, std::size_t bytes);

    std::vector<std::string> toVector() const;
    bool operator==(const LineStore& other) const { return count_ == other.count_ && buffer_ == other.buffer_; }

private:
    // Where a block of lines begins: its first line's number and first byte.
    struct Block {
        std::size_t firstLine;
        std::size_t offset;
    };
    // A new block begins after this many lines or once this many bytes are in the block.
    static constexpr std::size_t BlockLines = 64;
    static constexpr std::size_t BlockBytes = 4096;

    void indexLine(std::size_t offset);
    // Where line `row` begins; row == size() gives the end.
    std::size_t offsetOf(std::size_t row) const;
    // Indexes the buffer afresh from the block that holds line `row` on.
    void reindexFrom(std::size_t row);
    // Where the line after the one at `offset` begins.
    std::size_t nextLine(std::size_t offset) const;

    std::string buffer_;
    std::vector<Block> blocks_;
    std::size_t count_ = 0;
};

} // namespace litrion

/*
 * Tests LineStore, an indexed store of lines whose line numbers must stay right through push_back,
 * pop_back, insert and erase. Each test keeps the same lines in a std::vector alongside and
 * compares the two row by row, through toVector and through iteration from any row. fromFileBytes
 * must split bytes exactly as LineReader::split does, and an empty line is expected to cost one
 * byte of storage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineReader.h"
#include "LineStore.h"

using litrion::LineStore;

namespace {

// Lines of every length that matters to the index: empty, short, and longer than a block.
std::vector<std::string> mixedLines(std::size_t count)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = i % 97 == 0 ? 5000 + i : i % 3 == 0 ? 0 : i % 11;
        // Every fifth line ends in a CR, which the store must keep as part of the line rather than
        // treat as a line end.
        lines.push_back(std::string(length, static_cast<char>('a' + i % 26)) + (i % 5 == 0 ? "\r" : ""));
    }
    return lines;
}

void expectSame(const LineStore& store, const std::vector<std::string>& lines)
{
    // ASSERT stops at the first wrong row instead of flooding the output; the whole-vector
    // comparison comes last.
    ASSERT_EQ(store.size(), lines.size());
    for (std::size_t row = 0; row < lines.size(); ++row)
        ASSERT_EQ(store[row], lines[row]) << "row " << row;
    EXPECT_EQ(store.toVector(), lines);
}

TEST(LineStoreTest, EveryLineIsFoundByItsNumberAndInOrder)
{
    for (std::size_t count : {0u, 1u, 63u, 64u, 65u, 1000u}) {
        SCOPED_TRACE(count);
        const std::vector<std::string> lines = mixedLines(count);
        const LineStore store(lines);
        expectSame(store, lines);
        // from(count) must equal end() at once, so the rest is empty, and this also holds for an
        // empty store.
        for (std::size_t from : {std::size_t{0}, count / 2, count}) {
            std::vector<std::string> rest;
            for (auto line = store.from(from); line != store.end(); ++line)
                rest.emplace_back(*line);
            EXPECT_EQ(rest, std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()));
        }
    }
}

TEST(LineStoreTest, PushAndPopKeepTheIndexRight)
{
    const std::vector<std::string> lines = mixedLines(700);
    LineStore store;
    for (const std::string& line : lines)
        store.push_back(line);
    expectSame(store, lines);
    // The condition left-- > 0 counts down from size to 0 with an unsigned index; the store is
    // checked every 50 pops and at 0.
    for (std::size_t left = lines.size(); left-- > 0;) {
        store.pop_back();
        if (left % 50 == 0)
            expectSame(store, std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(left)));
    }
    EXPECT_TRUE(store.empty());
    // A push after the store has been emptied must work as on a fresh store.
    store.push_back("A->B");
    expectSame(store, {"A->B"});
}

TEST(LineStoreTest, InsertAndEraseAnywhereKeepTheIndexRight)
{
    std::vector<std::string> lines = mixedLines(300);
    LineStore store(lines);
    // Row 300 is past the original last row, so that insert appends. Each round inserts three
    // lines and erases one, and the vector mirrors every shift.
    for (std::size_t row : {0u, 1u, 63u, 64u, 150u, 299u, 300u}) {
        SCOPED_TRACE(row);
        const std::vector<std::string> more = {"x", std::string(6000, 'y'), ""};
        store.insert(row, more);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(row), more.begin(), more.end());
        expectSame(store, lines);
        // Erasing row+1 removes the 6000-byte line just inserted, leaving "x" and "" in its place.
        store.erase(row + 1);
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(row) + 1);
        expectSame(store, lines);
    }
}

TEST(LineStoreTest, FileBytesGiveTheLinesTheLineReaderReads)
{
    const std::vector<std::string> files = {
        "", "\n", "A->B", "A->B\r\n", "A->B\rB->C\n\nC->A", "\r\r\n\n\r", "a\x1A" "b\n", std::string(9000, 'x') + "\ny",
        std::string(5000, '\n'), std::string(3000, '\r') + "end",
    };
    for (const std::string& bytes : files) {
        SCOPED_TRACE(bytes.substr(0, 20));
        std::vector<std::string> expected;
        for (std::string_view line : litrion::LineReader::split(bytes))
            expected.emplace_back(line);
        expectSame(LineStore::fromFileBytes(bytes), expected);
    }
}

TEST(LineStoreTest, AnEmptyLineCostsOneByte)
{
    // A million LF bytes give a million empty lines held in a million bytes, and the CR-only file
    // must cost the same.
    const LineStore store = LineStore::fromFileBytes(std::string(1'000'000, '\n'));
    EXPECT_EQ(store.size(), 1'000'000u);
    EXPECT_EQ(store.bytes(), 1'000'000u);
    EXPECT_EQ(LineStore::fromFileBytes(std::string(1'000'000, '\r')).bytes(), 1'000'000u);
}

} // namespace

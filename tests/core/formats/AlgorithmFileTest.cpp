/*
 * Tests the pair that turns an algorithm's lines into file bytes and back. writeAlgorithm ends
 * every line with CR LF, the last one included, and writes nothing for an empty list.
 * readAlgorithm accepts LF, CR and CR LF in any mix, stops at Ctrl+Z, drops a byte-order mark only
 * at the start, and decodes each line on its own as UTF-8 or Windows-1251; UTF-16 led by its mark
 * is read too. The round-trip tests pin down two things: loading then saving changes only line
 * ends and encoding, and saving then loading gives back the same lines.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "AlgorithmFile.h"

using namespace std::string_view_literals;
using litrion::readAlgorithm;
using litrion::writeAlgorithm;

namespace {

using Lines = std::vector<std::string>;

TEST(AlgorithmFileTest, WritesCrLfAfterEveryLineIncludingTheLast)
{
    // An empty line in the list still costs one CR LF, so four lines give four line ends.
    EXPECT_EQ(writeAlgorithm({"A->B", "", "Наполнить C", "C->A"}),
              "A->B\r\n\r\nНаполнить C\r\nC->A\r\n");
    // A single empty line differs from an empty list: it is written as one bare CR LF.
    EXPECT_EQ(writeAlgorithm({""}), "\r\n");
}

TEST(AlgorithmFileTest, EmptyListGivesNoBytes)
{
    EXPECT_EQ(writeAlgorithm({}), "");
}

TEST(AlgorithmFileTest, ReadsLinesWithAnyLineEnd)
{
    // The bytes are a string_view so that a case can hold an embedded NUL through the sv literal.
    struct Case {
        const char* name;
        std::string_view bytes;
        Lines lines;
    };
    // A line end only closes a line, so a final end adds no line, but ends that follow another end
    // do. CR then LF is one end, while LF then CR is two.
    const Case cases[] = {
        {"empty file", "", {}},
        {"last line without end", "A->B\r\nB->C", {"A->B", "B->C"}},
        {"final line end adds no line", "A->B\nB->C\n", {"A->B", "B->C"}},
        {"single line end", "\r\n", {""}},
        {"empty middle line kept", "A->B\r\n\r\nB->C\r\n", {"A->B", "", "B->C"}},
        {"empty lines at the end kept", "A->B\n\n\n", {"A->B", "", ""}},
        {"lone CR", "A->B\rB->C\r", {"A->B", "B->C"}},
        {"CR CR LF", "A->B\r\r\nB->C", {"A->B", "", "B->C"}},
        {"LF CR is two ends", "A->B\n\rB->C", {"A->B", "", "B->C"}},
        {"Ctrl+Z ends the file", "A->B\r\nB->C\x1A" "C->A\r\n", {"A->B", "B->C"}},
        {"Ctrl+Z after a line end", "A->B\r\n\x1A\r\n", {"A->B"}},
        {"Ctrl+Z first", "\x1A" "A->B", {}},
        {"NUL kept", "a\0b"sv, {std::string("a\0b"sv)}},
        {"Notepad's byte-order mark is no part of line 1", "\xEF\xBB\xBF" "A->B\r\nB->C\r\n", {"A->B", "B->C"}},
        {"a byte-order mark further on stays", "A->B\n\xEF\xBB\xBF" "B->C", {"A->B", "\xEF\xBB\xBF" "B->C"}},
        {"Windows-1251 lines decoded", "\xCD\xE0\xEF\xEE\xEB\xED\xE8\xF2\xFC A\r\nA->B", {"Наполнить A", "A->B"}},
        {"a stray byte in a UTF-8 line", "Наполнить A\xFF\n", {"Наполнить A\uFFFD"}},
        {"each line decided alone", "Наполнить A\n\xCE\xEF\xF3\xF1\xF2\xEE\xF8\xE8\xF2\xFC B", {"Наполнить A", "Опустошить B"}},
        {"tab and blanks kept", "A->B \t\n", {"A->B \t"}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE names the failing case, because every case shares the one EXPECT_EQ below.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readAlgorithm(std::string(c.bytes)), c.lines);
    }
}

TEST(AlgorithmFileTest, LoadThenSaveOnlyNormalisesLineEnds)
{
    // The CR CR pair counts as two ends, so the saved text gains an empty line between B->C and
    // Наполнить A.
    const std::string_view loaded = "A->B\nB->C\r\rНаполнить A\r\nC->A";
    EXPECT_EQ(writeAlgorithm(readAlgorithm(std::string(loaded))), "A->B\r\nB->C\r\n\r\nНаполнить A\r\nC->A\r\n");
}

TEST(AlgorithmFileTest, ANotepadFileIsSavedBackAsUtf8)
{
    // Windows-1251 with a byte-order mark cannot be, but each on its own is common.
    EXPECT_EQ(writeAlgorithm(readAlgorithm("\xEF\xBB\xBF" "A->B\r\n")), "A->B\r\n");
    // The Windows-1251 line is expected to come back re-encoded as UTF-8 with the same words.
    EXPECT_EQ(writeAlgorithm(readAlgorithm("\xCD\xE0\xEF\xEE\xEB\xED\xE8\xF2\xFC C\r\n")), "Наполнить C\r\n");
}

// Notepad's «Юникод»: UTF-16 led by its mark, little- or big-endian; saved back as UTF-8.
TEST(AlgorithmFileTest, AUtf16FileReadsAsItsTextAndIsSavedBackAsUtf8)
{
    // The explicit length of 20 keeps the embedded NUL bytes, where the plain C-string constructor
    // would stop at the first one.
    const std::string little("\xFF\xFE" "A\0-\0>\0B\0\r\0\n\0\x1D\x04\x30\x04\r\0\n\0", 20);
    const std::string big("\xFE\xFF" "\0A\0-\0>\0B\0\r\0\n\x04\x1D\x04\x30\0\r\0\n", 20);
    for (const std::string& bytes : {little, big}) {
        EXPECT_EQ(readAlgorithm(bytes), (Lines{"A->B", "На"}));
        EXPECT_EQ(writeAlgorithm(readAlgorithm(bytes)), "A->B\r\nНа\r\n");
    }
}

TEST(AlgorithmFileTest, SaveThenLoadGivesTheSameLines)
{
    // A mark on a later line and blanks around a line must both survive the round trip, because
    // only a leading mark is stripped on read.
    const Lines lines = {"A->B", "", "  spaced  ", "\xEF\xBB\xBF" "A->C", "Опустошить B"};
    EXPECT_EQ(readAlgorithm(writeAlgorithm(lines)), lines);
}

} // namespace

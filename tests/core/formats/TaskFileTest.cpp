/*
 * Tests readTask, which reads a task file's bytes into a TaskFile. The first line is the task
 * Text; then come up to three vessel capacities, one per non-empty line, read as whole numbers
 * with the same bases and 32-bit rules as the integer parser. Capacities not given stay 0, and
 * Ctrl+Z ends reading. Text keeps its bytes as they are, except UTF-16, which is re-encoded as
 * UTF-8 behind a mark. A bad line refuses the whole file: BadLine names it, counting empty lines
 * too, and Text and Capacities stay empty. taskFileReason words the refusal in Russian, and
 * applyTask changes the vessels only when the read succeeded.
 */
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "Buckets.h"
#include "TaskFile.h"
#include "TaskFileReason.h"

using namespace std::string_view_literals;
using litrion::readTask;
using litrion::TaskFile;

namespace {

using Capacities = std::array<std::int32_t, 3>;

struct GoodFile {
    const char* name;
    std::string_view bytes;
    std::string_view text;
    // Capacities the file does not give are expected as 0.
    Capacities capacities;
};

struct BadFile {
    const char* name;
    std::string_view bytes;
    std::size_t badLine;
};

TEST(TaskFileTest, ReadsTaskTextAndCapacities)
{
    // Unlike the algorithm reader, this reader keeps a leading byte-order mark and invalid UTF-8
    // in the task line byte for byte. CR CR LF still counts as two ends, so it yields an empty
    // line, which is skipped.
    const GoodFile cases[] = {
        {"CR LF", "Task\r\n8\r\n5\r\n3\r\n", "Task", {8, 5, 3}},
        {"LF, no final end", "Task\n8\n5\n3", "Task", {8, 5, 3}},
        {"lone CR", "Task\r8\r5\r3\r", "Task", {8, 5, 3}},
        {"mixed ends", "Task\r\n8\n5\r3", "Task", {8, 5, 3}},
        {"CR CR LF is two ends", "Task\r\r\n8", "Task", {8, 0, 0}},
        {"empty lines skipped", "Task\n8\n\n5\n\n3\n\n\n", "Task", {8, 5, 3}},
        {"empty lines before capacities", "Task\r\n\r\n\r\n9\r\n4", "Task", {9, 4, 0}},
        {"two vessels", "Task\n9\n4\n", "Task", {9, 4, 0}},
        {"leading blank", "T\n 7\n\t7", "T", {7, 7, 0}},
        {"hexadecimal", "T\n$A\n0xA\nxa", "T", {10, 10, 10}},
        {"negative", "T\n-4", "T", {-4, 0, 0}},
        {"all 32 bits", "T\n$FFFFFFFF\n2147483647\n-2147483648", "T", {-1, 2147483647, -2147483647 - 1}},
        {"empty file", "", "", {0, 0, 0}},
        {"task line only", "Solve it", "Solve it", {0, 0, 0}},
        {"task line only, ended", "Solve it\r\n", "Solve it", {0, 0, 0}},
        {"empty task line is kept as the task", "\n8\n5\n3", "", {8, 5, 3}},
        {"blanks in task text kept", "  Task \t\n1", "  Task \t", {1, 0, 0}},
        {"Ctrl+Z ends reading", "T\n8\n5\x1A" "garbage\nzzz", "T", {8, 5, 0}},
        {"Ctrl+Z after a line end", "T\n8\n\x1A\n5", "T", {8, 0, 0}},
        {"Ctrl+Z inside the task line", "Ta\x1Ask\n8", "Ta", {0, 0, 0}},
        {"byte-order mark kept", "\xEF\xBB\xBFTask\n8", "\xEF\xBB\xBFTask", {8, 0, 0}},
        {"invalid UTF-8 kept", "\xC3\x28\xFF\xFE\n5", "\xC3\x28\xFF\xFE", {5, 0, 0}},
        {"NUL in task text kept", "a\0b\n5"sv, "a\0b"sv, {5, 0, 0}},
    };
    for (const GoodFile& c : cases) {
        SCOPED_TRACE(c.name);
        const TaskFile task = readTask(c.bytes);
        EXPECT_TRUE(task.ok());
        EXPECT_EQ(task.BadLine, 0u);
        EXPECT_EQ(task.Text, c.text);
        EXPECT_EQ(task.Capacities, c.capacities);
    }
}

// Text as Notepad saves it in «Юникод» (little-endian) or «Юникод big endian», its mark first.
std::string utf16(std::u16string_view text, bool bigEndian)
{
    std::string bytes;
    for (const char16_t unit : u'\uFEFF' + std::u16string(text)) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        // Big-endian writes the high byte first, little-endian the low byte first.
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// "Кружка": «К» is 0x1A 0x04 in little-endian UTF-16, and its 0x1A is no Ctrl+Z.
TEST(TaskFileTest, ReadsUtf16WithAByteOrderMarkAsTheTextItHolds)
{
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const TaskFile task = readTask(utf16(u"Кружка: отмерьте 4 л\r\n8\r\n5\r\n3\r\n", bigEndian));
        EXPECT_TRUE(task.ok()) << litrion::taskFileReason(task);
        // The UTF-16 mark is carried over as a UTF-8 mark at the start of Text, so the result
        // matches a Notepad UTF-8 file.
        EXPECT_EQ(task.Text, "\xEF\xBB\xBF" "Кружка: отмерьте 4 л") << "as from Notepad's UTF-8";
        EXPECT_EQ(task.Capacities, (Capacities{8, 5, 3}));
    }
    // A refused UTF-16 file reports BadLine counted in text lines, not bytes, and BadText decoded
    // to UTF-8.
    const TaskFile bad = readTask(utf16(u"Т\r\nвосемь\r\n", false));
    EXPECT_EQ(bad.BadLine, 2u);
    EXPECT_EQ(bad.BadText, "восемь");
}

TEST(TaskFileTest, RefusesTheWholeFileAtTheFirstBadLine)
{
    // BadLine counts every line of the file, empty ones included, although empty lines are skipped
    // when capacities are read. So "T\n\n\n5\n\nx" fails at 6, and a fourth number fails at its
    // own line.
    const BadFile cases[] = {
        {"trailing blank", "T\n7 \n", 2},
        {"blanks only", "T\n8\n   \n5", 3},
        {"tab only", "T\n\t", 2},
        {"0A", "T\n0A", 2},
        {"decimal out of range", "T\n2147483648", 2},
        {"hexadecimal out of range", "T\n$100000000", 2},
        {"sign without digits", "T\n-", 2},
        {"prefix without digits", "T\n0x", 2},
        {"words", "T\neight", 2},
        {"empty lines count as lines", "T\n\n\n5\n\nx", 6},
        {"bad line after good ones", "T\r\n8\r\n5\r\nC\r\n", 4},
        {"fourth capacity", "T\n1\n2\n3\n4\n", 5},
        {"fourth capacity after empty lines", "T\n1\n\n2\n3\n\n4", 7},
        {"first bad line wins", "T\nx\ny", 2},
        {"byte-order mark before a capacity", "T\n\xEF\xBB\xBF" "5", 2},
        {"NUL after digits", "T\n5\0"sv, 2},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        // The case table holds string_views while readTask also takes std::string; the bytes
        // include any embedded NUL.
        const TaskFile task = readTask(c.bytes);
        EXPECT_FALSE(task.ok());
        EXPECT_EQ(task.BadLine, c.badLine);
        // Nothing read before the bad line may leak out.
        EXPECT_EQ(task.Text, "");
        EXPECT_EQ(task.Capacities, (Capacities{0, 0, 0}));
    }
}

TEST(TaskFileTest, SaysWhyALineDoesNotRead)
{
    struct Reason {
        std::string_view bytes;
        std::string_view reason;
    };
    // Each reason names the line and, where the line has text, quotes it in «». The
    // more-than-three reason carries no quote, and Windows-1251 text is quoted decoded.
    const Reason cases[] = {
        {"T\n8\n7 \n", "строка 3 «7 »: после числа стоят лишние символы"},
        {"T\n0A", "строка 2 «0A»: после числа стоят лишние символы"},
        {"T\n8 л", "строка 2 «8 л»: после числа стоят лишние символы"},
        {"T\n1\n2\n3\n\n4\n", "строка 6: больше трёх вместимостей"},
        {"T\n   ", "строка 2 «   »: в строке одни пробелы"},
        {"T\nпять", "строка 2 «пять»: это не число"},
        {"T\n-", "строка 2 «-»: после «-» нет цифр"},
        {"T\n 0x", "строка 2 « 0x»: после «0x» нет шестнадцатеричных цифр"},
        {"T\n%2", "строка 2 «%2»: после «%» нет двоичных цифр"},
        {"T\n2147483648", "строка 2 «2147483648»: число вне пределов от -2147483648 до 2147483647"},
        {"T\n$100000000", "строка 2 «$100000000»: число не умещается в 32 бита"},
        {"T\n\xEF\xFF\xF2\xFC", "строка 2 «пять»: это не число"},  // Windows-1251, shown decoded
    };
    for (const Reason& c : cases)
        EXPECT_EQ(litrion::taskFileReason(readTask(c.bytes)), c.reason);
    // A file that reads gives an empty reason.
    EXPECT_EQ(litrion::taskFileReason(readTask("T\n8\n5")), "");
}

TEST(TaskFileTest, ApplySetsCapacitiesAndEmptiesEveryVessel)
{
    // Water is put in B so that the test also shows applyTask emptying every vessel.
    litrion::TBuckets buckets = litrion::DefaultPuzzle();
    buckets[1].Water = 4;

    // Only two capacities are given, so C is expected to get capacity 0.
    EXPECT_TRUE(litrion::applyTask(readTask("T\n9\n4"), buckets));

    EXPECT_EQ(buckets[0], (litrion::TBucket{0, 9, "A"}));
    EXPECT_EQ(buckets[1], (litrion::TBucket{0, 4, "B"}));
    EXPECT_EQ(buckets[2], (litrion::TBucket{0, 0, "C"}));
}

TEST(TaskFileTest, ApplyOfAFailedReadChangesNothing)
{
    litrion::TBuckets buckets = litrion::DefaultPuzzle();
    buckets[1].Water = 4;
    const litrion::TBuckets before = buckets;

    // The failed read must leave every vessel as it was, water included.
    EXPECT_FALSE(litrion::applyTask(readTask("T\n9\nbad"), buckets));

    EXPECT_EQ(buckets, before);
}

} // namespace

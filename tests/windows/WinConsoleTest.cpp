// Text for a console that reads a pipe or a file in its own code page, run under Wine by
// `make test-windows`.
#include <gtest/gtest.h>

#include "WindowsApi.h"

#include <fcntl.h>
#include <io.h>

#include <string>
#include <vector>

#include "WinConsole.h"
#include "WinFiles.h"

using namespace litrion::win;

namespace {

constexpr unsigned Oem866 = 866;

std::string bytes(std::initializer_list<unsigned char> list)
{
    return {list.begin(), list.end()};
}

// The bytes a pipe carried, read after its writing end is closed.
class Pipe {
public:
    Pipe() { EXPECT_EQ(_pipe(ends_, 1 << 16, _O_BINARY), 0); }
    ~Pipe()
    {
        closeWriter();
        _close(ends_[0]);
    }
    int writer() const { return ends_[1]; }
    std::string readAll()
    {
        closeWriter();
        std::string all;
        char buffer[4096];
        for (int got; (got = _read(ends_[0], buffer, sizeof buffer)) > 0;)
            all.append(buffer, static_cast<std::size_t>(got));
        return all;
    }

private:
    void closeWriter()
    {
        if (ends_[1] >= 0)
            _close(ends_[1]);
        ends_[1] = -1;
    }
    int ends_[2] = {-1, -1};
};

} // namespace

TEST(ConsoleCodePage, TextInTheConsolesPageWithPlainFormsForWhatItLacks)
{
    struct Case {
        const wchar_t* text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        // Cyrillic, ё and № are in code page 866; the quotes, dash and ellipsis are not.
        {L"Решено: «A» — 3 хода… ёЁ №",
         bytes({0x90, 0xA5, 0xE8, 0xA5, 0xAD, 0xAE, 0x3A, 0x20, 0x22, 0x41, 0x22, 0x20, 0x2D, 0x20, 0x33, 0x20,
                0xE5, 0xAE, 0xA4, 0xA0, 0x2E, 0x2E, 0x2E, 0x20, 0xF1, 0xF0, 0x20, 0xFC})},
        {L"“a” ‘b’ – c", "\"a\" 'b' - c"},
        // No near form: a question mark, one for a character outside the first plane too.
        {L"x\u4E2Dy\U0001F600z", "x?y?z"},
        {L"", ""},
        {L"A->B\n", "A->B\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inCodePage(c.text, Oem866), c.expected) << utf8Text(c.text);
}

TEST(ConsoleCodePage, Utf8PageKeepsTheTextAsItIs)
{
    EXPECT_EQ(inCodePage(L"«Цель» — 4…", CP_UTF8), "«Цель» — 4…");
}

// The tool writes its answer in pieces that may cut a character in two.
TEST(ConsoleCodePage, CharacterCutBetweenWritesArrivesWhole)
{
    Pipe pipe;
    std::string carry;
    const std::string text = "Ход «A→B»";  // → has no plain form: "?"
    for (std::size_t cut = 0; cut < text.size(); ++cut) {
        ASSERT_EQ(writeInCodePage(pipe.writer(), std::string_view(text).substr(0, cut), carry, Oem866), 0);
        ASSERT_EQ(writeInCodePage(pipe.writer(), std::string_view(text).substr(cut), carry, Oem866), 0);
        ASSERT_TRUE(carry.empty()) << cut;
    }
    const std::string once = bytes({0x95, 0xAE, 0xA4, 0x20, 0x22, 0x41, 0x3F, 0x42, 0x22});
    std::string expected;
    for (std::size_t cut = 0; cut < text.size(); ++cut)
        expected += once;
    EXPECT_EQ(pipe.readAll(), expected);
}

TEST(ConsoleCodePage, ClosedPipeIsAFailure)
{
    int ends[2];
    ASSERT_EQ(_pipe(ends, 4096, _O_BINARY), 0);
    _close(ends[0]);
    std::string carry;
    EXPECT_NE(writeInCodePage(ends[1], "текст\n", carry, Oem866), 0);
    _close(ends[1]);
}

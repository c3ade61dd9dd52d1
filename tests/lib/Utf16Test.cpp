#include <gtest/gtest.h>

#include <string>

#include "Utf16.h"

namespace litrion {
namespace {

// Names go to Windows and the version resource in UTF-16: a malformed byte must turn
// into what the rest of the program shows for it, one U+FFFD a byte.
TEST(Utf16, ReadsUtf8ByTheProgramsOneRule)
{
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"Cyrillic", "Вода", u"Вода"},
        {"beyond the basic plane", "\xF0\x9F\x92\xA7", u"\U0001F4A7"},
        {"overlong NUL", "\xC0\x80", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut short", "A\xD0", u"A\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.what;
}

TEST(Utf16, WritesUtf8AndReplacesALoneSurrogate)
{
    EXPECT_EQ(Utf16ToUtf8(u"Вода \U0001F4A7"), "Вода \xF0\x9F\x92\xA7");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'A', char16_t(0xD800), u'B'}), "A\xEF\xBF\xBD" "B");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDC00)}), "\xEF\xBF\xBD");
}

} // namespace
} // namespace litrion

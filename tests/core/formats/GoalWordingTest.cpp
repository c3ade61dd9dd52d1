/*
 * Tests goalFromTaskText and readTaskGoal, which pull a measuring goal out of a task's Russian
 * wording; results are compared through goalNotation's short text form. Per the cases, a plain
 * amount gives "N" and an amount tied to one vessel gives "X=N". Amounts for several vessels give
 * a full "a/b/c" state, with vessels the wording leaves unnamed taken as empty, and "-" means no
 * goal. Number words, Cyrillic look-alike vessel letters, Windows-1251 text and a leading
 * byte-order mark are all handled. readTaskGoal also reports, apart from the goal, an amount that
 * asks for nothing to measure, such as zero or a negative.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "GoalNotation.h"
#include "GoalWording.h"

using litrion::goalFromTaskText;

namespace {

struct Phrasing {
    std::string_view text;
    // Expectations are compared as goalNotation text rather than as goal objects, so a case reads
    // as the short notation.
    std::string_view goal;  // as goalNotation writes it
};

TEST(GoalWordingTest, ReadsTheGoalFromTheWording)
{
    // In these cases vessel sizes such as "12, 7 и 5 л" are not taken as the goal, whether they
    // come before or after the amount asked for. A range like "2-3 л" is passed over in favour of
    // the plain amount.
    const Phrasing cases[] = {
        {"Отмерьте 6 л", "6"},
        {"Как получить 4 литра воды?", "4"},
        {"налейте 2 л в сосуд C", "C=2"},
        {"Сделайте так, чтобы в сосудах A и B было по 4 л, а C был пуст.", "4/4/0"},
        {"Имеются сосуды 12, 7 и 5 л. Отмерьте 6 л", "6"},
        {"Отмерьте 6 л, имея сосуды 12, 7 и 5 л.", "6"},
        {"Имея бидоны на 8 и 5 литров, получите 3 литра.", "3"},
        {"Как с помощью сосудов 5 л и 3 л отмерить ровно 4 л?", "4"},
        {"Отмерьте с помощью сосудов вместимостью 9 и 4 литра ровно шесть литров.", "6"},
        {"Отмерьте четыре литра.", "4"},
        {"Нужно набрать ровно литр воды.", "1"},
        {"Наберите десять литров.", "10"},
        {"Отлейте 1 л.", "1"},
        {"Налейте в сосуд В ровно три литра.", "B=3"},  // Cyrillic В
        {"В сосуде C должно оказаться 2 литра.", "C=2"},  // the first В is the preposition
        {"Получите 5 литров в сосуде B с помощью сосудов A и C.", "B=5"},
        {"Отмерьте 4 л с помощью сосудов A, B и C.", "4"},
        {"Требуется, чтобы в A оказалось 4 л, в B — 3 л, а C остался пустым.", "4/3/0"},
        {"Налейте 4 л в А и 3 л в С.", "4/0/3"},  // Cyrillic letters; B is not named, so empty
        {"Налейте по 6 л в сосуды A и B, а сосуд C оставьте пустым.", "6/6/0"},
        {"чтобы в A, B и C было по 2 л", "2/2/2"},
        {"Сосуды: 8, 5 и 3 л. Отмерьте 4л.", "4"},
        {"Отмерьте 4 л, а не 2-3 л.", "4"},
    };
    // The wording is streamed after the failed check so a mismatch names its case.
    for (const Phrasing& c : cases)
        EXPECT_EQ(goalNotation(goalFromTaskText(c.text)), c.goal) << c.text;
}

TEST(GoalWordingTest, GivesNoGoalWhenTheWordingAsksForNone)
{
    // Wording with no amount, only vessel sizes, a fraction, zero, a negative written with either
    // minus sign, an amount too large for a 32-bit integer, or only an instruction all give no
    // goal.
    const std::string_view cases[] = {
        "",
        "Задача про сосуды",
        "Имеются пустые сосуды 8, 5 и 3 л, кран и раковина.",
        "В ведре 10 л воды.",
        "Отмерьте воду.",
        "Отмерьте с помощью сосудов 5 и 3 л.",
        "Отмерьте 1,5 л.",
        // Nothing to measure out, as --target 0 and --target -4 are refused.
        "Отмерьте 0 л",
        "Отмерьте 0 л в сосуде A",
        "Отмерьте -4 л",
        "Отмерьте −4 л.",
        "чтобы в A было -4 л, а в B 4 л",
        "Отмерьте 99999999999 л.",
        "Найдите кратчайшее решение.",
        "А теперь подумайте.",
    };
    for (std::string_view text : cases)
        EXPECT_EQ(goalNotation(goalFromTaskText(text)), "-") << text;
}

// The encoded task line is expected to read exactly as its UTF-8 wording would, with the Latin
// vessel letter giving "A=4".
TEST(GoalWordingTest, ReadsAWindows1251TaskLine)
{
    // "Налейте 4 л в сосуд A." as an older Windows editor saves it.
    EXPECT_EQ(goalNotation(goalFromTaskText("\xCD\xE0\xEB\xE5\xE9\xF2\xE5 4 \xEB \xE2 \xF1\xEE\xF1\xF3\xE4 A.")), "A=4");
}

TEST(GoalWordingTest, ReadsTheGoalPastAByteOrderMarkOrAStrayByte)
{
    // Each variant must give the same goal as its clean UTF-8 text would, so the mark and the
    // stray byte do not block the reading.
    const std::string_view cases[] = {
        "\xEF\xBB\xBFОтмерьте 4 л.",                              // Notepad's UTF-8
        "\xEF\xBB\xBF\xCE\xF2\xEC\xE5\xF0\xFC\xF2\xE5 4 \xEB.",  // a mark before Windows-1251
        "Отмерьте 4 литра\xFF",                                   // one stray byte
    };
    for (std::string_view text : cases)
        EXPECT_EQ(goalNotation(goalFromTaskText(text)), "4") << text;
}

TEST(GoalWordingTest, TellsAWordingThatAsksForNothingToMeasure)
{
    // nothingToMeasure holds the refused amount in goal notation, and "-" when the wording asked
    // for no amount at all.
    EXPECT_EQ(goalNotation(litrion::readTaskGoal("Отмерьте 0 л").nothingToMeasure), "0");
    EXPECT_EQ(goalNotation(litrion::readTaskGoal("Отмерьте -4 л").nothingToMeasure), "-4");
    EXPECT_EQ(goalNotation(litrion::readTaskGoal("Задача про сосуды").nothingToMeasure), "-");
    // A later sentence that asks for water still gives the goal.
    const litrion::TaskGoalReading both = litrion::readTaskGoal("Отмерьте 0 л. Нет, отмерьте 4 л.");
    // The second sentence's 4 litres becomes the goal even though the first sentence asked for 0.
    EXPECT_EQ(goalNotation(both.goal), "4");
}

} // namespace

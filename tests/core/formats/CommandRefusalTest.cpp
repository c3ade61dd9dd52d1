#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "CommandRefusal.h"
#include "Operation.h"

namespace {

struct Line {
    std::string_view text;
    std::string_view said;
};

TEST(CommandRefusalTest, NamesCyrillicVesselLetters)
{
    const Line cases[] = {
        {"Наполни А", "не команда: буква «А» набрана кириллицей, нужна латинская A"},
        {"Вылей С", "не команда: буква «С» набрана кириллицей, нужна латинская C"},  // the В of Вылей stays
        {"А->В", "не команда: буквы «А» и «В» набраны кириллицей, нужны латинские A и B"},
        {"A->С", "не команда: буква «С» набрана кириллицей, нужна латинская C"},
        {"Наполни A", "не команда"},   // a command; said only of lines that are not
        {"Наполни Б", "не команда"},
        {"Наполни  А", "не команда"},  // two spaces: not a command whatever the letters
        {"Налей А", "не команда"},
        {"", "не команда"},
    };
    for (const Line& c : cases)
        EXPECT_EQ(litrion::notACommandText(c.text), c.said) << c.text;
    // The look-alike is still not a command.
    EXPECT_FALSE(litrion::operationFromText("Наполни А"));
    EXPECT_TRUE(litrion::hasCyrillicVesselLetters("С->А"));
    EXPECT_FALSE(litrion::hasCyrillicVesselLetters("C->A"));
}

// What a pupil typed for a command, and the command it plainly was.
TEST(CommandRefusalTest, SaysWhichCommandALineMeant)
{
    using litrion::Operation;
    struct Meant {
        std::string_view line;
        std::optional<Operation> meant;
    };
    const Meant cases[] = {
        {"B -> C", Operation::BtoC},
        {"b->c", Operation::BtoC},
        {" A->B ", Operation::AtoB},
        {"B→C", Operation::BtoC},
        {"C=>A", Operation::CtoA},
        {"A —> C", Operation::AtoC},
        {"c-->b", Operation::CtoB},
        {"А->В", Operation::AtoB},  // Cyrillic letters
        {"Наполнить A", Operation::FillA},
        {"наполни b", Operation::FillB},
        {"Налей C", Operation::FillC},
        {"ВЫЛЕЙ A", Operation::EmptyA},
        {"Вылить  В", Operation::EmptyB},
        {"Вылей\tc", Operation::EmptyC},
        // Nothing plainly meant: a vessel poured into itself, no vessel, two moves, a name.
        {"B->B", std::nullopt},
        {"A->D", std::nullopt},
        {"Наполни", std::nullopt},
        {"Наполни AB", std::nullopt},
        {"A->B->C", std::nullopt},
        {"Иванов Петя", std::nullopt},
        {"", std::nullopt},
        {"->", std::nullopt},
        {"\xFF->\xFE", std::nullopt},
    };
    for (const Meant& c : cases)
        EXPECT_EQ(litrion::meantCommand(c.line), c.meant) << c.line;
}

} // namespace

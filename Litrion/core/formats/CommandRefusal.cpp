#include "CommandRefusal.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "Operation.h"

namespace litrion {

namespace {

// The vessel letters of `command` that `line` types in Cyrillic, when the line is
// that command but for them; nothing when it is not.
std::optional<std::vector<VesselLetter>> cyrillicLettersFor(std::string_view command, std::string_view line)
{
    std::vector<VesselLetter> typed;
    std::size_t pos = 0;
    for (char c : command) {
        const VesselLetter* alike = nullptr;
        for (const VesselLetter& letter : VesselLetters)
            if (letter.latin == c)
                alike = &letter;
        if (alike && line.substr(pos).starts_with(alike->cyrillicUtf8)) {
            typed.push_back(*alike);
            pos += alike->cyrillicUtf8.size();
        } else if (pos < line.size() && line[pos] == c) {
            ++pos;
        } else {
            return std::nullopt;
        }
    }
    if (pos != line.size())
        return std::nullopt;
    return typed;
}

std::vector<VesselLetter> cyrillicLetters(std::string_view line)
{
    // Cyrillic letters are never ASCII: most lines are told apart without trying each command.
    if (std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return {};
    for (Operation op : AllOperations)
        if (auto typed = cyrillicLettersFor(commandText(op), line); typed && !typed->empty())
            return *typed;
    return {};
}

} // namespace

std::string refusedMoveText()
{
    return std::string(RefusalText) + " — " + std::string(NoVesselCReason);
}

bool hasCyrillicVesselLetters(std::string_view line)
{
    return !cyrillicLetters(line).empty();
}

std::string notACommandText(std::string_view line)
{
    const std::vector<VesselLetter> typed = cyrillicLetters(line);
    if (typed.empty())
        return "не команда";
    if (typed.size() == 1)
        return "не команда: буква «" + std::string(typed[0].cyrillicUtf8) + "» набрана кириллицей, нужна латинская "
            + typed[0].latin;
    return "не команда: буквы «" + std::string(typed[0].cyrillicUtf8) + "» и «" + std::string(typed[1].cyrillicUtf8)
        + "» набраны кириллицей, нужны латинские " + typed[0].latin + " и " + typed[1].latin;
}

} // namespace litrion

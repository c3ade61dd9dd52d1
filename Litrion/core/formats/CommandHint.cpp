/*
 * Builds the texts for refused moves and for lines that are not commands. It spots lines that
 * would be a command but for the vessel letters A, B or C typed as their Cyrillic look-alikes.
 * cyrillicLettersFor matches one command against one line, and cyrillicLetters tries every
 * operation in turn and keeps the first match that used a Cyrillic letter.
 */
#include "CommandHint.h"

#include <array>
#include <optional>
#include <vector>

#include "Operation.h"

namespace litrion {

namespace {

struct LookAlike {
    char latin;
    std::string_view cyrillic;  // UTF-8
};

constexpr std::array<LookAlike, 3> LookAlikes = {{{'A', "А"}, {'B', "В"}, {'C', "С"}}};

// The vessel letters of `command` that `line` types in Cyrillic, when the line is
// that command but for them; nothing when it is not.
std::optional<std::vector<LookAlike>> cyrillicLettersFor(std::string_view command, std::string_view line)
{
    std::vector<LookAlike> typed;
    std::size_t pos = 0;
    for (char c : command) {
        const LookAlike* alike = nullptr;
        for (const LookAlike& letter : LookAlikes)
            if (letter.latin == c)
                alike = &letter;
        // For a vessel letter the Cyrillic form, two UTF-8 bytes, is tried before the Latin one;
        // any other character must match exactly. For a command text "AC", the line "АC" with a
        // Cyrillic А matches and records one look-alike, {'A', "А"}.
        if (alike && line.substr(pos).starts_with(alike->cyrillic)) {
            typed.push_back(*alike);
            pos += alike->cyrillic.size();
        } else if (pos < line.size() && line[pos] == c) {
            ++pos;
        } else {
            return std::nullopt;
        }
    }
    // Characters left over mean the line is longer than the command.
    if (pos != line.size())
        return std::nullopt;
    return typed;
}

std::vector<LookAlike> cyrillicLetters(std::string_view line)
{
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
    const std::vector<LookAlike> typed = cyrillicLetters(line);
    if (typed.empty())
        return "не команда";
    if (typed.size() == 1)
        return "не команда: буква «" + std::string(typed[0].cyrillic) + "» набрана кириллицей, нужна латинская "
            + typed[0].latin;
    // With more than two Cyrillic letters, only the first two are named.
    return "не команда: буквы «" + std::string(typed[0].cyrillic) + "» и «" + std::string(typed[1].cyrillic)
        + "» набраны кириллицей, нужны латинские " + typed[0].latin + " и " + typed[1].latin;
}

} // namespace litrion

/*
 * Produces the messages for lines that are not commands and for moves the buttons refuse. A strict
 * reading matches a line against each command's text while letting vessel letters be typed as
 * Cyrillic look-alikes. A loose reading drops blanks and case and unifies arrows to find the pour,
 * fill or empty a line meant. meantCommandNote uses the loose reading only when the strict one
 * found no Cyrillic letters, so a line gets one note or the other.
 */
#include "CommandRefusal.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "Operation.h"
#include "TextEncoding.h"

namespace litrion {

namespace {

// The vessel letters of `command` that `line` types in Cyrillic, when the line is
// that command but for them; nothing when it is not.
std::optional<std::vector<VesselLetter>> cyrillicLettersFor(std::string_view command, std::string_view line)
{
    std::vector<VesselLetter> typed;
    std::size_t pos = 0;
    // Each command character is matched either by its vessel letter's Cyrillic form, tried first,
    // or by itself. The Cyrillic form takes several UTF-8 bytes, so pos moves by its size.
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
    // Text left over means the line is something other than this command. An all-Latin match
    // returns an empty list, not nullopt.
    if (pos != line.size())
        return std::nullopt;
    return typed;
}

std::vector<VesselLetter> cyrillicLetters(std::string_view line)
{
    // Cyrillic letters are never ASCII: most lines are told apart without trying each command.
    if (std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return {};
    // The first command matched with at least one Cyrillic letter decides.
    for (Operation op : AllOperations)
        if (auto typed = cyrillicLettersFor(commandText(op), line); typed && !typed->empty())
            return *typed;
    return {};
}

// Lower case for the Latin and Cyrillic letters a command can hold.
char32_t lowered(char32_t c)
{
    // Both alphabets keep lower case 0x20 above upper: U+0410 becomes U+0430. U+0401 lies outside
    // that block and is mapped on its own.
    if ((c >= U'A' && c <= U'Z') || (c >= U'\u0410' && c <= U'\u042F'))
        return c + 0x20;
    return c == U'\u0401' ? U'\u0451' : c;
}

bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\r';
}

// The line as a pupil meant it to be read: no blanks, lower case, every kind of arrow "->".
std::u32string normalized(std::string_view line)
{
    std::u32string out;
    for (char32_t c : codePoints(readableText(line))) {
        if (isBlank(c))
            continue;
        c = lowered(c);
        // Arrow characters become two characters, so "B ⇒ C" reads "b->c".
        if (c == U'\u2192' || c == U'\u21D2' || c == U'\u27F6' || c == U'\u279D') {
            out += U"->";
            continue;
        }
        // "=>", "—>", "–>", "-->" are the same arrow typed otherwise.
        if (c == U'>' && !out.empty()
            && (out.back() == U'=' || out.back() == U'\u2014' || out.back() == U'\u2013' || out.back() == U'\u2212'))
            out.back() = U'-';
        // A '>' after '=', a dash or a minus sign turns that mark into '-', and repeated hyphens
        // keep one, so "B --> C" and "B => C" both read "b->c".
        if (c == U'-' && !out.empty() && out.back() == U'-')
            continue;
        out += c;
    }
    return out;
}

std::optional<int> vesselOf(char32_t c)
{
    return vesselOfLetter(c, CyrillicLetters::AnyCase);
}

std::optional<Operation> moveOf(MoveKind kind, int source, int target)
{
    for (const MoveInfo& move : MoveTable) {
        if (move.kind() != kind)
            continue;
        // Pours match both ends; fills and empties match one vessel, against source only.
        if (kind == MoveKind::Pour ? move.source == source && move.target == target : move.vessel() == source)
            return move.op;
    }
    return std::nullopt;
}

} // namespace

std::optional<Operation> meantCommand(std::string_view line)
{
    const std::u32string text = normalized(line);
    // Blanks are gone, so a pour is exactly four code points; "A->A" or an unknown letter gives
    // nothing.
    if (text.size() == 4 && text.substr(1, 2) == U"->") {
        const std::optional<int> from = vesselOf(text[0]);
        const std::optional<int> to = vesselOf(text[3]);
        if (from && to && *from != *to)
            return moveOf(MoveKind::Pour, *from, *to);
        return std::nullopt;
    }
    // The verbs a pupil writes for filling and emptying, in the forms pupils use.
    struct Verb {
        std::u32string_view word;
        MoveKind kind;
    };
    static constexpr Verb Verbs[] = {
        {U"наполни", MoveKind::Fill}, {U"наполнить", MoveKind::Fill}, {U"налей", MoveKind::Fill},
        {U"налить", MoveKind::Fill}, {U"заполни", MoveKind::Fill}, {U"заполнить", MoveKind::Fill},
        {U"набери", MoveKind::Fill}, {U"набрать", MoveKind::Fill}, {U"вылей", MoveKind::Empty},
        {U"вылить", MoveKind::Empty}, {U"опорожни", MoveKind::Empty}, {U"опорожнить", MoveKind::Empty},
        {U"слей", MoveKind::Empty}, {U"слить", MoveKind::Empty},
    };
    // A verb must be followed by exactly one character, the vessel: "Наполнить A" normalizes to
    // "наполнитьa".
    for (const Verb& verb : Verbs)
        if (text.size() == verb.word.size() + 1 && text.starts_with(verb.word))
            if (const std::optional<int> vessel = vesselOf(text.back()))
                return moveOf(verb.kind, *vessel, *vessel);
    return std::nullopt;
}

std::string_view refusalReason(const TBuckets& buckets, Operation op, const WaterRules& rules)
{
    // A vessel C missing from the task is checked before the task's own rules.
    if (isRefused(buckets, op))
        return NoVesselCReason;
    return rules.reasonAgainst(op);
}

std::string refusedMoveText(std::string_view reason)
{
    return std::string(RefusalText) + " — " + std::string(reason);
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
    // Only the first two letters found are named.
    if (typed.size() == 1)
        return "не команда: буква «" + std::string(typed[0].cyrillicUtf8) + "» набрана кириллицей, нужна латинская "
            + typed[0].latin;
    return "не команда: буквы «" + std::string(typed[0].cyrillicUtf8) + "» и «" + std::string(typed[1].cyrillicUtf8)
        + "» набраны кириллицей, нужны латинские " + typed[0].latin + " и " + typed[1].latin;
}

std::string meantCommandNote(std::string_view line)
{
    // Lines with Cyrillic letters are already explained by notACommandText.
    if (hasCyrillicVesselLetters(line))
        return {};
    const std::optional<Operation> meant = meantCommand(line);
    return meant ? "похоже на команду «" + std::string(commandText(*meant)) + "»" : std::string();
}

std::string afterGoalNote(int lineNumber, std::string_view line)
{
    const std::string meant = meantCommandNote(line);
    return "строка " + std::to_string(lineNumber) + " после цели — не команда" + (meant.empty() ? std::string() : ", " + meant);
}

} // namespace litrion

/*
 * Reads the tab-separated task index. Each line after the header splits into file name, goal and
 * move count. The goal text becomes a SolverGoal in one of three notations. Lines that fail any
 * check are dropped silently. Goal amounts and move counts share one strict decimal reader.
 */
#include "TaskIndex.h"

#include <algorithm>

#include "Amounts.h"

namespace litrion {

namespace {

// A count of litres or moves: plain decimal digits, as the index is written by hand
// and read by the trainer only.
std::optional<std::int32_t> readCount(std::string_view text)
{
    // At most nine digits keeps any value below 10^9, under INT32_MAX, so the loop below cannot
    // overflow. A sign, a space or a tenth digit rejects the count.
    constexpr std::size_t MostDigits = 9;  // fits 32 bits
    if (text.empty() || text.size() > MostDigits || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int32_t value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

std::vector<std::string_view> split(std::string_view text, char at)
{
    std::vector<std::string_view> parts;
    // Every separator closes a part, so "a//b" gives three parts with an empty middle, and empty
    // text gives one empty part.
    for (std::size_t end = text.find(at); end != std::string_view::npos; end = text.find(at)) {
        parts.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    parts.push_back(text);
    return parts;
}

} // namespace

std::optional<SolverGoal> readGoalNotation(std::string_view text)
{
    // The one-vessel form needs a letter from A to C, an equals sign and at least one more
    // character. "A=" alone falls through and then fails as a plain count.
    if (text.size() > 2 && text[1] == '=' && text[0] >= 'A' && text[0] <= 'C') {
        const std::optional<std::int32_t> amount = readCount(text.substr(2));
        return amount ? std::optional(SolverGoal::inVessel(text[0] - 'A', *amount)) : std::nullopt;
    }
    const std::vector<std::string_view> parts = split(text, '/');
    if (parts.size() == 1) {
        const std::optional<std::int32_t> amount = readCount(text);
        return amount ? std::optional(SolverGoal::anyVessel(*amount)) : std::nullopt;
    }
    Amounts state{};
    // The slash form needs exactly one count per element of Amounts, so a form with too few or too
    // many parts is rejected.
    if (parts.size() != state.size())
        return std::nullopt;
    for (std::size_t i = 0; i < state.size(); ++i) {
        const std::optional<std::int32_t> amount = readCount(parts[i]);
        if (!amount)
            return std::nullopt;
        state[i] = *amount;
    }
    return SolverGoal::exactState(state);
}

std::vector<TaskIndexEntry> readTaskIndex(std::string_view bytes)
{
    std::vector<TaskIndexEntry> entries;
    std::vector<std::string_view> lines = split(bytes, '\n');
    // Entry 0 is taken as the header whatever it holds. A trailing newline leaves an empty last
    // line, which the field-count check drops.
    for (std::size_t i = 1; i < lines.size(); ++i) {  // after the header
        std::string_view line = lines[i];
        // Strips a carriage return so an index saved with CRLF line ends still reads.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::vector<std::string_view> fields = split(line, '\t');
        if (fields.size() != 3 || fields[0].empty())
            continue;
        const std::optional<SolverGoal> goal = readGoalNotation(fields[1]);
        const std::optional<std::int32_t> moves = readCount(fields[2]);
        if (goal && moves)
            entries.push_back({std::string(fields[0]), *goal, *moves});
    }
    return entries;
}

} // namespace litrion

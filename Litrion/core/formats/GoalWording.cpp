#include "GoalWording.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "TaskWords.h"
#include "TextEncoding.h"

namespace litrion {

namespace {

using Words = std::vector<TaskWord>;

// Words that ask for an amount: what follows them is the goal.
constexpr std::array<std::u32string_view, 22> AskingStems = {
    U"отмер", U"налей", U"налить", U"налив", U"наль", U"получ", U"набер", U"набра", U"набир",
    U"отлей", U"отлить", U"отлив", U"остав", U"чтоб", U"нужн", U"надо", U"требует", U"необходим",
    U"приготов", U"измер", U"принес", U"должн",
};

// Words after which numbers are sizes of vessels, not amounts of water.
constexpr std::array<std::u32string_view, 3> MeasureStems = {U"вместим", U"емкост", U"объем"};
constexpr std::array<std::u32string_view, 14> ContainerStems = {
    U"сосуд", U"бидон", U"ведр", U"ведер", U"банк", U"кувшин", U"бочк", U"бочон",
    U"канистр", U"кастрюл", U"бутыл", U"кружк", U"стакан", U"посуд",
};
constexpr std::array<std::u32string_view, 6> UnitWords = {U"л", U"литр", U"литра", U"литру", U"литров", U"литрах"};
constexpr std::array<std::u32string_view, 7> ListWords = {U"и", U"в", U"на", U"по", U"из", U"от", U"до"};
constexpr std::array<std::u32string_view, 6> Conjunctions = {U"а", U"и", U"но", U"чтобы", U"чтоб", U"причем"};

template <std::size_t N>
bool isOneOf(const TaskWord& word, const std::array<std::u32string_view, N>& list)
{
    return std::any_of(list.begin(), list.end(), [&](std::u32string_view w) { return word.is(w); });
}

template <std::size_t N>
bool startsWithOneOf(const TaskWord& word, const std::array<std::u32string_view, N>& stems)
{
    return std::any_of(stems.begin(), stems.end(), [&](std::u32string_view s) { return word.startsWith(s); });
}

bool isContainer(const TaskWord& word)
{
    return startsWithOneOf(word, MeasureStems) || startsWithOneOf(word, ContainerStems);
}

bool isPlace(const TaskWord& word)
{
    return word.is(U"в") || word.is(U"во") || word.is(U"у");
}

// "пустой", "пуст", "пустым"; not "пусть".
bool saysEmpty(const TaskWord& word)
{
    return word.startsWith(U"пуст") && !word.is(U"пусть");
}

class GoalReader {
public:
    explicit GoalReader(Words words)
        : words_(std::move(words)), capacity_(words_.size(), false)
    {
        markCapacities();
    }

    TaskGoalReading read()
    {
        TaskGoalReading reading;
        for (std::size_t i = 0; i < words_.size(); ++i)
            if (startsWithOneOf(words_[i], AskingStems))
                if (std::optional<SolverGoal> goal = readSentenceFrom(i)) {
                    if (measurable(*goal)) {
                        reading.goal = goal;
                        return reading;
                    }
                    if (!reading.nothingToMeasure)
                        reading.nothingToMeasure = goal;
                }
        return reading;
    }

private:
    struct Item {
        bool amount;
        std::int32_t value = 0;
        unsigned vessels = 0;  // bit per vessel, for a group of letters
    };

    struct Reading {
        std::array<std::optional<std::int32_t>, 3> amounts;
        std::array<bool, 3> empty{};
        std::optional<std::int32_t> free;
        std::optional<std::int32_t> beforeAsking;
    };

    std::size_t size() const { return words_.size(); }
    const TaskWord& at(std::size_t i) const { return words_[i]; }

    // "сосуды 12, 7 и 5 л": every number of the list that follows a vessel word.
    // "в сосуд 4 л" names where the water goes, so a container word after "в" starts no list.
    void markCapacities()
    {
        for (std::size_t i = 0; i < size(); ++i) {
            const bool measure = startsWithOneOf(at(i), MeasureStems);
            if (!isContainer(at(i)) || (!measure && i > 0 && isPlace(at(i - 1))))
                continue;
            for (std::size_t j = i + 1; j < size() && continuesList(at(j)); ++j)
                capacity_[j] = true;
        }
    }

    static bool continuesList(const TaskWord& word)
    {
        return word.kind == TaskWord::Number || isOneOf(word, UnitWords) || isOneOf(word, ListWords)
            || isContainer(word) || word.isMark(U',') || word.isMark(U':') || word.isMark(U'-')
            || word.isMark(U'—') || word.isMark(U'–') || word.isMark(U'(') || word.isMark(U')');
    }

    bool fractionAt(std::size_t i) const
    {
        const auto joins = [this](std::size_t n) {
            return n + 2 < size() && at(n).kind == TaskWord::Number && (at(n + 1).isMark(U',') || at(n + 1).isMark(U'.'))
                && at(n + 1).glued && at(n + 2).kind == TaskWord::Number && at(n + 2).glued;
        };
        return joins(i) || (i >= 2 && joins(i - 2));
    }

    // The amount of water named at `i` ("4 л", "четыре литра", "литр") and the words it takes.
    std::optional<std::pair<std::int32_t, std::size_t>> amountAt(std::size_t i) const
    {
        if (capacity_[i])
            return std::nullopt;
        const TaskWord& word = at(i);
        if (word.kind == TaskWord::Number && word.value >= 0 && i + 1 < size() && isOneOf(at(i + 1), UnitWords)
            && !fractionAt(i))
            return std::pair{negativeAt(i) ? -word.value : word.value, std::size_t{2}};
        if (word.is(U"литр") && (i == 0 || at(i - 1).kind != TaskWord::Number))
            return std::pair{std::int32_t{1}, std::size_t{1}};
        return std::nullopt;
    }

    // "-4 л": a minus glued to the number, not the dash of a range such as "2-4".
    bool negativeAt(std::size_t i) const
    {
        if (i == 0 || !at(i).glued || !(at(i - 1).isMark(U'-') || at(i - 1).isMark(U'−')))
            return false;
        return !(i >= 2 && at(i - 1).glued && at(i - 2).kind == TaskWord::Number);
    }

    // A comma inside "A, B и C" joins letters; elsewhere it ends a clause.
    bool endsClauseAt(std::size_t i) const
    {
        if (!at(i).endsClause())
            return false;
        const bool betweenLetters = at(i).isMark(U',') && i > 0 && i + 1 < size()
            && at(i - 1).kind == TaskWord::Vessel && at(i + 1).kind == TaskWord::Vessel;
        return !betweenLetters;
    }

    // Letters count when they say where the water is: after "в" ("в сосуды A и B") or
    // opening their clause ("а C оставьте пустым"); not in "с помощью сосудов A и B".
    bool lettersNamePlace(std::size_t clauseStart, std::size_t first) const
    {
        std::size_t k = first;
        while (k > clauseStart && isContainer(at(k - 1)))
            --k;
        if (k > clauseStart && isPlace(at(k - 1)))
            return true;
        for (std::size_t j = clauseStart; j < k; ++j)
            if (!isOneOf(at(j), Conjunctions))
                return false;
        return true;
    }

    // Reads one clause [from, to); amounts before `askedAt` only stand in when nothing else is found.
    void readClause(std::size_t from, std::size_t to, std::size_t askedAt, Reading& reading) const
    {
        std::vector<Item> items;
        const bool empty = std::any_of(words_.begin() + static_cast<std::ptrdiff_t>(from),
            words_.begin() + static_cast<std::ptrdiff_t>(to), saysEmpty);
        for (std::size_t i = from; i < to;) {
            if (const auto amount = amountAt(i)) {
                if (i >= askedAt)
                    items.push_back({true, amount->first, 0});
                else
                    reading.beforeAsking = amount->first;
                i += amount->second;
            } else if (at(i).kind == TaskWord::Vessel) {
                const std::size_t first = i;
                unsigned letters = 0;
                for (;;) {
                    letters |= 1u << at(i).vessel;
                    ++i;
                    if (i + 1 < to && (at(i).is(U"и") || at(i).isMark(U',')) && at(i + 1).kind == TaskWord::Vessel)
                        ++i;
                    else if (i >= to || at(i).kind != TaskWord::Vessel)
                        break;
                }
                if (empty || lettersNamePlace(from, first))
                    items.push_back({false, 0, letters});
            } else {
                ++i;
            }
        }
        pair(items, empty, reading);
    }

    // Each amount goes with the letters just before it ("в A было 4 л"), or else the
    // letters just after it ("4 л в сосуд A"); letters left over in a clause that
    // says "пуст" are empty.
    static void pair(std::vector<Item>& items, bool empty, Reading& reading)
    {
        std::vector<bool> used(items.size(), false);
        const auto give = [&](std::size_t group, std::int32_t value) {
            used[group] = true;
            for (int v = 0; v < 3; ++v)
                if ((items[group].vessels & (1u << v)) && !reading.amounts[static_cast<std::size_t>(v)])
                    reading.amounts[static_cast<std::size_t>(v)] = value;
        };
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items[i].amount)
                continue;
            used[i] = true;
            if (i > 0 && !items[i - 1].amount && !used[i - 1])
                give(i - 1, items[i].value);
            else if (i + 1 < items.size() && !items[i + 1].amount)
                give(i + 1, items[i].value);
            else if (!reading.free)
                reading.free = items[i].value;
        }
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!used[i] && empty)
                for (int v = 0; v < 3; ++v)
                    if (items[i].vessels & (1u << v))
                        reading.empty[static_cast<std::size_t>(v)] = true;
    }

    std::optional<SolverGoal> readSentenceFrom(std::size_t askedAt) const
    {
        std::size_t from = askedAt;
        while (from > 0 && !endsClauseAt(from - 1))
            --from;
        Reading reading;
        for (;;) {
            std::size_t to = from;
            while (to < size() && !endsClauseAt(to))
                ++to;
            readClause(from, to, askedAt, reading);
            if (to >= size() || at(to).endsSentence())
                break;
            from = to + 1;
        }
        return goalOf(reading);
    }

    // No water to measure out, or less than none: a slip in the wording, never a goal.
    static bool measurable(const SolverGoal& goal)
    {
        if (goal.kind == SolverGoal::State)
            return std::all_of(goal.state.begin(), goal.state.end(), [](std::int32_t a) { return a >= 0; });
        return goal.amount > 0;
    }

    static std::optional<SolverGoal> goalOf(const Reading& reading)
    {
        int named = 0;
        int vessel = 0;
        for (int v = 0; v < 3; ++v)
            if (reading.amounts[static_cast<std::size_t>(v)]) {
                ++named;
                vessel = v;
            }
        int emptied = 0;
        for (std::size_t v = 0; v < 3; ++v)
            emptied += reading.empty[v] && !reading.amounts[v] ? 1 : 0;
        if (named + emptied >= 2 && named >= 1) {
            Amounts state{0, 0, 0};
            for (std::size_t v = 0; v < 3; ++v)
                state[v] = reading.amounts[v].value_or(0);
            return SolverGoal::exactState(state);
        }
        if (named == 1)
            return SolverGoal::inVessel(vessel, *reading.amounts[static_cast<std::size_t>(vessel)]);
        if (const std::optional<std::int32_t> amount = reading.free ? reading.free : reading.beforeAsking)
            return SolverGoal::anyVessel(*amount);
        return std::nullopt;
    }

    Words words_;
    std::vector<bool> capacity_;
};

} // namespace

TaskGoalReading readTaskGoal(std::string_view line)
{
    return GoalReader(splitTaskWords(readableText(withoutByteOrderMarks(line)))).read();
}

std::optional<SolverGoal> goalFromTaskText(std::string_view line)
{
    return readTaskGoal(line).goal;
}

} // namespace litrion

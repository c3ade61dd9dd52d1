/*
 * Reads the Russian wording of a water-pouring task into a goal, a start state and whether a tap
 * and a sink may be used. GoalReader first collapses each phrase that names a vessel by size or
 * rank into a single vessel word. It then marks the numbers that are vessel sizes, so they are
 * never read as amounts of water. read() derives the rules, marks the goal clauses, and reads the
 * start from the clauses outside them. It then reads the sentence of each asking word, pairing
 * amounts with nearby letters clause by clause, until one yields a measurable goal; a fraction or
 * an unknown vessel turns a sentence into a refusal text instead.
 */
#include "GoalWording.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>
#include <vector>

#include "TaskWords.h"
#include "TextEncoding.h"

namespace litrion {

namespace {

using Words = std::vector<TaskWord>;

// Text given to the single vessel word that replaces a size or rank phrase; the vessel index
// travels in the word's vessel field.
constexpr std::u32string_view ReferenceMark = U"#vessel";

// Words that ask for an amount: what follows them is the goal.
constexpr std::array<std::u32string_view, 28> AskingStems = {
    U"отмер", U"налей", U"налить", U"налив", U"наль", U"получ", U"набер", U"набра", U"набир",
    U"отлей", U"отлить", U"отлив", U"остав", U"чтоб", U"нужн", U"надо", U"требует", U"необходим",
    U"приготов", U"измер", U"принес", U"должн", U"раздел", U"разлей", U"разлить", U"разлив",
    U"наполнит", U"наполни",
};

// Words after which numbers are sizes of vessels, not amounts of water.
constexpr std::array<std::u32string_view, 3> MeasureStems = {U"вместим", U"емкост", U"объем"};
constexpr std::array<std::u32string_view, 21> ContainerStems = {
    U"сосуд", U"бидон", U"ведр", U"ведер", U"банк", U"банок", U"кувшин", U"бочк", U"бочек", U"бочон",
    U"канистр", U"кастрюл", U"бутыл", U"кружк", U"кружек", U"стакан", U"посуд", U"бак", U"цистерн", U"ковш",
    U"чайник",
};
constexpr std::array<std::u32string_view, 19> UnitWords = {
    U"л", U"литр", U"литра", U"литру", U"литров", U"литрах",
    U"ведро", U"ведра", U"ведер", U"ведрах",
    U"кружка", U"кружки", U"кружек", U"кружку",
    U"стакан", U"стакана", U"стаканов",
    U"кувшина", U"кувшинов",
};

// Liquids that a task has only so much of: nothing comes from a tap and nothing is poured away.
constexpr std::array<std::u32string_view, 14> StockStems = {
    U"молок", U"квас", U"вино", U"вина", U"вином", U"сок", U"бензин", U"керосин", U"масл", U"морс",
    U"компот", U"кефир", U"сироп", U"рассол",
};
// The ends a stem may take in those: "сок" is "сока" but not "сокол".
constexpr std::array<std::u32string_view, 7> StockEndings = {U"", U"а", U"у", U"ом", U"е", U"о", U"ами"};

// "пятилитровый", "трехлитровую", "пятиведерная": a vessel of that size.
constexpr std::array<std::pair<std::u32string_view, std::int32_t>, 21> SizeStems = {{
    {U"одно", 1}, {U"двух", 2}, {U"трех", 3}, {U"четырех", 4}, {U"пяти", 5}, {U"шести", 6},
    {U"семи", 7}, {U"восьми", 8}, {U"девяти", 9}, {U"десяти", 10}, {U"одиннадцати", 11},
    {U"двенадцати", 12}, {U"тринадцати", 13}, {U"четырнадцати", 14}, {U"пятнадцати", 15},
    {U"шестнадцати", 16}, {U"семнадцати", 17}, {U"восемнадцати", 18}, {U"девятнадцати", 19},
    {U"двадцати", 20}, {U"тридцати", 30},
}};
// Either suffix marks a size, and the number comes from the stem alone, so "пятиведерная" gives 5
// just as "пятилитровая" does.
constexpr std::array<std::u32string_view, 2> SizeSuffixes = {U"литров", U"ведерн"};

constexpr std::array<std::u32string_view, 12> LargestWords = {
    U"больший", U"большая", U"большее", U"большего", U"большем", U"большему", U"большим", U"большую",
    U"большой", U"большого", U"большом", U"большей",
};
constexpr std::array<std::u32string_view, 18> SmallestWords = {
    U"меньший", U"меньшая", U"меньшее", U"меньшего", U"меньшем", U"меньшему", U"меньшим", U"меньшую",
    U"меньшей", U"маленький", U"маленькая", U"маленького", U"маленьком", U"маленькую", U"маленькой",
    U"малый", U"малого", U"малом",
};
constexpr std::array<std::u32string_view, 6> MiddleWords = {
    U"средний", U"средняя", U"среднего", U"среднем", U"среднюю", U"средней",
};
constexpr std::array<std::u32string_view, 6> MostWords = {U"самый", U"самая", U"самого", U"самом", U"самую", U"самой"};
// Words that may stand between a container word and its size: "сосуд на 7 л", "бидон вместимостью
// 10 л".
constexpr std::array<std::u32string_view, 5> SizeMeasureWords = {U"на", U"в", U"вместимостью", U"емкостью", U"объемом"};
// After one of these and "из", a container word is one vessel out of several, not the head of a
// list of sizes.
constexpr std::array<std::u32string_view, 6> AnyOneWords = {U"одном", U"одного", U"любом", U"любого", U"каком", U"каком-нибудь"};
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
    // Measure words count as containers, so "вместимостью 10 л" opens a list of sizes just as
    // "сосуд" does.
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

bool isStock(const TaskWord& word)
{
    if (word.kind != TaskWord::Word)
        return false;
    for (std::u32string_view stem : StockStems)
        if (word.text.starts_with(stem)) {
            // What follows the stem must be one of the listed endings: "кваса" leaves "а" and
            // counts, "сокол" leaves "ол" and does not.
            const std::u32string_view rest = std::u32string_view(word.text).substr(stem.size());
            if (std::find(StockEndings.begin(), StockEndings.end(), rest) != StockEndings.end())
                return true;
        }
    return false;
}

// "полный", "полна", "полон", "наполнен", "заполнена", "доверху"; not "наполните".
bool saysFull(const TaskWord& word)
{
    return word.startsWith(U"полн") || word.is(U"полон") || word.startsWith(U"наполнен") || word.startsWith(U"заполнен")
        || word.is(U"доверху");
}

std::optional<std::int32_t> sizeOfAdjective(const TaskWord& word)
{
    if (word.kind != TaskWord::Word)
        return std::nullopt;
    // Example: "трехлитровую" starts with "трех", and the rest starts with "литров", so it gives
    // 3.
    for (const auto& [stem, value] : SizeStems)
        if (word.text.starts_with(stem))
            for (std::u32string_view suffix : SizeSuffixes)
                if (std::u32string_view(word.text).substr(stem.size()).starts_with(suffix))
                    return value;
    return std::nullopt;
}

bool startsSizeSuffix(const TaskWord& word)
{
    return startsWithOneOf(word, SizeSuffixes);
}

std::string litres(std::int32_t amount)
{
    return std::to_string(amount) + " л";
}

// A vessel named by its size or rank: which one the task's capacities make it, or why none.
struct Reference {
    // How many words the phrase takes, so the caller can skip them; vessel stays -1, with a
    // problem text, when the capacities give no single vessel.
    std::size_t length = 0;
    int vessel = -1;
    std::string problem;
};

Reference vesselOfSize(std::size_t length, std::int32_t size, const Amounts& capacities)
{
    // Example with capacities {8, 5, 3}: size 5 gives vessel 1, while {5, 5, 3} gives the problem
    // of more than one such vessel.
    const auto count = std::count(capacities.begin(), capacities.end(), size);
    if (size <= 0 || count == 0)
        return {length, -1, "в задаче нет сосуда на " + litres(size)};
    if (count > 1)
        return {length, -1, "в задаче не один сосуд на " + litres(size)};
    return {length, static_cast<int>(std::find(capacities.begin(), capacities.end(), size) - capacities.begin()), {}};
}

// 0: the smallest, 1: the middle one, 2: the largest.
Reference vesselOfRank(std::size_t length, int rank, const Amounts& capacities)
{
    static constexpr std::array<std::string_view, 3> Names = {"самого маленького", "среднего", "самого большого"};
    // Only vessels with a capacity above zero take part, ordered by capacity with the smallest
    // first.
    std::vector<int> present;
    for (int v = 0; v < 3; ++v)
        if (capacities[static_cast<std::size_t>(v)] > 0)
            present.push_back(v);
    std::sort(present.begin(), present.end(), [&](int a, int b) {
        return capacities[static_cast<std::size_t>(a)] < capacities[static_cast<std::size_t>(b)];
    });
    const auto cap = [&](std::size_t k) { return capacities[static_cast<std::size_t>(present[k])]; };
    const std::size_t n = present.size();
    std::optional<int> found;
    // A rank counts only when it is unique. With {8, 8, 3} there is no single largest, but the
    // smallest is vessel 2. The middle one needs three present vessels of three different sizes.
    // With all capacities zero, every rank is refused.
    if (rank == 2 && n >= 2 && cap(n - 1) != cap(n - 2))
        found = present[n - 1];
    if (rank == 0 && n >= 2 && cap(0) != cap(1))
        found = present[0];
    if (rank == 1 && n == 3 && cap(0) != cap(1) && cap(1) != cap(2))
        found = present[1];
    if (!found)
        return {length, -1, "в задаче нет одного " + std::string(Names[static_cast<std::size_t>(rank)]) + " сосуда"};
    return {length, *found, {}};
}

// The words at `i` that name one vessel by its size or rank: "больший сосуд", "самый
// маленький", "пятилитровую банку", "7-литровый бидон", "сосуд на 7 л", "бидон молока
// вместимостью 10 л"; not a list of sizes ("сосуды на 5 и 3 л", "7- и 3-литрового").
std::optional<Reference> referenceAt(const Words& w, std::size_t i, const Amounts& capacities)
{
    const std::size_t n = w.size();
    const auto withContainer = [&](std::size_t j) { return j < n && isContainer(w[j]) ? j + 1 : j; };
    std::size_t j = i;
    const bool most = isOneOf(w[j], MostWords);
    if (most)
        ++j;
    if (j < n) {
        int rank = -1;
        if (isOneOf(w[j], LargestWords) || w[j].startsWith(U"наибольш"))
            rank = 2;
        else if (isOneOf(w[j], SmallestWords) || w[j].startsWith(U"наименьш"))
            rank = 0;
        else if (isOneOf(w[j], MiddleWords))
            rank = 1;
        if (rank >= 0)
            return vesselOfRank(withContainer(j + 1) - i, rank, capacities);
    }
    if (most)
        return std::nullopt;
    // The word before is a joiner and the one before that a hanging dash, as in "7- и
    // 3-литрового"; such a size is part of a list and names no vessel.
    const bool inList = i >= 2 && (w[i - 1].is(U"и") || w[i - 1].is(U"или") || w[i - 1].isMark(U','))
        && w[i - 2].isMark(U'-');
    if (const std::optional<std::int32_t> size = sizeOfAdjective(w[i]))
        return inList ? std::nullopt : std::optional(vesselOfSize(withContainer(i + 1) - i, *size, capacities));
    // "7-литровый" arrives as a number, a glued dash and a glued word starting with a size suffix;
    // the reference takes all three, plus a container word after them.
    if (w[i].kind == TaskWord::Number && i + 2 < n && w[i + 1].isMark(U'-') && w[i + 1].glued && w[i + 2].glued
        && startsSizeSuffix(w[i + 2]))
        return inList ? std::nullopt : std::optional(vesselOfSize(withContainer(i + 3) - i, w[i].value, capacities));
    // From here on, the phrase must open with a container word; a measure word alone names no
    // vessel.
    if (!isContainer(w[i]) || startsWithOneOf(w[i], MeasureStems))
        return std::nullopt;
    j = i + 1;
    // One liquid word may stand between: "бидон молока вместимостью 10 л".
    if (j < n && (isStock(w[j]) || w[j].startsWith(U"вод")))
        ++j;
    if (j + 2 < n && isOneOf(w[j], SizeMeasureWords) && w[j + 1].kind == TaskWord::Number
        && isOneOf(w[j + 2], UnitWords)) {
        const std::size_t end = j + 3;
        // A number after a joiner shows a list such as "сосуды на 5 и 3 л". Otherwise "сосуд на 7
        // л" takes 4 words.
        const bool list = end + 1 < n && (w[end].is(U"и") || w[end].is(U"или") || w[end].isMark(U','))
            && w[end + 1].kind == TaskWord::Number;
        if (!list)
            return vesselOfSize(end - i, w[j + 1].value, capacities);
    }
    return std::nullopt;
}

class GoalReader {
public:
    GoalReader(Words words, const Amounts& capacities)
        : capacities_(capacities)
    {
        // Order matters: markCapacities and every later step read words_, which resolveReferences
        // builds, and capacity_ must first be sized to it.
        resolveReferences(words);
        capacity_.assign(words_.size(), false);
        markCapacities();
    }

    WordingReading read()
    {
        WordingReading reading;
        // Rules come from the whole text; findGoalRegions must run before readStart, which skips
        // words inside goal regions.
        reading.rules = readRules();
        findGoalRegions();
        std::array<std::optional<std::int32_t>, 3> start = readStart();
        // Every asking word starts a reading of its sentence. The first measurable goal wins and
        // clears any refusal met earlier. Of the goals of no water, only the first is kept, as
        // nothingToMeasure; of the refusals, likewise only the first.
        for (std::size_t i = 0; i < words_.size(); ++i)
            if (startsWithOneOf(words_[i], AskingStems)) {
                // start is passed by reference, because splitOf may place the water to be shared
                // out in it.
                SentenceGoal read = readSentenceFrom(i, start);
                if (read.goal) {
                    if (measurable(*read.goal)) {
                        reading.goal = read.goal->under(reading.rules);
                        reading.refusal.clear();
                        break;
                    }
                    if (!reading.nothingToMeasure)
                        reading.nothingToMeasure = read.goal;
                } else if (reading.refusal.empty()) {
                    reading.refusal = read.refusal;
                }
            }
        // Once any start amount was read, vessels the wording gave none for count as 0.
        if (std::any_of(start.begin(), start.end(), [](const auto& a) { return a.has_value(); })) {
            Amounts amounts{0, 0, 0};
            for (std::size_t v = 0; v < 3; ++v)
                amounts[v] = start[v].value_or(0);
            reading.start = amounts;
        }
        return reading;
    }

private:
    // One entry of a clause, in text order: either an amount, or a group of letters joined by "и"
    // or commas, held as a bitmask with bit v for vessel v.
    struct Item {
        bool amount;
        std::int32_t value = 0;
        unsigned vessels = 0;  // bit per vessel, for a group of letters
    };

    struct Reading {
        // Amount per vessel; the first amount paired with a vessel stays.
        std::array<std::optional<std::int32_t>, 3> amounts;
        std::array<bool, 3> empty{};
        // An amount that was paired with no letters; only the first such amount is kept.
        std::optional<std::int32_t> free;
        // The last amount met before the asking word, used when nothing else gives an amount.
        std::optional<std::int32_t> beforeAsking;
        std::optional<std::int32_t> each;  // "по 4 л"
        std::optional<std::pair<int, std::int32_t>> source;  // "8 л кваса из восьмилитрового сосуда"
        std::string problem;  // a vessel named that the task lacks, or a fraction
    };

    struct SentenceGoal {
        std::optional<SolverGoal> goal;
        std::string refusal;
    };

    std::size_t size() const { return words_.size(); }
    const TaskWord& at(std::size_t i) const { return words_[i]; }
    std::int32_t capacityOf(int vessel) const { return capacities_[static_cast<std::size_t>(vessel)]; }

    // Each vessel named by its size or rank becomes one vessel word, as if named by its letter.
    void resolveReferences(const Words& words)
    {
        // words_ and problems_ grow in step, one problem text per word, empty except for
        // unresolved references. A reference keeps the glued and sentence-start flags of its first
        // word.
        for (std::size_t i = 0; i < words.size();) {
            if (const std::optional<Reference> ref = referenceAt(words, i, capacities_)) {
                TaskWord word;
                word.kind = TaskWord::Vessel;
                word.vessel = ref->vessel;
                word.text = ReferenceMark;
                word.glued = words[i].glued;
                word.sentenceStart = words[i].sentenceStart;
                words_.push_back(std::move(word));
                problems_.push_back(ref->problem);
                i += ref->length;
            } else {
                words_.push_back(words[i]);
                problems_.emplace_back();
                ++i;
            }
        }
    }

    // "сосуды 12, 7 и 5 л": every number of the list that follows a vessel word.
    // "в сосуд 4 л" names where the water goes, so a container word after "в" starts no
    // list, nor one after "в одном из".
    void markCapacities()
    {
        // A measure word such as "вместимостью" opens a list even after "в". The marks stop at the
        // first word that continuesList rejects.
        for (std::size_t i = 0; i < size(); ++i) {
            const bool measure = startsWithOneOf(at(i), MeasureStems);
            if (!isContainer(at(i)) || (!measure && i > 0 && isPlace(at(i - 1))))
                continue;
            if (i >= 2 && at(i - 1).is(U"из") && isOneOf(at(i - 2), AnyOneWords))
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
        // A number, a glued ',', '.' or '/', and a glued number make "0,5" or "1/2". Both numbers
        // are caught: i as the first of the pair, or i - 2 as the first.
        const auto joins = [this](std::size_t n) {
            return n + 2 < size() && at(n).kind == TaskWord::Number
                && (at(n + 1).isMark(U',') || at(n + 1).isMark(U'.') || at(n + 1).isMark(U'/'))
                && at(n + 1).glued && at(n + 2).kind == TaskWord::Number && at(n + 2).glued;
        };
        return joins(i) || (i >= 2 && joins(i - 2));
    }

    // "1/2 л", "0,5 л", "полтора литра", "пол-литра", "поллитра", "половина литра": an
    // amount that is no whole number, where the wording names an amount.
    bool fractionalAmountAt(std::size_t i) const
    {
        // Numbers marked as vessel sizes are never amounts, whether whole or not.
        if (capacity_[i])
            return false;
        const TaskWord& word = at(i);
        if (word.kind == TaskWord::Number)
            return fractionAt(i);
        // "½ л", "¾ литра": a fraction written as one character.
        if (word.kind == TaskWord::Mark && !word.text.empty()
            && ((word.text[0] >= U'\u00BC' && word.text[0] <= U'\u00BE') || (word.text[0] >= U'\u2150' && word.text[0] <= U'\u215E')))
            return true;
        const bool unitNext = i + 1 < size() && isOneOf(at(i + 1), UnitWords);
        // "пол" counts as a half only before a unit or a dash.
        return word.startsWith(U"полтор") || word.startsWith(U"полутор") || word.startsWith(U"поллитр")
            || word.startsWith(U"полулитр") || (word.is(U"пол") && (unitNext || (i + 1 < size() && at(i + 1).isMark(U'-'))))
            || (word.startsWith(U"половин") && unitNext);
    }

    // The amount of water named at `i` ("4 л", "четыре литра", "литр") and the words it takes.
    std::optional<std::pair<std::int32_t, std::size_t>> amountAt(std::size_t i) const
    {
        if (capacity_[i])
            return std::nullopt;
        const TaskWord& word = at(i);
        // A number and its unit make one amount of two words. A number that is part of a fraction
        // such as "0,5 л" is no amount; fractionalAmountAt reports it instead.
        if (word.kind == TaskWord::Number && word.value >= 0 && i + 1 < size() && isOneOf(at(i + 1), UnitWords)
            && !fractionAt(i))
            return std::pair{negativeAt(i) ? -word.value : word.value, std::size_t{2}};
        // "литр" alone means 1 l; after a number it is that number's unit and was already taken
        // with it.
        if (word.is(U"литр") && (i == 0 || at(i - 1).kind != TaskWord::Number))
            return std::pair{std::int32_t{1}, std::size_t{1}};
        return std::nullopt;
    }

    // "-4 л": a minus glued to the number, not the dash of a range such as "2-4".
    bool negativeAt(std::size_t i) const
    {
        if (i == 0 || !at(i).glued || !(at(i - 1).isMark(U'-') || at(i - 1).isMark(U'−')))
            return false;
        // Example "2-4 л": the dash is glued to 2, so 4 stays positive. A dash with no number
        // glued before it makes "-4 л" read as -4, which measurable later rejects.
        return !(i >= 2 && at(i - 1).glued && at(i - 2).kind == TaskWord::Number);
    }

    // A comma inside "A, B и C" joins letters; elsewhere it ends a clause.
    bool endsClauseAt(std::size_t i) const
    {
        if (!at(i).endsClause())
            return false;
        // In "A, B и C" the commas keep the letters in one clause, so they form one group.
        const bool betweenLetters = at(i).isMark(U',') && i > 0 && i + 1 < size()
            && at(i - 1).kind == TaskWord::Vessel && at(i + 1).kind == TaskWord::Vessel;
        return !betweenLetters;
    }

    // Letters count when they say where the water is: after "в" ("в сосуды A и B") or
    // opening their clause ("а C оставьте пустым"); not in "с помощью сосудов A и B".
    bool lettersNamePlace(std::size_t clauseStart, std::size_t first) const
    {
        std::size_t k = first;
        // Container words between a place word and the letters are skipped: "в сосуды A и B".
        while (k > clauseStart && isContainer(at(k - 1)))
            --k;
        if (k > clauseStart && isPlace(at(k - 1)))
            return true;
        // Otherwise, the letters count only if just conjunctions come before them in the clause.
        for (std::size_t j = clauseStart; j < k; ++j)
            if (!isOneOf(at(j), Conjunctions))
                return false;
        return true;
    }

    // "с помощью сосудов A и B", "полного сосуда на 8 л": vessels the task works with or
    // starts with, whatever else the clause says of them.
    bool onlyDescribed(std::size_t clauseStart, std::size_t first) const
    {
        std::size_t k = first;
        while (k > clauseStart && isContainer(at(k - 1)))
            --k;
        // "полн..." covers "полного сосуда"; such letters are not targets, even in a clause that
        // says "пуст".
        return k > clauseStart && (at(k - 1).is(U"помощью") || at(k - 1).is(U"имея") || at(k - 1).startsWith(U"полн"));
    }

    // Reads one clause [from, to); amounts before `askedAt` only stand in when nothing else is found.
    void readClause(std::size_t from, std::size_t to, std::size_t askedAt, Reading& reading) const
    {
        std::vector<Item> items;
        // A single "пуст..." anywhere in the clause lets leftover letter groups of that clause be
        // empty.
        const bool empty = std::any_of(words_.begin() + static_cast<std::ptrdiff_t>(from),
            words_.begin() + static_cast<std::ptrdiff_t>(to), saysEmpty);
        for (std::size_t i = from; i < to;) {
            // A fraction anywhere in the read clauses, even before the asking word, refuses the
            // sentence; only the first problem is kept.
            if (fractionalAmountAt(i) && reading.problem.empty())
                reading.problem = FractionRefusal;
            if (const auto amount = amountAt(i)) {
                // Amounts before the asking word become beforeAsking, a fallback for goalOf and
                // splitOf, and the last of them stays.
                if (i >= askedAt) {
                    items.push_back({true, amount->first, 0});
                    if (i > from && at(i - 1).is(U"по") && !reading.each)
                        reading.each = amount->first;
                    noteSource(i + amount->second, to, amount->first, reading);
                } else {
                    reading.beforeAsking = amount->first;
                }
                i += amount->second;
            } else if (at(i).kind == TaskWord::Vessel) {
                const std::size_t first = i;
                unsigned letters = 0;
                std::string problem;
                // Collect a run of letters: adjacent vessel words, or ones joined by "и" or a
                // comma, form one group. An unresolved reference adds no bit but brings its
                // problem.
                for (;;) {
                    if (at(i).vessel >= 0)
                        letters |= 1u << at(i).vessel;
                    else if (problem.empty())
                        problem = problems_[i];
                    ++i;
                    if (i + 1 < to && (at(i).is(U"и") || at(i).isMark(U',')) && at(i + 1).kind == TaskWord::Vessel)
                        ++i;
                    else if (i >= to || at(i).kind != TaskWord::Vessel)
                        break;
                }
                // A group counts when it names where the water is, or when the clause says "пуст"
                // and the letters are not only tools; its problem is reported only in those cases.
                if ((empty && !onlyDescribed(from, first)) || lettersNamePlace(from, first)) {
                    items.push_back({false, 0, letters});
                    if (!problem.empty() && reading.problem.empty())
                        reading.problem = problem;
                }
            } else {
                ++i;
            }
        }
        pair(items, empty, reading);
    }

    // "8 л кваса из восьмилитрового сосуда": where the water to be shared out is at the start.
    void noteSource(std::size_t i, std::size_t to, std::int32_t amount, Reading& reading) const
    {
        if (i < to && (isStock(at(i)) || at(i).startsWith(U"вод")))
            ++i;
        // Only a resolved vessel right after "из" is a source, and only the first one found in the
        // sentence.
        if (i + 1 < to && at(i).is(U"из") && at(i + 1).kind == TaskWord::Vessel && at(i + 1).vessel >= 0 && !reading.source)
            reading.source = std::pair{at(i + 1).vessel, amount};
    }

    // Each amount goes with the letters just before it ("в A было 4 л"), or else the
    // letters just after it ("4 л в сосуд A"); letters left over in a clause that
    // says "пуст" are empty.
    static void pair(std::vector<Item>& items, bool empty, Reading& reading)
    {
        // Example items [A, 4 л, 5 л, B]: 4 goes back to A; 5 has an amount before it, so it goes
        // forward to B. A vessel that already has an amount keeps it.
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
        // Groups that took no amount are marked empty only in a clause that says "пуст".
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!used[i] && empty)
                for (int v = 0; v < 3; ++v)
                    if (items[i].vessels & (1u << v))
                        reading.empty[static_cast<std::size_t>(v)] = true;
    }

    std::size_t clauseStartOf(std::size_t i) const
    {
        while (i > 0 && !endsClauseAt(i - 1))
            --i;
        return i;
    }

    std::size_t sentenceEndFrom(std::size_t i) const
    {
        // The end is exclusive: the sentence-ending word itself, or size() when there is none.
        while (i < size() && !(at(i).endsSentence() && endsClauseAt(i)))
            ++i;
        return i;
    }

    bool anyIn(std::size_t from, std::size_t to, bool (*test)(const TaskWord&)) const
    {
        for (std::size_t i = from; i < to; ++i)
            if (test(at(i)))
                return true;
        return false;
    }

    // "пополам", "поровну", "на две равные части", "отлейте половину"
    static bool saysSplit(const TaskWord& word)
    {
        return word.is(U"пополам") || word.is(U"поровну") || word.startsWith(U"равн") || word.is(U"половину")
            || word.is(U"половина");
    }

    static bool saysHalf(const TaskWord& word)
    {
        return word.is(U"наполовину") || word.is(U"половины");
    }

    SentenceGoal readSentenceFrom(std::size_t askedAt, std::array<std::optional<std::int32_t>, 3>& start) const
    {
        // Reading starts at the clause that holds the asking word, so words before it in that
        // clause are read too; earlier clauses of the sentence are not.
        std::size_t from = clauseStartOf(askedAt);
        const std::size_t regionFrom = from;
        const std::size_t regionTo = sentenceEndFrom(askedAt);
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
        // Precedence: a problem refuses; then a half request; then a split word turns a goal that
        // is not a state into a split. A state goal ignores split words.
        if (!reading.problem.empty())
            return {std::nullopt, reading.problem};
        if (anyIn(regionFrom, regionTo, saysHalf))
            return halfOf(regionFrom, regionTo);
        std::optional<SolverGoal> goal = goalOf(reading);
        if (!anyIn(regionFrom, regionTo, saysSplit) || (goal && goal->kind == SolverGoal::State))
            return {goal, {}};
        return splitOf(reading, start);
    }

    // "Наполните больший сосуд наполовину": half of the vessel named.
    SentenceGoal halfOf(std::size_t from, std::size_t to) const
    {
        // The first vessel word of the sentence is the one halved. Capacity 8 gives 4 in that
        // vessel, while capacity 7 is refused as a fraction. Capacity 0, as readTaskGoal gives,
        // yields neither a goal nor a refusal.
        for (std::size_t i = from; i < to; ++i)
            if (at(i).kind == TaskWord::Vessel) {
                if (at(i).vessel < 0)
                    return {std::nullopt, problems_[i]};
                const std::int32_t capacity = capacityOf(at(i).vessel);
                if (capacity <= 0)
                    return {};
                if (capacity % 2 != 0)
                    return {std::nullopt, std::string(FractionRefusal)};
                return {SolverGoal::inVessel(at(i).vessel, capacity / 2), {}};
            }
        return {};
    }

    // "Разделите 8 л пополам", "по 4 л поровну", "разлейте поровну" (all the water there is).
    SentenceGoal splitOf(const Reading& reading, std::array<std::optional<std::int32_t>, 3>& start) const
    {
        // An amount after "по" already is each part.
        if (reading.each)
            return {SolverGoal::split(*reading.each), {}};
        // Example "разделите 8 л пополам" with capacities {8, 5, 3}: free is 8 and start is empty.
        // Exactly one vessel holds 8, so that vessel starts full and the goal is a split of 4.
        std::optional<std::int32_t> total = reading.free ? reading.free : reading.beforeAsking;
        // A source vessel starts with its amount unless something already set it or the amount is
        // more than it holds.
        if (reading.source && !start[static_cast<std::size_t>(reading.source->first)]
            && reading.source->second <= capacityOf(reading.source->first))
            start[static_cast<std::size_t>(reading.source->first)] = reading.source->second;
        if (!total) {
            // With no total named, the water to share is all that the start holds; no start at all
            // means no goal.
            std::int32_t held = 0;
            bool any = false;
            for (const auto& amount : start)
                if (amount) {
                    held += *amount;
                    any = true;
                }
            if (!any)
                return {};
            total = held;
        }
        if (*total % 2 != 0)
            return {std::nullopt, std::string(FractionRefusal)};
        // The water to share out is somewhere: in the one vessel it fills, when nothing else says where.
        if (std::none_of(start.begin(), start.end(), [](const auto& a) { return a.has_value(); })
            && std::count(capacities_.begin(), capacities_.end(), *total) == 1)
            start[static_cast<std::size_t>(std::find(capacities_.begin(), capacities_.end(), *total) - capacities_.begin())] =
                *total;
        return {SolverGoal::split(*total / 2), {}};
    }

    // No water to measure out, or less than none: a slip in the wording, never a goal.
    static bool measurable(const SolverGoal& goal)
    {
        // A state goal needs no negative amounts, while other goals need a positive amount; so "0
        // л" or "-4 л" end as nothingToMeasure.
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
        // Two or more vessels spoken of, with at least one amount among them, make a whole state,
        // in which every vessel without an amount is 0. Example: A = 4 and C empty give {4, 0, 0}.
        if (named + emptied >= 2 && named >= 1) {
            Amounts state{0, 0, 0};
            for (std::size_t v = 0; v < 3; ++v)
                state[v] = reading.amounts[v].value_or(0);
            return SolverGoal::exactState(state);
        }
        // One vessel with an amount puts that amount in that vessel. Otherwise a free amount, or
        // else one from before the asking word, is asked for in any vessel.
        if (named == 1)
            return SolverGoal::inVessel(vessel, *reading.amounts[static_cast<std::size_t>(vessel)]);
        if (const std::optional<std::int32_t> amount = reading.free ? reading.free : reading.beforeAsking)
            return SolverGoal::anyVessel(*amount);
        return std::nullopt;
    }

    // The clauses from an asking word's clause to its sentence's end say what to reach;
    // the others may say where the water is.
    void findGoalRegions()
    {
        // readStart reads inGoal_, so read() fills it first.
        inGoal_.assign(size(), false);
        for (std::size_t i = 0; i < size(); ++i)
            if (startsWithOneOf(at(i), AskingStems))
                for (std::size_t k = clauseStartOf(i), end = sentenceEndFrom(i); k < end; ++k)
                    inGoal_[k] = true;
    }

    WaterRules readRules() const
    {
        bool noTap = false, tapThere = false, noSink = false, sinkThere = false, stock = false;
        for (std::size_t from = 0; from < size();) {
            std::size_t to = from;
            while (to < size() && !endsClauseAt(to))
                ++to;
            // Flags are kept per clause, so a "нет" in one clause does not deny a tap named in
            // another; only stock spans the whole text.
            bool denied = false, allowed = false, tap = false, sink = false, pourAway = false, nowhere = false, take = false;
            for (std::size_t i = from; i < to; ++i) {
                const TaskWord& w = at(i);
                denied = denied || w.is(U"нет") || w.is(U"без") || w.is(U"нельзя") || w.is(U"не") || w.startsWith(U"запрещ")
                    || w.startsWith(U"отсутств");
                allowed = allowed || w.is(U"можно") || w.is(U"разрешается");
                tap = tap || w.startsWith(U"кран");
                sink = sink || w.startsWith(U"раковин");
                pourAway = pourAway || w.startsWith(U"пролив") || w.startsWith(U"пролит") || w.startsWith(U"вылив")
                    || w.startsWith(U"вылит") || w.startsWith(U"выплес");
                nowhere = nowhere || w.is(U"негде") || w.is(U"неоткуда");
                take = take || w.startsWith(U"взять") || w.startsWith(U"набрать") || w.startsWith(U"брать")
                    || w.startsWith(U"долить");
                stock = stock || isStock(w);
            }
            // Denial wins: once noTap is set, no affirming clause turns the tap back on.
            if (tap)
                (denied ? noTap : tapThere) = true;
            if (nowhere && take)
                noTap = true;
            if (sink)
                (denied ? noSink : sinkThere) = true;
            if (pourAway && denied)
                noSink = true;
            else if (pourAway && allowed)
                sinkThere = true;
            from = to + 1;
        }
        WaterRules rules;
        // With no word on tap or sink, both are allowed unless a stock liquid appears. Example: "в
        // бидоне 10 л молока" gives neither, and adding "есть кран" turns the tap on.
        rules.tap = !noTap && (tapThere || !stock);
        rules.sink = !noSink && (sinkThere || !stock);
        return rules;
    }

    // The vessel word nearest to `i` within [from, to), or -1.
    int nearestVessel(std::size_t i, std::size_t from, std::size_t to) const
    {
        int best = -1;
        std::size_t bestGap = size();
        for (std::size_t k = from; k < to; ++k)
            if (at(k).kind == TaskWord::Vessel && at(k).vessel >= 0) {
                // On a tie the earlier word wins, since only a strictly smaller gap replaces the
                // best.
                const std::size_t gap = k > i ? k - i : i - k;
                if (gap < bestGap) {
                    bestGap = gap;
                    best = at(k).vessel;
                }
            }
        return best;
    }

    int largestVessel() const
    {
        const auto most = std::max_element(capacities_.begin(), capacities_.end());
        // max_element gives the first of equal largest capacities; the result is -1 when no vessel
        // has a positive capacity.
        return *most > 0 ? static_cast<int>(most - capacities_.begin()) : -1;
    }

    // "В бидоне 10 л молока", "бочка на 16 вёдер полна вина", "в ведре уже есть 2 л":
    // the vessels the clauses outside the goal fill. A vessel the clause names goes
    // first; a container word alone stands for the vessel that amount fills, or the largest.
    std::array<std::optional<std::int32_t>, 3> readStart() const
    {
        std::array<std::optional<std::int32_t>, 3> start;
        const auto put = [&](int vessel, std::int32_t amount) {
            // The first amount given to a vessel stays. An amount below zero, one above the
            // capacity, or one with no vessel is dropped.
            if (vessel < 0 || amount < 0 || amount > capacityOf(vessel) || start[static_cast<std::size_t>(vessel)])
                return;
            start[static_cast<std::size_t>(vessel)] = amount;
        };
        for (std::size_t from = 0; from < size();) {
            std::size_t to = from;
            while (to < size() && !endsClauseAt(to))
                ++to;
            // Only a clause that names a container or a stock liquid may place an amount in a
            // vessel it names by no letter.
            const bool container = anyIn(from, to, isContainer) || anyIn(from, to, isStock);
            for (std::size_t i = from; i < to; ++i) {
                // Goal clauses say what to reach, not what is there. The one exception is a full
                // vessel named within three words after a "полн..." word.
                if (inGoal_[i]) {
                    // "из полного бидона", "с помощью полного сосуда на 8 л": the vessel after it.
                    if (at(i).startsWith(U"полн") && !at(i).startsWith(U"полност"))
                        for (std::size_t k = i + 1; k < std::min(to, i + 4); ++k)
                            if (at(k).kind == TaskWord::Vessel && at(k).vessel >= 0) {
                                put(at(k).vessel, capacityOf(at(k).vessel));
                                break;
                            }
                    continue;
                }
                if (isStock(at(i)) && i + 2 < to && (at(i + 1).is(U"из") || at(i + 1).is(U"в"))
                    && at(i + 2).kind == TaskWord::Vessel && at(i + 2).vessel >= 0) {
                    // "продаёт молоко из бидона на 12 л": the stock fills its vessel.
                    put(at(i + 2).vessel, capacityOf(at(i + 2).vessel));
                } else if (saysFull(at(i))) {
                    int vessel = nearestVessel(i, from, to);
                    if (vessel < 0 && container)
                        vessel = largestVessel();
                    if (vessel >= 0)
                        put(vessel, capacityOf(vessel));
                } else if (const auto amount = amountAt(i)) {
                    int vessel = nearestVessel(i, from, to);
                    if (vessel < 0 && container) {
                        // Example: capacities {10, 7, 3} and "в бидоне 10 л молока" have no
                        // letter, so vessel 0, of capacity 10, starts with 10. An amount equal to
                        // no capacity goes to the largest vessel, and put drops it if it is more
                        // than that vessel holds.
                        const auto fills = std::find(capacities_.begin(), capacities_.end(), amount->first);
                        vessel = fills != capacities_.end() ? static_cast<int>(fills - capacities_.begin()) : largestVessel();
                    }
                    put(vessel, amount->first);
                }
            }
            from = to + 1;
        }
        return start;
    }

    Amounts capacities_;
    Words words_;
    std::vector<std::string> problems_;  // why a vessel word names no vessel, beside it
    // True for words in a list of vessel sizes; amountAt and fractionalAmountAt skip them.
    std::vector<bool> capacity_;
    // True for words from an asking word's clause to the end of its sentence.
    std::vector<bool> inGoal_;
};

} // namespace

WordingReading readWording(std::string_view line, const Amounts& capacities)
{
    return GoalReader(splitTaskWords(readableText(withoutByteOrderMarks(line))), capacities).read();
}

TaskGoalReading readTaskGoal(std::string_view line)
{
    // With all capacities zero, every size or rank reference gets a problem and no positive start
    // amount fits, so only the goal and nothingToMeasure are returned.
    WordingReading reading = readWording(line, {0, 0, 0});
    return {std::move(reading.goal), std::move(reading.nothingToMeasure)};
}

std::optional<SolverGoal> goalFromTaskText(std::string_view line)
{
    return readTaskGoal(line).goal;
}

} // namespace litrion

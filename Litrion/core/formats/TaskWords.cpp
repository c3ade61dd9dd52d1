/*
 * Breaks a task's UTF-8 wording into typed pieces for a goal reader. Runs of digits become
 * numbers. Runs of Latin or Cyrillic letters become lower-cased words, spelled-out numbers or
 * vessel letters. Every other non-space character becomes a one-character mark. Each piece records
 * whether it touched the one before and whether it opens a sentence. A standalone В keeps the
 * vessel the letter lookup gives until a final pass, which sets it to C once any standalone Б has
 * been seen, since only the whole text shows which lettering is used.
 */
#include "TaskWords.h"

#include <array>
#include <utility>

#include "Buckets.h"
#include "TextEncoding.h"

namespace litrion {

namespace {

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

bool isLetter(char32_t c)
{
    // The whole block U+0400 to U+04FF counts as letters, so Latin and Cyrillic letters written
    // together form one word.
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0x400 && c <= 0x4FF);
}

bool isSpace(char32_t c)
{
    // Every control character and the plain space separate words, as do the no-break and thin
    // spaces.
    return c <= U' ' || c == 0xA0 || c == 0x2009 || c == 0x202F;
}

// Lower case, and ё as е: task writers use both spellings.
char32_t folded(char32_t c)
{
    // Latin capitals and the Cyrillic capitals А to Я both sit 0x20 below their lower case, so one
    // offset folds both. Ё lies outside that range and is caught by the next test.
    if ((c >= U'A' && c <= U'Z') || (c >= 0x410 && c <= 0x42F))
        c += 0x20;
    if (c == 0x401 || c == 0x451)
        c = 0x435;
    return c;
}

// Small amounts written out, in the forms a task uses them.
constexpr std::array<std::pair<std::u32string_view, std::int32_t>, 46> NumberWords = {{
    {U"ноль", 0}, {U"нуль", 0},
    {U"один", 1}, {U"одна", 1}, {U"одну", 1}, {U"одного", 1}, {U"одной", 1},
    {U"два", 2}, {U"две", 2}, {U"двух", 2},
    {U"три", 3}, {U"трех", 3},
    {U"четыре", 4}, {U"четырех", 4},
    {U"пять", 5}, {U"пяти", 5},
    {U"шесть", 6}, {U"шести", 6},
    {U"семь", 7}, {U"семи", 7},
    {U"восемь", 8}, {U"восьми", 8},
    {U"девять", 9}, {U"девяти", 9},
    {U"десять", 10}, {U"десяти", 10},
    {U"одиннадцать", 11}, {U"одиннадцати", 11},
    {U"двенадцать", 12}, {U"двенадцати", 12},
    {U"тринадцать", 13}, {U"тринадцати", 13},
    {U"четырнадцать", 14}, {U"четырнадцати", 14},
    {U"пятнадцать", 15}, {U"пятнадцати", 15},
    {U"шестнадцать", 16}, {U"шестнадцати", 16},
    {U"семнадцать", 17}, {U"семнадцати", 17},
    {U"восемнадцать", 18}, {U"восемнадцати", 18},
    {U"девятнадцать", 19}, {U"девятнадцати", 19},
    {U"двадцать", 20}, {U"двадцати", 20},
}};

// School books letter three vessels А, Б, В in the order of the alphabet.
constexpr char32_t CyrillicBe = U'\u0411';
constexpr char32_t CyrillicVe = U'\u0412';

int vesselOf(char32_t c)
{
    // Б is tested before the lookup so it maps to vessel B. A letter the lookup does not know
    // gives -1, which the caller reads as no vessel.
    if (c == CyrillicBe)
        return VesselB;
    return vesselOfLetter(c, CyrillicLetters::Capitals).value_or(-1);
}

bool isCyrillic(char32_t c)
{
    return c >= 0x400;
}

// Digits beyond the 32-bit range give -1, which no goal takes.
std::int32_t numberValue(std::u32string_view digits)
{
    // Adds up in 64 bits and stops at the first digit that passes INT32_MAX, so a run like
    // 99999999999 gives -1 instead of wrapping.
    std::int64_t value = 0;
    for (char32_t d : digits) {
        value = value * 10 + (d - U'0');
        if (value > INT32_MAX)
            return -1;
    }
    return static_cast<std::int32_t>(value);
}

TaskWord wordOf(std::u32string_view original, bool sentenceStart)
{
    TaskWord word;
    if (original.size() == 1) {
        const int vessel = vesselOf(original[0]);
        // A lone Cyrillic capital other than Б that opens a sentence stays a word. Latin letters
        // and Б count as vessels in any position.
        if (vessel >= 0 && !(isCyrillic(original[0]) && original[0] != CyrillicBe && sentenceStart)) {
            word.kind = TaskWord::Vessel;
            word.vessel = vessel;
            return word;
        }
    }
    for (char32_t c : original)
        word.text += folded(c);
    // Compared after folding, so "Трёх" finds "трех". A word in no entry stays of kind Word.
    for (const auto& [name, value] : NumberWords)
        if (word.text == name) {
            word.kind = TaskWord::Number;
            word.value = value;
        }
    return word;
}

} // namespace

bool TaskWord::endsSentence() const
{
    return isMark(U'.') || isMark(U'?') || isMark(U'!') || isMark(U'…');
}

bool TaskWord::endsClause() const
{
    return endsSentence() || isMark(U',') || isMark(U';') || isMark(U':');
}

std::vector<TaskWord> splitTaskWords(std::string_view utf8)
{
    const std::u32string text = codePoints(utf8);
    std::vector<TaskWord> words;
    std::vector<std::size_t> cyrillicVe;
    bool cyrillicBe = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        while (pos < text.size() && isSpace(text[pos]))
            ++pos;
        if (pos == text.size())
            break;
        // Glued only when no space was skipped; the first piece is never glued.
        const bool glued = pos == start && !words.empty();
        // Taken from the previous piece before this one is read, so the piece after a "." or "?"
        // mark opens a sentence.
        const bool sentenceStart = words.empty() || words.back().endsSentence();
        const std::size_t from = pos;
        TaskWord word;
        if (isDigit(text[pos])) {
            while (pos < text.size() && isDigit(text[pos]))
                ++pos;
            word.kind = TaskWord::Number;
            word.value = numberValue(std::u32string_view(text).substr(from, pos - from));
        } else if (isLetter(text[pos])) {
            while (pos < text.size() && isLetter(text[pos]))
                ++pos;
            word = wordOf(std::u32string_view(text).substr(from, pos - from), sentenceStart);
            // Only standalone letters read as vessels are tracked. The indices of В are kept
            // because a Б may come later in the text.
            if (word.kind == TaskWord::Vessel && pos - from == 1) {
                cyrillicBe = cyrillicBe || text[from] == CyrillicBe;
                if (text[from] == CyrillicVe)
                    cyrillicVe.push_back(words.size());
            }
        } else {
            word.kind = TaskWord::Mark;
            // Any other character, including a letter outside the tested ranges, becomes a
            // one-character mark.
            word.text = text.substr(pos++, 1);
        }
        word.glued = glued;
        word.sentenceStart = sentenceStart;
        words.push_back(std::move(word));
    }
    // With a Б among the letters, В is the third vessel, not the look-alike of B.
    if (cyrillicBe)
        for (std::size_t i : cyrillicVe)
            words[i].vessel = VesselC;
    return words;
}

} // namespace litrion

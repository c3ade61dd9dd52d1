#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace litrion {

// One piece of a task's wording, as the goal reader sees it.
struct TaskWord {
    enum Kind { Word, Number, Vessel, Mark };

    Kind kind = Word;
    std::u32string text;     // Word: in lower case, with ё written as е; Mark: the character
    std::int32_t value = 0;  // Number
    int vessel = 0;          // Vessel: 0, 1, 2 for A, B, C
    bool glued = false;      // nothing between it and the piece before
    bool sentenceStart = false;

    bool is(std::u32string_view word) const { return kind == Word && text == word; }
    bool startsWith(std::u32string_view stem) const { return kind == Word && text.starts_with(stem); }
    bool isMark(char32_t c) const { return kind == Mark && text.size() == 1 && text[0] == c; }
    bool endsSentence() const;
    bool endsClause() const;
};

// Splits UTF-8 text into words, whole numbers (digits or "четыре"), vessel letters
// and punctuation. Vessel letters are a capital A, B or C standing alone, Latin or
// Cyrillic; a Cyrillic one that opens a sentence is the word "В", "С" or "А". A
// wording that letters its vessels А, Б, В means В for the third.
std::vector<TaskWord> splitTaskWords(std::string_view utf8);

} // namespace litrion

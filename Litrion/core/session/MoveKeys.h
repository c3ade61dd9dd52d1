#pragma once

#include <optional>
#include <string>

#include "Operation.h"

namespace litrion {

// The moves from the keyboard: the digits 1 to 6 fill and then empty A, B, C in
// the order of the buttons, and two vessel letters in a row pour the first into
// the second. A letter may be typed Latin or Cyrillic (А, В, С look the same on
// the vessels) and in either case; the window takes the keys printed A, B, C in any
// layout as well.
class MoveKeys {
public:
    // One typed character; the move it completes, if any. A character that is no
    // move key drops a letter typed before it.
    std::optional<Operation> typed(char32_t key);
    void forget() { pending_.reset(); }
    // Whether the character is one of the move keys.
    static bool isMoveKey(char32_t key);

private:
    std::optional<int> pending_;  // the vessel of the first letter
};

// "Клавиша 1", "Клавиши A, затем B (…: Ф, затем И)": what makes `op` from the keyboard, for a tooltip.
std::string moveKeysText(Operation op);

} // namespace litrion

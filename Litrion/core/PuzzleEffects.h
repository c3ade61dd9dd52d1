#pragma once

#include <string_view>

namespace litrion {

// What a move needs from the window: record a line, tell the user, redraw.
class PuzzleEffects {
public:
    virtual ~PuzzleEffects() = default;
    virtual void addCommand(std::string_view text) = 0;
    virtual void showMessage(std::string_view text) = 0;
    virtual void redraw() = 0;
};

} // namespace litrion

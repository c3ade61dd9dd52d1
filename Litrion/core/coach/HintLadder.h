#pragma once

#include <optional>
#include <span>
#include <string>

#include "Amounts.h"
#include "Operation.h"

namespace litrion {

// Hints in steps: asked again in the same state, the coach says more each time,
// from what to aim for, to which vessel to take, to the exact move. A move starts
// the ladder again; the hints given are counted for the pupil's record.
class HintLadder {
public:
    static constexpr int Steps = 3;

    // The next hint for `current`; `shortest` is a shortest way on from it, not empty.
    std::string next(const Amounts& capacities, const Amounts& current, std::span<const Operation> shortest);
    // Any move, even one that changed nothing, starts the ladder again.
    void moved() { step_ = 0; }
    // A new puzzle or goal: the count starts again too.
    void restart();
    int used() const { return used_; }

private:
    std::optional<Amounts> state_;
    int step_ = 0;  // steps given for state_
    int used_ = 0;
};

// The text of one step (1 to HintLadder::Steps) for `current`.
std::string hintText(int step, const Amounts& capacities, const Amounts& current, std::span<const Operation> shortest);

} // namespace litrion

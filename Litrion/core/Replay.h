#pragma once

#include <string>
#include <vector>

#include "Buckets.h"

namespace litrion {

// Runs a command list on the vessels line by line, as the buttons would, without
// recording anything. Stops at a line that is not a command or at a refused move.
class Replay {
public:
    enum class Outcome { Applied, Finished, NotACommand, Refused };

    struct StepResult {
        Outcome outcome;
        int line;  // 0-based row of the line looked at; -1 when finished
    };

    // Starts at the first line; the caller puts the vessels at their start.
    // The lines are read as they stand at each step.
    void begin();
    void stop() { active_ = false; }
    bool active() const { return active_; }
    int nextLine() const { return next_; }

    // Applies the next line to `buckets`. Any outcome but Applied ends the replay.
    StepResult step(const std::vector<std::string>& lines, TBuckets& buckets);

private:
    bool active_ = false;
    int next_ = 0;
};

} // namespace litrion

/*
 * Steps a command list through the vessels one line at a time. begin rewinds the cursor, and each
 * step either applies the next line and advances, or clears active and reports why it stopped.
 */
#include "Replay.h"

#include "Operation.h"

namespace litrion {

void Replay::begin()
{
    active_ = true;
    next_ = 0;
}

Replay::StepResult Replay::step(const std::vector<std::string>& lines, TBuckets& buckets)
{
    if (next_ >= static_cast<int>(lines.size())) {
        active_ = false;
        return {Outcome::Finished, -1};
    }
    const int row = next_;
    const std::optional<Operation> op = operationFromText(lines[static_cast<std::size_t>(row)]);
    if (!op) {
        active_ = false;
        return {Outcome::NotACommand, row};
    }
    if (isRefused(buckets, *op)) {
        active_ = false;
        return {Outcome::Refused, row};
    }
    applyOperation(buckets, *op);
    ++next_;
    return {Outcome::Applied, row};
}

} // namespace litrion

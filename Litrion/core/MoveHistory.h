#pragma once

#include <vector>

#include "Buckets.h"
#include "Operation.h"

namespace litrion {

// The moves applied since the last fresh start, for undo and redo. A move is kept
// with the amounts before it, so taking it back restores them exactly.
class MoveHistory {
public:
    struct Step {
        Operation op;
        TBuckets before;
    };

    void clear();
    // A new move: it can be taken back, and whatever was taken back before is gone.
    void recorded(Operation op, const TBuckets& before);
    // Makes room for `moves` more, so recording them cannot run out of memory halfway.
    void reserve(std::size_t moves) { done_.reserve(done_.size() + moves); }

    bool canUndo() const { return !done_.empty(); }
    bool canRedo() const { return !undone_.empty(); }
    // Moves applied and not taken back.
    int movesMade() const { return static_cast<int>(done_.size()); }
    // The amounts before the first move kept, or `current` when there is none.
    const TBuckets& startState(const TBuckets& current) const { return done_.empty() ? current : done_.front().before; }

    // The move to take back; it moves to the redo side. Precondition: canUndo().
    Step undo();
    // The move to apply again; the caller applies it, which records it anew.
    // Precondition: canRedo().
    Operation redoNext() const { return undone_.back().op; }
    // After a redone move was recorded: keeps the rest of the redo side.
    void redone(Operation op, const TBuckets& before);

private:
    std::vector<Step> done_;
    std::vector<Step> undone_;
};

} // namespace litrion

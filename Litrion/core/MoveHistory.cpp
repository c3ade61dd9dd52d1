/*
 * Keeps an undo stack and a redo stack of moves, each with the amounts before it. A new move
 * empties the redo stack, while redone removes only the entry it replays.
 */
#include "MoveHistory.h"

namespace litrion {

void MoveHistory::clear()
{
    done_.clear();
    undone_.clear();
}

void MoveHistory::recorded(Operation op, const TBuckets& before)
{
    done_.push_back({op, before});
    undone_.clear();
}

MoveHistory::Step MoveHistory::undo()
{
    // Precondition: canUndo(). The step also goes onto the redo side, so redoNext can replay its
    // operation.
    Step step = done_.back();
    done_.pop_back();
    undone_.push_back(step);
    return step;
}

void MoveHistory::redone(Operation op, const TBuckets& before)
{
    // Only the replayed entry leaves the redo side; the rest stays for further redo.
    undone_.pop_back();
    done_.push_back({op, before});
}

} // namespace litrion

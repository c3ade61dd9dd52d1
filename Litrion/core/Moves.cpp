/*
 * Carries out one button press: a refused move only shows the refusal text; otherwise the command
 * is recorded, applied, then redrawn.
 */
#include "Moves.h"

#include "UserTexts.h"

namespace litrion {

bool performOperation(TBuckets& buckets, Operation op, PuzzleEffects& effects)
{
    if (isRefused(buckets, op)) {
        effects.showMessage(RefusalText);
        return false;
    }
    effects.addCommand(commandText(op));
    applyOperation(buckets, op);
    effects.redraw();
    return true;
}

} // namespace litrion

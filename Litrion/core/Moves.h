#pragma once

#include "Buckets.h"
#include "Operation.h"
#include "PuzzleEffects.h"

namespace litrion {


// One button press: refuse (C absent), record, change, redraw — in that order.
// Returns false when refused.
bool performOperation(TBuckets& buckets, Operation op, PuzzleEffects& effects);

} // namespace litrion

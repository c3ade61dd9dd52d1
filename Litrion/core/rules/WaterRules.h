#pragma once

#include <optional>
#include <string_view>

#include "Operation.h"

namespace litrion {

// Which of the moves a task allows. A school-book task pours milk or kvass from a
// full vessel: nothing comes from a tap and nothing may be poured away, so only
// the six pours between vessels remain. By default every move is allowed.
struct WaterRules {
    bool tap = true;   // "Наполни X" fills from a tap
    bool sink = true;  // "Вылей X" pours into a sink

    bool operator==(const WaterRules&) const = default;

    // Every move allowed: the puzzle as the buttons know it.
    bool standard() const { return tap && sink; }
    bool allows(Operation op) const { return reasonAgainst(op).empty(); }
    // Why the task refuses `op` ("в этой задаче нет крана"), or an empty text.
    std::string_view reasonAgainst(Operation op) const
    {
        const MoveKind kind = moveInfo(op).kind();
        if (kind == MoveKind::Fill && !tap)
            return "в этой задаче нет крана";
        if (kind == MoveKind::Empty && !sink)
            return "в этой задаче воду выливать нельзя";
        return {};
    }
};

} // namespace litrion

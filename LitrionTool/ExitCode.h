#pragma once

namespace litrion::tool {

// What scripts can rely on; 64 is EX_USAGE from sysexits.h.
enum ExitCode : int {
    Success = 0,
    Failed = 1,       // a file is unreadable or bad, a check or a run failed, the solver refused
    Unreachable = 2,  // solve: the goal can never be reached
    UsageFailure = 64,
};

} // namespace litrion::tool

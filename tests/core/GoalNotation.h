#pragma once

#include <optional>
#include <string>

#include "SolverGoal.h"

// A goal written as the collection's index writes it: "4" (in any vessel), "A=4"
// (in vessel A), "4/4/0" (exactly these amounts in A, B and C), "4+4" (4 in two
// vessels, an equal split); "-" for none.
inline std::string goalNotation(const std::optional<litrion::SolverGoal>& goal)
{
    using litrion::SolverGoal;
    if (!goal)
        return "-";
    switch (goal->kind) {
    case SolverGoal::AnyVessel:
        return std::to_string(goal->amount);
    case SolverGoal::Vessel:
        return std::string(1, static_cast<char>('A' + goal->vessel)) + "=" + std::to_string(goal->amount);
    case SolverGoal::State:
        return std::to_string(goal->state[0]) + "/" + std::to_string(goal->state[1]) + "/"
            + std::to_string(goal->state[2]);
    case SolverGoal::Split:
        return std::to_string(goal->amount) + "+" + std::to_string(goal->amount);
    }
    return "?";
}

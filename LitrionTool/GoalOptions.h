#pragma once

#include <QCommandLineOption>
#include <QList>
#include <optional>

#include "SolverGoal.h"

namespace litrion::tool {

class CommandParser;

// --target N [--vessel X] | --state a,b,c: a goal given on the command line.
class GoalOptions {
public:
    static QList<QCommandLineOption> options();

    // The goal the options give, or nothing when none is given; throws UsageError
    // when they do not read or contradict each other.
    static std::optional<SolverGoal> goal(const CommandParser& parser);
};

} // namespace litrion::tool

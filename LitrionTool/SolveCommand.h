#pragma once

#include <string>
#include <vector>

#include "Command.h"
#include "Solver.h"
#include "SolverGoal.h"

namespace litrion::tool {

// litrion-tool solve TASK ...: a shortest solution of the task, as the lines of an
// algorithm the trainer can load.
class SolveCommand : public Command {
public:
    CommandSyntax syntax() const override;
    QString summary() const override;

protected:
    int execute(const CommandParser& parser, ToolOutput& output) override;

private:
    static SolverGoal goalOf(const CommandParser& parser);
};

} // namespace litrion::tool

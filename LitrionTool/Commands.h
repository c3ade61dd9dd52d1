#pragma once

#include "Tool.h"

namespace litrion::tool {

// The subcommands of litrion-tool, listed in Tool.cpp's table: each its syntax, its
// line in the general help and its handler.

// check FILE...: whether the trainer would open each file, and what it would find there.
CommandSyntax checkSyntax();
QString checkSummary();
int check(const CommandParser& parser, ToolOutput& output);

// solve TASK ...: a shortest solution, as the lines of an algorithm.
CommandSyntax solveSyntax();
QString solveSummary();
int solve(const CommandParser& parser, ToolOutput& output);

// run TASK ALGORITHM: the algorithm replayed on the task step by step.
CommandSyntax runSyntax();
QString runSummary();
int run(const CommandParser& parser, ToolOutput& output);

// grade TASK ALG...: a class report of pupils' algorithms, in GradeReport.cpp.
CommandSyntax gradeSyntax();
QString gradeSummary();
int grade(const CommandParser& parser, ToolOutput& output);

// make FOLDER: a worksheet of new tasks, in MakeSheet.cpp.
CommandSyntax makeSyntax();
QString makeSummary();
int make(const CommandParser& parser, ToolOutput& output);

} // namespace litrion::tool

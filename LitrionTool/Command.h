#pragma once

#include <QStringList>

#include "CommandParser.h"

namespace litrion::tool {

class ToolOutput;

// One subcommand of litrion-tool. The parsing, the help and the reporting of bad
// files are the same for all of them and live here.
class Command {
public:
    virtual ~Command() = default;

    virtual CommandSyntax syntax() const = 0;
    // One line for the list of commands in the general help.
    virtual QString summary() const = 0;

    // `arguments` are those after the command's name. Returns the exit status;
    // a wrong command line is thrown as UsageError.
    int run(const QStringList& arguments, ToolOutput& output);

protected:
    // Runs the parsed command. InputError and FileError may be thrown: they are
    // reported as a failure with status Failed.
    virtual int execute(const CommandParser& parser, ToolOutput& output) = 0;
};

} // namespace litrion::tool

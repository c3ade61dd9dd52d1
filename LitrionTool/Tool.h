#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "Command.h"

namespace litrion::tool {

class ToolOutput;

// litrion-tool as a whole: picks the command and turns a wrong command line into a
// message and the usage status. main() only supplies the arguments and the streams.
class Tool {
public:
    Tool();

    // `arguments` are those after the program's name. Returns the exit status.
    int run(const QStringList& arguments, ToolOutput& output);

    QString helpText() const;

private:
    Command* find(const QString& name) const;
    int runCommand(Command& command, const QStringList& arguments, ToolOutput& output);

    std::vector<std::unique_ptr<Command>> commands_;
};

} // namespace litrion::tool

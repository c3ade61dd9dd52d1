#pragma once

#include <string>
#include <vector>

#include "Command.h"
#include "TaskFile.h"

namespace litrion::tool {

// litrion-tool check FILE...: whether the trainer would open each file, and what it
// would find there. A bad file does not stop the check of the others.
class CheckCommand : public Command {
public:
    CommandSyntax syntax() const override;
    QString summary() const override;

protected:
    int execute(const CommandParser& parser, ToolOutput& output) override;

private:
    static void checkFile(const QString& path, ToolOutput& output);
    static void reportTask(const QString& path, const TaskFile& task, ToolOutput& output);
    static void reportAlgorithm(const QString& path, const std::vector<std::string>& lines, ToolOutput& output);
};

} // namespace litrion::tool

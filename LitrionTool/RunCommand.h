#pragma once

#include <QJsonArray>
#include <QStringList>
#include <string>
#include <vector>

#include "Buckets.h"
#include "Command.h"
#include "Replay.h"

namespace litrion::tool {

// litrion-tool run TASK ALGORITHM: replays the algorithm on the task as the buttons
// would and shows the amounts after every step.
class RunCommand : public Command {
public:
    CommandSyntax syntax() const override;
    QString summary() const override;

protected:
    int execute(const CommandParser& parser, ToolOutput& output) override;

private:
    // The steps done so far, in both forms.
    struct Trace {
        QJsonArray steps;
        QStringList text;

        void add(int line, const std::string& command, const TBuckets& buckets);
    };

    static QString stopMessage(const Replay::StepResult& stop, const std::vector<std::string>& lines);
};

} // namespace litrion::tool

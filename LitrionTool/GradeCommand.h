#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "Command.h"
#include "Grade.h"

namespace litrion::tool {

// litrion-tool grade TASK ALG...: a class report. Every pupil's algorithm is replayed
// from the task's start as the trainer replays it and marked against the goal.
class GradeCommand : public Command {
public:
    CommandSyntax syntax() const override;
    QString summary() const override;

protected:
    int execute(const CommandParser& parser, ToolOutput& output) override;

private:
    struct Marked {
        QString file;
        std::optional<GradeRow> row;  // set once marked, or at once for a folder without algorithms
    };

    // The algorithm files named: a folder stands for every .lprg in it.
    static std::vector<Marked> algorithmFiles(const QStringList& arguments);
};

} // namespace litrion::tool

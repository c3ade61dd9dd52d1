#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include "Tool.h"
#include "ToolOutput.h"

namespace litrion::tool {

// What a command gave: its exit status and both streams.
struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

// Runs the tool's commands in-process, as the program does.
inline ToolRun runTool(const QStringList& arguments)
{
    ToolRun run;
    QTextStream outStream(&run.out);
    QTextStream errStream(&run.err);
    ToolOutput output(outStream, errStream);
    run.code = Tool().run(arguments, output);
    outStream.flush();
    errStream.flush();
    return run;
}

} // namespace litrion::tool

#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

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

// What the built program gave: its exit status and both streams, as bytes.
struct ProgramRun {
    int code = -1;
    std::string out;
    std::string err;
};

// The built program, with `prepare` run in the child before it starts.
inline ProgramRun runProgram(
    const QStringList& arguments, const std::function<void()>& prepare = {}, const QString& standardOutput = {})
{
    QProcess tool;
    if (prepare)
        tool.setChildProcessModifier(prepare);
    if (!standardOutput.isEmpty())
        tool.setStandardOutputFile(standardOutput);
    tool.start(QStringLiteral(LITRION_TOOL_PATH), arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    return {tool.exitCode(), tool.readAllStandardOutput().toStdString(), tool.readAllStandardError().toStdString()};
}

// A fresh folder for the files a test hands to the tool.
class ToolFolder : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    QString file(const QString& name, const QByteArray& bytes) const
    {
        QFile out(path(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << path(name).toStdString();
        out.write(bytes);
        return path(name);
    }

    QString folder(const QString& name) const
    {
        EXPECT_TRUE(QDir(dir_.path()).mkdir(name));
        return path(name);
    }

    QTemporaryDir dir_;
};

} // namespace litrion::tool

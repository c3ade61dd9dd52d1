#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace litrion::tool {

class ToolOutput;

// What scripts can rely on; 64 is EX_USAGE from sysexits.h.
enum ExitCode : int {
    Success = 0,
    Failed = 1,       // a file is unreadable or bad, a check or a run failed, the solver refused
    Unreachable = 2,  // solve: the goal can never be reached
    UsageFailure = 64,
};

// A command line the tool cannot act on; its text is shown to the user as it stands.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString message() const { return QString::fromStdString(what()); }
};

// What a command accepts, for its parser and for the help texts.
struct CommandSyntax {
    QString name;         // "solve"
    QString arguments;    // what follows the name in the usage line
    QString description;  // one paragraph for the command's help
    int minArguments = 0;
    int maxArguments = -1;  // -1: no limit
    QList<QCommandLineOption> options;  // besides --json and --help, which every command has
};

// One command's command line. Every failure is a UsageError with a Russian text.
class CommandParser {
public:
    explicit CommandParser(CommandSyntax syntax);

    // `arguments` are those after the command's name.
    void parse(const QStringList& arguments);

    bool helpRequested() const;
    bool json() const;
    bool isSet(const QString& option) const { return parser_.isSet(option); }
    QString value(const QString& option) const { return parser_.value(option); }
    QStringList arguments() const { return parser_.positionalArguments(); }

    QString usage() const;
    QString helpText() const;

private:
    void checkArgumentCount() const;
    QString optionsHelp() const;

    CommandSyntax syntax_;
    QCommandLineParser parser_;
};

// One subcommand: what it accepts, a line for the general help, and what it does.
// The handler may throw InputError and FileError, reported as a failure with status
// Failed, and UsageError, reported as a wrong command line.
struct Command {
    CommandSyntax (*syntax)();
    QString (*summary)();
    int (*run)(const CommandParser& parser, ToolOutput& output);
};

// The command line makes pages of PDF (grade --pdf, make), whose text needs fonts.
bool needsFonts(const QStringList& arguments);

// litrion-tool as a whole: picks the command from its table and turns a wrong command
// line into a message and the usage status. main() only supplies the arguments and
// the streams.
class Tool {
public:
    // `arguments` are those after the program's name. Returns the exit status.
    int run(const QStringList& arguments, ToolOutput& output);

    QString helpText() const;
};

} // namespace litrion::tool

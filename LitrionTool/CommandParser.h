#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

namespace litrion::tool {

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

} // namespace litrion::tool

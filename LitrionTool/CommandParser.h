#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include "CommandSyntax.h"

namespace litrion::tool {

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

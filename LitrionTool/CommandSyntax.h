#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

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

} // namespace litrion::tool

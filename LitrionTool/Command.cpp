/*
 * Gives every subcommand the same path: parse the arguments, answer --help, switch the output to
 * JSON when asked, then execute. Read and write errors are turned into a Failed report.
 */
#include "Command.h"

#include "ExitCode.h"
#include "FileIO.h"
#include "InputError.h"
#include "ToolOutput.h"

namespace litrion::tool {

int Command::run(const QStringList& arguments, ToolOutput& output)
{
    CommandParser parser(syntax());
    parser.parse(arguments);
    // Help is printed before setJson is called, so it comes as plain text even alongside --json. A
    // UsageError from parse leaves run uncaught.
    if (parser.helpRequested()) {
        output.text(parser.helpText());
        return Success;
    }
    output.setJson(parser.json());
    try {
        return execute(parser, output);
    } catch (const InputError& error) {
        output.failure(error.toJson(), error.toText());
    } catch (const FileError& error) {
        // Only written files get here: input files come as InputError.
        const QString message = QString::fromStdString(error.what());
        output.failure({{"ok", false}, {"error", message}}, message);
    }
    return Failed;
}

} // namespace litrion::tool

#pragma once

#include <QString>
#include <string>
#include <vector>

#include "FileKind.h"
#include "TaskFile.h"

namespace litrion::tool {

// Reads the tool's input files exactly as the trainer loads them, so that what
// passes here opens there too. Failures are thrown as InputError.
class InputFiles {
public:
    using Kind = FileKind;

    // The kind as JSON reports name it.
    static QString kindName(Kind kind);

    // A task that does not read is an error, with the line at fault.
    static TaskFile readTask(const QString& path);
    static std::vector<std::string> readAlgorithm(const QString& path);

private:
    static std::string readBytes(const QString& path, Kind kind);
};

} // namespace litrion::tool

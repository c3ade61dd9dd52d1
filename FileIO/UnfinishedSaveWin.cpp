#include "UnfinishedSave.h"

#include "WinFiles.h"

namespace litrion::unfinishedsave {

// Windows has no signals to end a program with: its console sends Ctrl+C, Ctrl+Break and
// the closing of its window as events. A pipe whose reader has gone fails the write anyway.
void installSignalHandlers()
{
    litrion::win::installConsoleHandler();
}

} // namespace litrion::unfinishedsave

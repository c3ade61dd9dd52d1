#pragma once

#include <sys/types.h>

#include <QByteArray>

// What a save leaves behind while it runs, kept where a signal handler can reach it
// without allocating: the temporary file to remove, or the copy of the old content to
// name, when the program is ended half-way through.
namespace litrion::unfinishedsave {

// Creates the temporary file at `path` with open(2)'s flags and mode, and has it removed
// if the program is ended from now on, with no moment in between; the descriptor or -1.
int createTemporary(const QByteArray& path, int flags, mode_t mode);
// The old content of `target` is whole in `backup` now, created by createTemporary: the
// handler says where it is instead of removing it.
void trackBackup(const QByteArray& target, const QByteArray& backup);
// Nothing is left behind any more.
void forget();

// Ctrl+C, SIGTERM and SIGHUP remove the temporary file of a save in progress (or name its
// backup) and then end the program as they would have; a reader that went away is a failed
// write, not a death; so is a file beyond the size limit.
void installSignalHandlers();

} // namespace litrion::unfinishedsave

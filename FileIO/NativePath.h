#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// File names on Linux are bytes, and not every name is valid UTF-8. Qt decodes names as
// UTF-8 and turns such bytes into U+FFFD, after which the file cannot be found again.
// Here each byte that is not part of valid UTF-8 becomes a lone surrogate U+DC80..U+DCFF
// (as Python's "surrogateescape" does), so a name goes back to the file system unchanged.

// A name as the file system gives it (a command-line argument, a directory entry).
QString pathFromNative(const QByteArray& bytes);

// The command line from argv[first] on, each argument converted as by pathFromNative.
QStringList nativeArguments(int argc, char* argv[], int first = 0);

// The bytes to hand to the file system for a name made by pathFromNative or typed by a user.
QByteArray nativePath(const QString& path);

// The path as a person reads it: a part of it that is not UTF-8 (a name unzipped from a
// Windows archive) decoded by the rule file lines are read with. For showing only: the
// file system knows the file by `path`.
QString readablePath(const QString& path);

// The path made absolute against the current folder and cleaned of "." and "..",
// without passing it through Qt's own (lossy) file-name conversion.
QString absolutePath(const QString& path);

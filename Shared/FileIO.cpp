/*
 * Turns input and output failures into a FileError whose text is the action, the path in «» and
 * the system's reason. Descriptor closes its file descriptor itself when destroyed. Two stat
 * checks tell whether a path can be read at once and whether two paths name one file.
 */
#include "FileIO.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "FileFailure.h"
#include "NativePath.h"
#include "SystemError.h"

namespace fileio {

void fail(const char* what, const QString& path, const QString& reason)
{
    // The message reads as `what «path»: reason`, and it is shown to the user as it stands.
    throw FileError(QStringLiteral("%1 «%2»: %3").arg(QString::fromUtf8(what), path, reason).toStdString());
}

void failWithErrno(const char* what, const QString& path, int errnum)
{
    fail(what, path, systemErrorText(errnum));
}

QString folderReason()
{
    return QStringLiteral("это папка, а не файл");
}

Descriptor::~Descriptor()
{
    close();
}

int Descriptor::close()
{
    // Closing again, or closing a descriptor that was never opened, succeeds without a system
    // call.
    if (fd_ < 0)
        return 0;
    const int result = ::close(fd_);
    fd_ = -1;
    // After EINTR the descriptor is gone on Linux; the data went through or a later fsync said so.
    return result == 0 || errno == EINTR ? 0 : errno;
}

} // namespace fileio

bool readsAtOnce(const QString& path)
{
    struct stat info {};
    if (::stat(nativePath(path).constData(), &info) != 0)
        return true;  // the read reports why
    // Only regular files and folders count; a pipe, socket or device gives false.
    return S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
}

bool sameFile(const QString& first, const QString& second)
{
    struct stat a {};
    struct stat b {};
    // Same device and inode means both paths reach one file, through a link or a hard link; false
    // when either path cannot be stat'ed.
    return ::stat(nativePath(first).constData(), &a) == 0 && ::stat(nativePath(second).constData(), &b) == 0
        && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

/*
 * Holds the parts of reading and saving shared across platforms: the Russian reasons and the throw
 * of FileError that joins action, path and reason. Off Windows it also holds Descriptor's POSIX
 * close and the stat checks behind readsAtOnce and sameFile. The bytes overload of
 * writeFileAtomically wraps the string in a FileContent, so both overloads end in the streaming
 * save.
 */
#include "FileIO.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>

#include "FileFailure.h"
#include "NativePath.h"
#include "SystemError.h"

namespace litrion::fileio {

void fail(const char* what, const QString& path, const QString& reason)
{
    // The message reads like "Не удалось сохранить файл «a.lprg»: это папка, а не файл", and
    // FileError carries it as UTF-8.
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

QString pipeReason()
{
    return QStringLiteral("это именованный канал, а не файл: сохранение ждало бы, пока его прочтут; выберите обычный файл");
}

QString tooBigReason(std::size_t maxBytes)
{
    // Counted in whole mebibytes, rounded down: the default 64 MiB bound gives 64, and a bound
    // under 1 MiB falls back to a count of bytes.
    const std::size_t mebibytes = maxBytes / (1024 * 1024);
    return mebibytes > 0 ? QStringLiteral("в нём больше %1 МиБ, а задания и алгоритмы такими не бывают").arg(mebibytes)
                         : QStringLiteral("в нём больше %1 байт").arg(maxBytes);
}

QString silentReason(std::chrono::milliseconds quiet)
{
    return QStringLiteral("из него ничего не приходит %1 с (в канал никто не пишет?)")
        .arg(std::chrono::duration_cast<std::chrono::seconds>(quiet).count());
}

QString busyReason()
{
    return QStringLiteral("его сейчас сохраняет другая программа или другое окно; подождите, пока сохранение там "
                          "закончится, и сохраните ещё раз");
}

QString keptOldContent(const QString& backup)
{
    return QStringLiteral("прежнее содержимое файла — в «%1»").arg(backup);
}

#ifndef _WIN32

Descriptor::~Descriptor()
{
    close();
}

int Descriptor::close()
{
    if (fd_ < 0)
        return 0;
    const int result = ::close(fd_);
    // Cleared before returning, so a second close, the destructor's too, returns 0 and never
    // closes a number the system has since reused.
    fd_ = -1;
    // After EINTR the descriptor is gone on Linux; the data went through or a later fsync said so.
    return result == 0 || errno == EINTR ? 0 : errno;
}

#endif

} // namespace litrion::fileio

void writeFileAtomically(const QString& path, const std::string& bytes, const std::atomic_bool* cancelled)
{
    writeFileAtomically(path, FileContent([&bytes](const ContentSink& sink) { sink(bytes); }), cancelled);
}

#ifndef _WIN32
bool readsAtOnce(const QString& path)
{
    struct stat info {};
    if (::stat(nativePath(path).constData(), &info) != 0)
        return true;  // the read reports why
    return S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
}

bool sameFile(const QString& first, const QString& second)
{
    struct stat a {};
    struct stat b {};
    // Equal device and inode numbers mean one file; stat follows links, so a link matches its
    // target, and a path that cannot be stat'ed gives false.
    return ::stat(nativePath(first).constData(), &a) == 0 && ::stat(nativePath(second).constData(), &b) == 0
        && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
#endif

/*
 * Supplies the POSIX save's low-level steps: writing a buffer whole, a bounded wait for flock, a
 * temporary file unlinked unless renamed, and a synced backup of a file about to be overwritten in
 * place. Temporaries and backups are made through unfinishedsave::createTemporary and later
 * forgotten. Backup needs make before restore or remove, and its destructor unlinks the copy
 * unless a failed restore set keep_. Cancellation is checked between reads and writes and throws
 * SaveCancelled.
 */
#include "SaveFiles.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <array>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

#include "FileIO.h"
#include "NativePath.h"
#include "SystemError.h"
#include "UnfinishedSave.h"

namespace litrion::fileio {
namespace {

constexpr int PollSliceMs = 100;
constexpr std::size_t CopyBytes = 1 << 20;
// Long enough for a save of a usual algorithm to end, short enough not to look hung.
constexpr std::chrono::seconds LockWait{2};
constexpr std::chrono::milliseconds LockRetry{50};

void checkCancelled(const std::atomic_bool* cancelled)
{
    if (cancelled && cancelled->load())
        throw SaveCancelled{};
}

QByteArray fileNameOf(const QByteArray& file)
{
    return file.mid(file.lastIndexOf('/') + 1);
}

// 0, or the errno of the read or write that failed.
int copyAll(int from, int to, const std::atomic_bool* cancelled)
{
    const auto buffer = std::make_unique<std::array<char, CopyBytes>>();
    for (;;) {
        checkCancelled(cancelled);
        const ssize_t got = ::read(from, buffer->data(), buffer->size());
        if (got == 0)
            return 0;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        // A failed write ends the copy with its errno; whatever was already copied stays in the
        // destination.
        if (const int failed = writeAll(to, std::string_view(buffer->data(), static_cast<std::size_t>(got)), cancelled))
            return failed;
    }
}

bool folderTakesNoFiles(int errnum)
{
    // EROFS counts too: a read-only mount sends Backup::create on to the temporary folder.
    return errnum == EACCES || errnum == EPERM || errnum == EROFS;
}

} // namespace

int writeAll(int fd, std::string_view bytes, const std::atomic_bool* cancelled)
{
    checkCancelled(cancelled);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        // EAGAIN comes from a descriptor opened with O_NONBLOCK. poll's result is ignored because
        // the write is retried anyway, as soon as the device can take bytes or after at most 100
        // ms.
        if (written < 0 && errno == EAGAIN) {
            // A device that takes nothing now: waited for in slices, so the user may give up.
            pollfd request{fd, POLLOUT, 0};
            checkCancelled(cancelled);
            ::poll(&request, 1, PollSliceMs);
            continue;
        }
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write that takes zero bytes would loop forever, so it is reported as EIO.
        if (written == 0)
            return EIO;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

bool lockForSave(int fd, const std::atomic_bool* cancelled)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + LockWait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        // Any error other than a lock already held lets the save go on unlocked instead of failing
        // it.
        if (errno != EWOULDBLOCK)
            return true;
        // A 2 s wait with 50 ms pauses means about 40 tries before the file is reported busy.
        if (Clock::now() >= giveUp)
            return false;
        checkCancelled(cancelled);
        std::this_thread::sleep_for(LockRetry);
    }
    return true;
}

QByteArray folderOf(const QByteArray& file)
{
    const qsizetype slash = file.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    // "a.lprg" gives ".", "/a.lprg" gives "/", and "/x/a.lprg" gives "/x".
    return slash == 0 ? QByteArrayLiteral("/") : file.left(slash);
}

void syncFolder(const QByteArray& folder)
{
    Descriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

// ---- TempFile

int TempFile::create(const QByteArray& folder, mode_t mode)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        // O_EXCL turns a clash of random names into EEXIST and a new name, for at most 100 tries;
        // any other error ends the tries at once.
        name_ = folder + "/.litrion-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        fd_.reset(unfinishedsave::createTemporary(name_, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (fd_.valid() || errno != EEXIST)
            break;
    }
    if (fd_.valid())
        return 0;
    const int failed = errno;
    // An empty name_ tells the destructor there is nothing to unlink.
    name_.clear();
    return failed;
}

TempFile::~TempFile()
{
    fd_.close();
    if (!name_.isEmpty()) {
        ::unlink(name_.constData());
        unfinishedsave::forget();
    }
}

int TempFile::renameTo(const QByteArray& target)
{
    if (::rename(name_.constData(), target.constData()) != 0)
        return errno;
    // After the rename the file is the target, so name_ is cleared and the destructor leaves the
    // file alone.
    unfinishedsave::forget();
    name_.clear();
    return 0;
}

bool TempFile::takeIdentity(const struct stat& old)
{
    struct stat info {};
    if (::fstat(fd(), &info) != 0)
        return false;
    // fchown is tried only when owner or group differ, so saving one's own file needs no
    // privilege; fchmod then copies the permission bits, setuid, setgid and sticky included.
    if ((info.st_uid != old.st_uid || info.st_gid != old.st_gid) && ::fchown(fd(), old.st_uid, old.st_gid) != 0)
        return false;
    return ::fchmod(fd(), old.st_mode & 07777) == 0;
}

// ---- Backup

Backup::~Backup()
{
    fd_.close();
    unfinishedsave::forget();
    if (!name_.isEmpty() && !keep_)
        ::unlink(name_.constData());
}

// Beside the target, else in the temporary folder; a copy left by an earlier save that was
// cut off is never overwritten.
int Backup::create()
{
    const QByteArray besides[] = {folderOf(target_), QFile::encodeName(QDir::tempPath())};
    int failed = 0;
    for (const QByteArray& folder : besides) {
        for (int number = 1; number <= 100; ++number) {
            // Names run "a.lprg.litrion-backup", then with "-2" up to "-100"; a target with no
            // folder gets no "./" prefix.
            name_ = (folder == "." ? QByteArray() : folder + '/') + fileNameOf(target_) + BackupSuffix
                + (number > 1 ? '-' + QByteArray::number(number) : QByteArray());
            // Until the copy is whole the target is untouched: a signal removes the copy.
            fd_.reset(unfinishedsave::createTemporary(name_, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
            if (fd_.valid())
                return 0;
            failed = errno;
            if (failed != EEXIST)
                break;
        }
        // Only a folder that refuses new files sends the search on to the temporary folder; other
        // errors, or all 100 names taken, end it.
        if (!folderTakesNoFiles(failed))
            break;
    }
    name_.clear();
    return failed;
}

int Backup::copyFrom(int from, const std::atomic_bool* cancelled)
{
    if (const int failed = copyAll(from, fd_.get(), cancelled))
        return failed;
    if (::fsync(fd_.get()) != 0)
        return errno;
    return fd_.close();
}

void Backup::make(const std::atomic_bool* cancelled)
{
    const auto failWith = [this](int errnum) {
        fail(SaveFailed, path_, QStringLiteral("не удалось сделать запасную копию прежнего содержимого: %1").arg(systemErrorText(errnum)));
    };
    Descriptor old(::open(target_.constData(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
    if (!old.valid())
        failWith(errno);
    if (const int failed = create())
        failWith(failed);
    if (const int failed = copyFrom(old.get(), cancelled))
        failWith(failed);
    // The folder is synced so that the backup's name, and not just its bytes, survives a crash;
    // only then is it passed to trackBackup.
    syncFolder(folderOf(name_));
    unfinishedsave::trackBackup(target_, name_);
}

bool Backup::restore()
{
    Descriptor from(::open(name_.constData(), O_RDONLY | O_CLOEXEC));
    Descriptor to(::open(target_.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    // The target is written from its start and then cut where the copy ended, so old content is
    // whole again even if the failed write ran longer.
    const bool restored = from.valid() && to.valid() && copyAll(from.get(), to.get(), nullptr) == 0
        && ::ftruncate(to.get(), ::lseek(to.get(), 0, SEEK_CUR)) == 0 && ::fsync(to.get()) == 0 && to.close() == 0;
    // A failed restore keeps the backup on disk, because it is then the only full copy of the old
    // content.
    keep_ = !restored;
    return restored;
}

void Backup::remove()
{
    unfinishedsave::forget();
    ::unlink(name_.constData());
    name_.clear();
}

} // namespace litrion::fileio

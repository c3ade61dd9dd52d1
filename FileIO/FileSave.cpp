// Saving a file so that a failure at any byte leaves the old one as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "FileFailure.h"
#include "FileIO.h"
#include "NativePath.h"
#include "SaveFiles.h"

using namespace litrion::fileio;

namespace {

// Pieces of content gathered into blocks of a size the disk writes well.
constexpr std::size_t BlockBytes = 1 << 20;
// As many links in a row as the system itself follows.
constexpr int MaxLinkHops = 40;

// Why a save does not go to an existing file of this kind; empty when it may.
QString refusalFor(mode_t mode)
{
    if (S_ISDIR(mode))
        return folderReason();
    if (S_ISFIFO(mode))
        return pipeReason();
    if (S_ISSOCK(mode))
        return QStringLiteral("это сокет, а не файл; выберите обычный файл");
    return {};
}

class Saver {
public:
    Saver(const QString& path, const FileContent& content, const std::atomic_bool* cancelled)
        : path_(path), content_(content), cancelled_(cancelled)
    {
    }

    void save();

private:
    [[noreturn]] void failWithErrno(int errnum) const { litrion::fileio::failWithErrno(SaveFailed, path_, errnum); }
    void check(int errnum) const
    {
        if (errnum != 0)
            failWithErrno(errnum);
    }
    void refuseKind(mode_t mode) const
    {
        const QString refusal = refusalFor(mode);
        if (!refusal.isEmpty())
            fail(SaveFailed, path_, refusal);
    }
    QByteArray followLinks(QByteArray file) const;
    // False when the file must be written in place to stay what it is.
    bool replace(const QByteArray& target, const struct stat* old);
    void writeInPlace(const QByteArray& target);
    // Overwrites a regular file with the content, to its last byte.
    void writeOver(int fd);
    // Writes the whole content to the descriptor, failing at the first byte that is not written.
    void writeContent(int fd) const;
    std::size_t contentSize() const;

    const QString& path_;
    const FileContent& content_;
    const std::atomic_bool* cancelled_;
};

// Links are followed to their end, a dangling one too, so that the link still points at
// the saved file afterwards, as editors do.
QByteArray Saver::followLinks(QByteArray file) const
{
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        char next[PATH_MAX];
        const ssize_t length = ::readlink(file.constData(), next, sizeof next);
        if (length < 0)
            return file;  // not a link; if it is not there either, creating it says why
        if (static_cast<std::size_t>(length) == sizeof next)
            failWithErrno(ENAMETOOLONG);
        const QByteArray link(next, length);
        file = link.startsWith('/') ? link : folderOf(file) + '/' + link;
    }
    failWithErrno(ELOOP);
}

void Saver::writeContent(int fd) const
{
    std::string block;
    block.reserve(BlockBytes);
    const auto flush = [&] {
        check(writeAll(fd, block, cancelled_));
        block.clear();
    };
    content_([&](std::string_view piece) {
        if (block.size() + piece.size() > BlockBytes)
            flush();
        if (piece.size() >= BlockBytes)
            check(writeAll(fd, piece, cancelled_));
        else
            block += piece;
    });
    flush();
}

std::size_t Saver::contentSize() const
{
    std::size_t size = 0;
    content_([&](std::string_view piece) { size += piece.size(); });
    return size;
}

void Saver::save()
{
    const QByteArray target = followLinks(nativePath(path_));
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        failWithErrno(errno);
    if (exists)
        refuseKind(old.st_mode);
    // A renamed file would slip past a file the user made read-only.
    if (exists && ::access(target.constData(), W_OK) != 0)
        failWithErrno(errno);
    // A device cannot be replaced by renaming, and a new file would drop the other hard links.
    const bool inPlace = exists && (!S_ISREG(old.st_mode) || old.st_nlink > 1);
    if (inPlace || !replace(target, exists ? &old : nullptr))
        writeInPlace(target);
}

bool Saver::replace(const QByteArray& target, const struct stat* old)
{
    TempFile temp;
    const int created = temp.create(folderOf(target), old ? S_IRUSR | S_IWUSR : 0666);
    // A folder that takes no new files may still hold a file that may be written.
    if (old && (created == EACCES || created == EPERM))
        return false;
    check(created);
    if (old && !temp.takeIdentity(*old))
        return false;
    writeContent(temp.fd());
    if (::fsync(temp.fd()) != 0)
        failWithErrno(errno);
    check(temp.close());
    const int renamed = temp.renameTo(target);
    // A file mounted over another cannot be renamed over, only written.
    if (old && renamed == EBUSY)
        return false;
    check(renamed);
    syncFolder(folderOf(target));
    return true;
}

void Saver::writeInPlace(const QByteArray& target)
{
    // Not blocking, so that a device that takes nothing now leaves the user a way out.
    Descriptor fd(::open(target.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid())
        failWithErrno(errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        failWithErrno(errno);
    refuseKind(info.st_mode);
    if (!S_ISREG(info.st_mode)) {
        writeContent(fd.get());
        check(fd.close());
        return;
    }
    if (!lockForSave(fd.get(), cancelled_))
        fail(SaveFailed, path_, busyReason());
    Backup backup(target, path_);
    backup.make(cancelled_);
    try {
        writeOver(fd.get());
        check(fd.close());
    } catch (const FileError& error) {
        if (!backup.restore())
            throw FileError(std::string(error.what()) + QStringLiteral("; %1").arg(keptOldContent(pathFromNative(backup.name()))).toStdString());
        throw;
    } catch (...) {
        if (!backup.restore())
            fail(SaveFailed, path_, QStringLiteral("запись прервана, %1").arg(keptOldContent(pathFromNative(backup.name()))));
        throw;
    }
    backup.remove();
}

void Saver::writeOver(int fd)
{
    const auto size = static_cast<off_t>(contentSize());
    // Claiming the space first: a full disk or a size limit then fails before a byte is overwritten.
    if (size > 0 && ::fallocate(fd, 0, 0, size) != 0 && errno != EOPNOTSUPP)
        failWithErrno(errno);
    writeContent(fd);
    if (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0)
        failWithErrno(errno);
}

} // namespace

void writeFileAtomically(const QString& path, const FileContent& content, const std::atomic_bool* cancelled)
{
    Saver(path, content, cancelled).save();
}

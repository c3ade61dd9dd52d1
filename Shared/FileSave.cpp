// Saving a file so that a failure at any byte leaves the old one as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "FileFailure.h"
#include "FileIO.h"
#include "NativePath.h"

using namespace fileio;

namespace {

// 0, or the errno of the write that failed; a short write is retried until the disk says why.
int writeAll(int fd, std::string_view bytes)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

QByteArray folderOf(const QByteArray& file)
{
    const qsizetype slash = file.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : file.left(slash);
}

// A link is followed, so that it still points at the saved file afterwards.
QByteArray resolvedTarget(const QByteArray& file)
{
    char resolved[PATH_MAX];
    return ::realpath(file.constData(), resolved) ? QByteArray(resolved) : file;
}

// A new file beside the target, removed again unless it was renamed over the target.
class TempFile {
public:
    // 0, or the errno of the failed creation.
    int create(const QByteArray& folder, mode_t mode)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = folder + "/.litrion-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
            fd_.reset(::open(name_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
            if (fd_.valid() || errno != EEXIST)
                break;
        }
        return fd_.valid() ? 0 : errno;
    }

    ~TempFile()
    {
        fd_.close();
        if (!name_.isEmpty())
            ::unlink(name_.constData());
    }

    int fd() const { return fd_.get(); }
    int close() { return fd_.close(); }
    int renameTo(const QByteArray& target)
    {
        if (::rename(name_.constData(), target.constData()) != 0)
            return errno;
        name_.clear();
        return 0;
    }

    // Takes the old file's owner and permissions; false when they cannot be kept.
    bool takeIdentity(const struct stat& old)
    {
        struct stat info {};
        if (::fstat(fd(), &info) != 0)
            return false;
        if ((info.st_uid != old.st_uid || info.st_gid != old.st_gid) && ::fchown(fd(), old.st_uid, old.st_gid) != 0)
            return false;
        return ::fchmod(fd(), old.st_mode & 07777) == 0;
    }

private:
    QByteArray name_;
    Descriptor fd_;
};

void syncFolder(const QByteArray& folder)
{
    // The rename is done and the data are on the disk; some file systems cannot sync a folder.
    Descriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

// Pieces of content gathered into blocks of a size the disk writes well.
constexpr std::size_t BlockBytes = 1 << 20;

class Saver {
public:
    Saver(const QString& path, const FileContent& content) : path_(path), content_(content) {}

    void save();

private:
    [[noreturn]] void failWithErrno(int errnum) const { fileio::failWithErrno(SaveFailed, path_, errnum); }
    void check(int errnum) const
    {
        if (errnum != 0)
            failWithErrno(errnum);
    }
    // False when the file must be written in place to stay what it is.
    bool replace(const QByteArray& target, const struct stat* old);
    void writeInPlace(const QByteArray& target);
    // Writes the whole content to the descriptor, failing at the first byte that is not written.
    void writeContent(int fd) const;
    std::size_t contentSize() const;

    const QString& path_;
    const FileContent& content_;
};

void Saver::writeContent(int fd) const
{
    std::string block;
    block.reserve(BlockBytes);
    const auto flush = [&] {
        check(writeAll(fd, block));
        block.clear();
    };
    content_([&](std::string_view piece) {
        if (block.size() + piece.size() > BlockBytes)
            flush();
        if (piece.size() >= BlockBytes)
            check(writeAll(fd, piece));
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
    const QByteArray target = resolvedTarget(nativePath(path_));
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        failWithErrno(errno);
    if (exists && S_ISDIR(old.st_mode))
        fail(SaveFailed, path_, folderReason());
    // A renamed file would slip past a file the user made read-only.
    if (exists && ::access(target.constData(), W_OK) != 0)
        failWithErrno(errno);
    // A device or a pipe cannot be replaced by renaming, and a new file would drop the other hard links.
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
    check(temp.renameTo(target));
    syncFolder(folderOf(target));
    return true;
}

void Saver::writeInPlace(const QByteArray& target)
{
    // Not blocking, so that a pipe without a reader is refused at once instead of freezing.
    Descriptor fd(::open(target.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (!fd.valid() && errno == ENXIO && ::stat(target.constData(), &info) == 0 && S_ISFIFO(info.st_mode))
        fail(SaveFailed, path_, QStringLiteral("из канала никто не читает"));
    if (!fd.valid())
        failWithErrno(errno);
    if (::fstat(fd.get(), &info) != 0 || ::fcntl(fd.get(), F_SETFL, 0) != 0)
        failWithErrno(errno);
    const bool regular = S_ISREG(info.st_mode);
    const auto size = regular ? static_cast<off_t>(contentSize()) : 0;
    // Claiming the space first: a full disk or a size limit then fails before a byte is overwritten.
    if (regular && size > 0 && ::fallocate(fd.get(), 0, 0, size) != 0 && errno != EOPNOTSUPP)
        failWithErrno(errno);
    writeContent(fd.get());
    if (regular && (::ftruncate(fd.get(), size) != 0 || ::fsync(fd.get()) != 0))
        failWithErrno(errno);
    check(fd.close());
}

} // namespace

void writeFileAtomically(const QString& path, const FileContent& content)
{
    Saver(path, content).save();
}

void writeFileAtomically(const QString& path, const std::string& bytes)
{
    writeFileAtomically(path, FileContent([&bytes](const ContentSink& sink) { sink(bytes); }));
}

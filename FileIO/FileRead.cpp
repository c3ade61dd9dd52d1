// Reading a task or algorithm file whole, up to a bound, without waiting forever on a pipe.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <new>

#include "FileFailure.h"
#include "FileIO.h"
#include "NativePath.h"

using namespace litrion::fileio;

namespace {

constexpr std::size_t ChunkBytes = 64 * 1024;
constexpr int PollSliceMs = 100;

class Reader {
public:
    Reader(const QString& path, const ReadLimits& limits) : path_(path), limits_(limits) {}

    std::string read();

private:
    [[noreturn]] void fail(const QString& reason) const { litrion::fileio::fail(ReadFailed, path_, reason); }
    [[noreturn]] void failWithErrno(int errnum) const { litrion::fileio::failWithErrno(ReadFailed, path_, errnum); }
    [[noreturn]] void failTooBig() const;

    void open();
    void waitForData() const;
    void append(const char* data, std::size_t size);

    const QString& path_;
    const ReadLimits& limits_;
    Descriptor fd_;
    bool regular_ = false;
    std::string bytes_;
};

void Reader::failTooBig() const
{
    fail(tooBigReason(limits_.maxBytes));
}

void Reader::open()
{
    // Not blocking, so that a pipe without a writer opens at once; waitForData() does the waiting.
    fd_.reset(::open(nativePath(path_).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd_.valid())
        failWithErrno(errno);
    struct stat info {};
    if (::fstat(fd_.get(), &info) != 0)
        failWithErrno(errno);
    if (S_ISDIR(info.st_mode))
        fail(folderReason());
    regular_ = S_ISREG(info.st_mode);
    if (regular_ && static_cast<std::size_t>(info.st_size) > limits_.maxBytes)
        failTooBig();
    // /proc files claim a size of 0; reading still goes on to the end.
    bytes_.reserve(regular_ ? static_cast<std::size_t>(info.st_size) + 1 : ChunkBytes);
}

void Reader::waitForData() const
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + limits_.quiet;
    pollfd request{fd_.get(), POLLIN, 0};
    for (;;) {
        if (limits_.cancelled && limits_.cancelled->load())
            throw ReadCancelled{};
        const int ready = ::poll(&request, 1, PollSliceMs);
        if (ready > 0)
            return;  // data, the end, or an error that read() reports
        if (ready < 0 && errno != EINTR)
            failWithErrno(errno);
        if (Clock::now() >= giveUp)
            fail(silentReason(limits_.quiet));
    }
}

void Reader::append(const char* data, std::size_t size)
{
    if (bytes_.size() + size > limits_.maxBytes)
        failTooBig();
    // Grown by hand: doubling past the bound would hold twice the memory it needs.
    if (bytes_.size() + size > bytes_.capacity())
        bytes_.reserve(std::min(std::max(bytes_.capacity() * 2, bytes_.size() + size), limits_.maxBytes));
    bytes_.append(data, size);
}

std::string Reader::read()
{
    open();
    std::array<char, ChunkBytes> chunk;
    for (;;) {
        // A big file on a slow share is given up between chunks.
        if (limits_.cancelled && limits_.cancelled->load())
            throw ReadCancelled{};
        if (!regular_)
            waitForData();
        const ssize_t got = ::read(fd_.get(), chunk.data(), chunk.size());
        if (got == 0)
            break;
        if (got > 0)
            append(chunk.data(), static_cast<std::size_t>(got));
        else if (errno == EAGAIN)
            waitForData();  // a file that says it is regular and has nothing yet (/proc/kmsg)
        else if (errno != EINTR)
            failWithErrno(errno);
    }
    return std::move(bytes_);
}

} // namespace

std::string readWholeFile(const QString& path, const ReadLimits& limits)
{
    try {
        return Reader(path, limits).read();
    } catch (const std::bad_alloc&) {
        fail(ReadFailed, path, QStringLiteral("не хватило памяти"));
    }
}

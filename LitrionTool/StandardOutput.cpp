#include "StandardOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace litrion::tool {

StandardOutput::StandardOutput(int fd)
    : fd_(fd)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 StandardOutput::writeData(const char* data, qint64 size)
{
    // After the first failure the rest of the answer is dropped, not retried line by line.
    if (failure_ != 0)
        return -1;
    qint64 left = size;
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            failure_ = written < 0 ? errno : EIO;
            return -1;
        }
        data += written;
        left -= written;
    }
    return size;
}

void StandardOutput::keepStandardStreamsTaken()
{
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Read-only even for output: a write to it fails as on the closed stream.
        const int taken = ::open("/dev/null", O_RDONLY);
        if (taken >= 0 && taken != fd) {
            ::dup2(taken, fd);
            ::close(taken);
        }
    }
}

} // namespace litrion::tool

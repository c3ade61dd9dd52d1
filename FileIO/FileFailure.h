#pragma once

#include <QString>
#include <chrono>
#include <cstddef>

// The user's texts of a failed read or save, shared by the file routines.
namespace litrion::fileio {

inline constexpr const char* ReadFailed = "Не удалось прочитать файл";
inline constexpr const char* SaveFailed = "Не удалось сохранить файл";

[[noreturn]] void fail(const char* what, const QString& path, const QString& reason);
[[noreturn]] void failWithErrno(const char* what, const QString& path, int errnum);

QString folderReason();
// Why a save does not go to a pipe; why a read gives up.
QString pipeReason();
QString tooBigReason(std::size_t maxBytes);
QString silentReason(std::chrono::milliseconds quiet);
// Why a save in place gives up on a file that another save is still writing.
QString busyReason();
// Where the old content of a file written in place is after a failure it could not be put back from.
QString keptOldContent(const QString& backup);

// Closes a descriptor at the end of a scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    // Closes the one held before.
    void reset(int fd)
    {
        close();
        fd_ = fd;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now; 0 or the errno of a failed close (a late write error shows here).
    int close();

private:
    int fd_;
};

} // namespace litrion::fileio

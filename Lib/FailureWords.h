#pragma once

#include <cstddef>
#include <string>

namespace litrion {

// The failures a user meets when opening, reading and saving files. Each has one
// sentence, which the Linux and the Windows builds both give it, whatever number
// their system calls it by.
enum class FailureKind {
    NoSuchFile,
    NoSuchDrive,
    NetworkPathNotFound,
    AccessDenied,
    NotPermitted,
    DiskFull,
    QuotaExceeded,
    FileTooBig,
    ReadOnlyFileSystem,
    WriteProtected,
    DeviceNotReady,
    IsFolder,
    NotAFolder,
    BadFolderName,
    BadFileName,
    NameTooLong,
    TooManyLinks,
    InputOutput,
    TooManyOpenFiles,
    TooManyOpenFilesInSystem,
    OutOfMemory,
    DeviceBusy,
    FileBusy,
    HeldByAnotherProgram,
    PartLocked,
    AlreadyExists,
    NoSuchDeviceOrAddress,
    NoSuchDevice,
    PipeClosed,
    TryAgain,
    Closed,
    InvalidArgument,
    StaleHandle,
};

// "Нет свободного места на устройстве"
const char* failureWords(FailureKind kind);

// "Ошибка системы № 5": a failure the program has no words of its own for.
std::string unknownFailureWords(long long code);

// A system's failure numbers and the kinds they stand for.
template <typename Code>
struct FailureCode {
    Code code;
    FailureKind kind;
};

// The program's words for `code`, looked up in `table`.
template <typename Code, std::size_t N>
std::string failureWordsOf(Code code, const FailureCode<Code> (&table)[N])
{
    for (const FailureCode<Code>& entry : table)
        if (entry.code == code)
            return failureWords(entry.kind);
    return unknownFailureWords(static_cast<long long>(code));
}

} // namespace litrion

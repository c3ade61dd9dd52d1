#pragma once

// Pieces shared by the Windows file units.
#include "WindowsApi.h"

#include <atomic>
#include <string>

#include "WinFiles.h"

namespace litrion::win {

// Closes a handle at the end of a scope.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { close(); }

    // Closes the one held before.
    void reset(HANDLE handle)
    {
        close();
        handle_ = handle;
    }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    // Closes now; 0 or the error of a failed close.
    DWORD close()
    {
        if (!valid())
            return 0;
        const BOOL closed = CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed ? 0 : GetLastError();
    }

private:
    HANDLE handle_;
};

[[noreturn]] inline void failWithLastError()
{
    throw Failure{GetLastError()};
}

// Any file, a folder too, opened only to ask about it; shared with every other user.
inline HANDLE openToAsk(const std::wstring& path)
{
    return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Writes the whole content, failing at the first byte that is not written.
void writeContent(HANDLE file, const FileContent& content, const std::atomic_bool* cancelled);

// Keeps other saves out of a file that is to be written in place until `file` closes: two of
// them at once would leave a mix of both. A save that finds the file taken waits a short while,
// then throws Refused{Busy}.
void lockAgainstOtherSaves(Handle& file, const std::wstring& target, const std::atomic_bool* cancelled);

// Overwrites an existing file, its old content kept in a copy beside it until the save is
// done and put back after a failure. Under the lock of lockAgainstOtherSaves.
void writeInPlace(const std::wstring& target, const FileContent& content, const std::atomic_bool* cancelled);

// Held while a save makes, renames or removes its temporary file, so that the console
// handler finds the file either there and named or gone.
class SaveStep {
public:
    SaveStep();
    ~SaveStep();
    SaveStep(const SaveStep&) = delete;
    SaveStep& operator=(const SaveStep&) = delete;
};

// Names the temporary file for the handler to remove (under a SaveStep); an empty name
// forgets it.
void trackTemporary(const std::wstring& path);

} // namespace litrion::win

// Writing a file in place on Windows, for a file with several names (hard links): a new file
// would leave the other names with the old content.
#include <chrono>
#include <string>
#include <thread>

#include "WinFiles.h"
#include "WinHandle.h"

namespace litrion::win {

namespace {

constexpr wchar_t BackupSuffix[] = L".litrion-backup";
// Long enough for a save of a usual algorithm to end, short enough not to look hung.
constexpr std::chrono::seconds LockWait{2};
constexpr std::chrono::milliseconds LockRetry{50};

void flushFile(const std::wstring& path)
{
    const Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.valid() || !FlushFileBuffers(file.get()))
        failWithLastError();
}

// NAME.litrion-backup beside the file, or NAME.litrion-backup-2 and on when an earlier save cut
// off left one; in the temporary folder when the file's folder takes no new files.
std::wstring makeBackup(const std::wstring& target)
{
    wchar_t temporary[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
    const std::size_t slash = target.find_last_of(L"\\/");
    const std::wstring name = slash == std::wstring::npos ? target : target.substr(slash + 1);
    const std::wstring folders[] = {target.substr(0, slash == std::wstring::npos ? 0 : slash + 1),
        std::wstring(temporary, length)};
    DWORD failed = 0;
    for (const std::wstring& folder : folders) {
        for (int number = 1; number <= 100; ++number) {
            const std::wstring backup = folder + name + BackupSuffix + (number > 1 ? L'-' + std::to_wstring(number) : L"");
            if (CopyFileW(target.c_str(), backup.c_str(), TRUE)) {
                flushFile(backup);
                return backup;
            }
            failed = GetLastError();
            if (failed != ERROR_FILE_EXISTS && failed != ERROR_ALREADY_EXISTS)
                break;
        }
        if (failed != ERROR_ACCESS_DENIED)
            break;
    }
    throw Failure{failed};
}

// The size is claimed first where the file system lets it: a full disk then fails before a
// byte is overwritten.
void overwrite(const std::wstring& target, const FileContent& content, const std::atomic_bool* cancelled)
{
    const Handle file(CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.valid())
        failWithLastError();
    long long size = 0;
    content([&](std::string_view piece) { size += static_cast<long long>(piece.size()); });
    FILE_ALLOCATION_INFO claim{};
    claim.AllocationSize.QuadPart = size;
    if (!SetFileInformationByHandle(file.get(), FileAllocationInfo, &claim, sizeof claim)
        && (GetLastError() == ERROR_DISK_FULL || GetLastError() == ERROR_HANDLE_DISK_FULL))
        failWithLastError();
    writeContent(file.get(), content, cancelled);
    if (!SetEndOfFile(file.get()) || !FlushFileBuffers(file.get()))
        failWithLastError();
}

} // namespace

// The byte locked lies far past any content, so that the writes and the copies of the
// content through other handles go on as before.
void lockAgainstOtherSaves(Handle& file, const std::wstring& target, const std::atomic_bool* cancelled)
{
    file.reset(CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.valid())
        failWithLastError();
    const auto giveUp = std::chrono::steady_clock::now() + LockWait;
    for (;;) {
        OVERLAPPED pastContent{};
        pastContent.Offset = 0xFFFFFFFE;
        pastContent.OffsetHigh = 0x7FFFFFFF;
        if (LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &pastContent))
            return;
        if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING)
            return;  // a file system without locks: the save goes on as it did
        if (std::chrono::steady_clock::now() >= giveUp)
            throw Refused{Refusal::Busy};
        if (cancelled && cancelled->load())
            throw Cancelled{};
        std::this_thread::sleep_for(LockRetry);
    }
}

void writeInPlace(const std::wstring& target, const FileContent& content, const std::atomic_bool* cancelled)
{
    const std::wstring backup = makeBackup(target);
    // Copied over, the old content goes back into the same file, under all its names.
    const auto restored = [&] {
        if (!CopyFileW(backup.c_str(), target.c_str(), FALSE))
            return false;
        flushFile(target);
        DeleteFileW(backup.c_str());
        return true;
    };
    try {
        overwrite(target, content, cancelled);
    } catch (const Failure& failure) {
        if (!restored())
            throw Failure{failure.code, backup};
        throw;
    } catch (...) {
        if (!restored())
            throw Failure{ERROR_OPERATION_ABORTED, backup};
        throw;
    }
    DeleteFileW(backup.c_str());
}

} // namespace litrion::win

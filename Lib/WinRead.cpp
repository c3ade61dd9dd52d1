// Reading a task or algorithm file whole on Windows, up to a bound, never waiting forever.
#include <algorithm>
#include <array>
#include <memory>

#include "WinFiles.h"
#include "WinHandle.h"

namespace litrion::win {

namespace {

constexpr std::size_t ChunkBytes = 64 * 1024;
constexpr DWORD PollSliceMs = 100;

// The writer closed its end, or the pipe's server let the reader go.
bool pipeEnded(DWORD error)
{
    return error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED;
}

// True when the pipe has data; false at its end (the writer has gone).
bool waitForPipe(HANDLE pipe, const ReadBounds& bounds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + bounds.quiet;
    for (;;) {
        if (bounds.cancelled && bounds.cancelled->load())
            throw Cancelled{};
        DWORD available = 0;
        if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) {
            if (pipeEnded(GetLastError()))
                return false;
            failWithLastError();
        }
        if (available > 0)
            return true;
        if (Clock::now() >= giveUp)
            throw Refused{Refusal::Silent};
        Sleep(PollSliceMs);
    }
}

void append(std::string& bytes, const char* data, std::size_t size, std::size_t maxBytes)
{
    if (bytes.size() + size > maxBytes)
        throw Refused{Refusal::TooBig};
    // Grown by hand: doubling past the bound would hold twice the memory it needs.
    if (bytes.size() + size > bytes.capacity())
        bytes.reserve(std::min(std::max(bytes.capacity() * 2, bytes.size() + size), maxBytes));
    bytes.append(data, size);
}

} // namespace

std::string readFile(const std::wstring& path, const ReadBounds& bounds)
{
    // Backup semantics open a folder too, so that it is named as one.
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid())
        failWithLastError();
    const DWORD type = GetFileType(file.get());
    std::string bytes;
    if (type == FILE_TYPE_DISK) {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!GetFileInformationByHandle(file.get(), &info))
            failWithLastError();
        if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            throw Refused{Refusal::Folder};
        const unsigned long long size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
        if (size > bounds.maxBytes)
            throw Refused{Refusal::TooBig};
        bytes.reserve(static_cast<std::size_t>(size) + 1);
    }
    const auto chunk = std::make_unique<std::array<char, ChunkBytes>>();
    for (;;) {
        if (type == FILE_TYPE_PIPE && !waitForPipe(file.get(), bounds))
            break;
        DWORD got = 0;
        if (!ReadFile(file.get(), chunk->data(), static_cast<DWORD>(chunk->size()), &got, nullptr)) {
            if (pipeEnded(GetLastError()) || GetLastError() == ERROR_HANDLE_EOF)
                break;
            failWithLastError();
        }
        if (got == 0 && type != FILE_TYPE_PIPE)
            break;
        append(bytes, chunk->data(), got, bounds.maxBytes);
    }
    return bytes;
}

} // namespace litrion::win

// The console side of the Windows build: its close and break events, its text, its bytes.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "WinFiles.h"
#include "WinHandle.h"

namespace litrion::win {

namespace {

SRWLOCK stepLock = SRWLOCK_INIT;
// Static storage: the handler runs while the program ends and allocates nothing.
wchar_t temporary[32768];
bool tracked = false;

BOOL WINAPI onConsoleEvent(DWORD)
{
    dropUnfinishedSave();
    return FALSE;  // the system's own handler ends the program as usual
}

// How many bytes at the end of `text` begin a character that is not all there yet.
std::size_t cutTail(std::string_view text)
{
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, text.size()); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;  // a continuation byte: its lead is further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

SaveStep::SaveStep()
{
    AcquireSRWLockExclusive(&stepLock);
}

SaveStep::~SaveStep()
{
    ReleaseSRWLockExclusive(&stepLock);
}

void trackTemporary(const std::wstring& path)
{
    tracked = !path.empty() && path.size() < std::size(temporary);
    if (tracked)
        std::memcpy(temporary, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
}

bool dropUnfinishedSave()
{
    const SaveStep step;
    // Opened for sharing its deletion, the file goes as soon as the save lets it go.
    const bool dropped = tracked && DeleteFileW(temporary);
    tracked = false;
    return dropped;
}

void installConsoleHandler()
{
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

void useBinaryStandardStreams()
{
    for (const int fd : {0, 1, 2})
        _setmode(fd, _O_BINARY);
}

bool isConsole(int fd)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

int writeConsole(int fd, std::string_view utf8, std::string& carry)
{
    carry.append(utf8);
    const std::size_t whole = carry.size() - cutTail(carry);
    std::wstring text = widePath(std::string_view(carry).substr(0, whole));
    carry.erase(0, whole);
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 8192));
        if (!WriteConsoleW(handle, text.data() + done, piece, &written, nullptr) || written == 0)
            return EIO;
        done += written;
    }
    return 0;
}

} // namespace litrion::win

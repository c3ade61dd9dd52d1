// The console side of the Windows build: its close and break events, its text, its bytes.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "WinConsole.h"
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

// The plain form of a typographic character that a console's code page may lack.
std::wstring_view plainForm(wchar_t c)
{
    switch (c) {
    case L'\u00AB': case L'\u00BB': case L'\u201C': case L'\u201D': case L'\u201E': return L"\"";
    case L'\u2018': case L'\u2019': return L"'";
    case L'\u2013': case L'\u2014': case L'\u2212': return L"-";
    case L'\u2026': return L"...";
    case L'\u00A0': return L" ";
    default: return L"?";
    }
}

// The bytes of `text` in the code page; false when one of its characters is not there.
bool convertExactly(std::wstring_view text, unsigned codePage, std::string& bytes)
{
    bytes.clear();
    if (text.empty())
        return true;
    BOOL usedDefault = FALSE;
    const auto length = static_cast<int>(text.size());
    // UTF-7 and UTF-8 take no default character; every other code page is asked for one.
    const int size = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0, nullptr, &usedDefault);
    if (size <= 0 || usedDefault)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data(), length, bytes.data(), size, nullptr, &usedDefault);
    return !usedDefault;
}

int writeAll(int fd, std::string_view bytes)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        if (!WriteFile(handle, bytes.data(), piece, &written, nullptr))
            return GetLastError() == ERROR_NO_DATA || GetLastError() == ERROR_BROKEN_PIPE ? EPIPE : EIO;
        if (written == 0)
            return EIO;
        bytes.remove_prefix(written);
    }
    return 0;
}

} // namespace

unsigned redirectedCodePage(int fd)
{
    if (isConsole(fd))
        return 0;
    const UINT page = GetConsoleOutputCP();  // 0 without a console
    return page == CP_UTF8 ? 0 : page;
}

std::string inCodePage(std::wstring_view text, unsigned codePage)
{
    if (codePage == CP_UTF8)
        return utf8Text(text);
    std::string bytes;
    if (convertExactly(text, codePage, bytes))
        return bytes;
    // Character by character: only a text with a character the page lacks comes here.
    std::string result;
    std::string one;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t length = IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() ? 2 : 1;
        if (convertExactly(text.substr(i, length), codePage, one))
            result += one;
        else if (convertExactly(plainForm(length == 1 ? text[i] : L'?'), codePage, one))
            result += one;
        else
            result += '?';
        i += length - 1;
    }
    return result;
}

int writeInCodePage(int fd, std::string_view utf8, std::string& carry, unsigned codePage)
{
    carry.append(utf8);
    const std::size_t whole = carry.size() - cutTail(carry);
    const std::string bytes = inCodePage(widePath(std::string_view(carry).substr(0, whole)), codePage);
    carry.erase(0, whole);
    return writeAll(fd, bytes);
}

void useParentConsole()
{
    const auto unconnected = [](DWORD which) {
        const HANDLE handle = GetStdHandle(which);
        return handle == nullptr || handle == INVALID_HANDLE_VALUE;
    };
    const bool output = unconnected(STD_OUTPUT_HANDLE);
    const bool error = unconnected(STD_ERROR_HANDLE);
    // A stream redirected to a file or a pipe stays there; only missing ones go to the console.
    if ((!output && !error) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (output)
        (void)!std::freopen("CONOUT$", "w", stdout);
    if (error)
        (void)!std::freopen("CONOUT$", "w", stderr);
}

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

#include "WinFiles.h"

#include <iterator>

#include "FailureWords.h"
#include "Utf16.h"
#include "WinHandle.h"

namespace litrion::win {

namespace {

// The failures a user meets when opening, reading and saving files, in the words the
// Linux build uses for the same failures.
constexpr FailureCode<DWORD> Codes[] = {
    {ERROR_FILE_NOT_FOUND, FailureKind::NoSuchFile},
    {ERROR_PATH_NOT_FOUND, FailureKind::NoSuchFile},
    {ERROR_INVALID_DRIVE, FailureKind::NoSuchDrive},
    {ERROR_BAD_NETPATH, FailureKind::NetworkPathNotFound},
    {ERROR_ACCESS_DENIED, FailureKind::AccessDenied},
    {ERROR_SHARING_VIOLATION, FailureKind::HeldByAnotherProgram},
    {ERROR_LOCK_VIOLATION, FailureKind::PartLocked},
    {ERROR_DISK_FULL, FailureKind::DiskFull},
    {ERROR_HANDLE_DISK_FULL, FailureKind::DiskFull},
    {1295 /* ERROR_DISK_QUOTA_EXCEEDED, missing from MinGW's headers */, FailureKind::QuotaExceeded},
    {ERROR_FILE_TOO_LARGE, FailureKind::FileTooBig},
    {ERROR_WRITE_PROTECT, FailureKind::WriteProtected},
    {ERROR_NOT_READY, FailureKind::DeviceNotReady},
    {ERROR_DIRECTORY, FailureKind::BadFolderName},
    {ERROR_INVALID_NAME, FailureKind::BadFileName},
    {ERROR_FILENAME_EXCED_RANGE, FailureKind::NameTooLong},
    {ERROR_CANT_RESOLVE_FILENAME, FailureKind::TooManyLinks},
    {ERROR_FILE_EXISTS, FailureKind::AlreadyExists},
    {ERROR_ALREADY_EXISTS, FailureKind::AlreadyExists},
    {ERROR_NOT_ENOUGH_MEMORY, FailureKind::OutOfMemory},
    {ERROR_OUTOFMEMORY, FailureKind::OutOfMemory},
    {ERROR_TOO_MANY_OPEN_FILES, FailureKind::TooManyOpenFiles},
    {ERROR_BROKEN_PIPE, FailureKind::PipeClosed},
    {ERROR_NO_DATA, FailureKind::PipeClosed},
    {ERROR_INVALID_HANDLE, FailureKind::Closed},
    {ERROR_CRC, FailureKind::InputOutput},
    {ERROR_IO_DEVICE, FailureKind::InputOutput},
};

std::string ownWords(DWORD code)
{
    return failureWordsOf(code, Codes);
}

// In the language of the user's Windows, without its closing full stop and line end.
std::string systemWords(DWORD code)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words(text != nullptr ? text : L"", length);
    LocalFree(text);
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L'.' || words.back() == L' '))
        words.pop_back();
    return utf8Text(words);
}

// Volume and index of an existing file; false when it cannot be opened.
bool identify(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info)
{
    const Handle file(openToAsk(path));
    return file.valid() && GetFileInformationByHandle(file.get(), &info);
}

} // namespace

std::wstring widePath(std::string_view utf8)
{
    const std::u16string wide = Utf8ToUtf16(utf8);
    return {wide.begin(), wide.end()};
}

std::string utf8Text(std::wstring_view wide)
{
    return Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}

std::string errorText(unsigned long code)
{
    const std::string system = systemWords(code);
    const std::string own = ownWords(code);
    return system.empty() || system == own ? own : own + " (" + system + ")";
}

bool sameFile(const std::wstring& first, const std::wstring& second)
{
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    return identify(first, a) && identify(second, b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber
        && a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

bool readsAtOnce(const std::wstring& path)
{
    // Opening a pipe would take the place of its reader: the device names are known by their prefix.
    if (path.starts_with(L"\\\\.\\") || path.starts_with(L"//./"))
        return false;
    const Handle file(openToAsk(path));
    return !file.valid() || GetFileType(file.get()) == FILE_TYPE_DISK;  // the read reports why it fails
}

} // namespace litrion::win

#include "WinFiles.h"

#include <iterator>

#include "Utf16.h"
#include "WinHandle.h"

namespace litrion::win {

namespace {

struct ErrorWords {
    DWORD code;
    const char* text;
};

// The failures a user meets when opening, reading and saving files, in the words the
// Linux build uses for the same failures.
constexpr ErrorWords Words[] = {
    {ERROR_FILE_NOT_FOUND, "Нет такого файла или папки"},
    {ERROR_PATH_NOT_FOUND, "Нет такого файла или папки"},
    {ERROR_INVALID_DRIVE, "Нет такого диска"},
    {ERROR_BAD_NETPATH, "Сетевой путь не найден"},
    {ERROR_ACCESS_DENIED, "Доступ запрещён"},
    {ERROR_SHARING_VIOLATION, "Файл занят другой программой"},
    {ERROR_LOCK_VIOLATION, "Часть файла заблокирована другой программой"},
    {ERROR_DISK_FULL, "Нет свободного места на устройстве"},
    {ERROR_HANDLE_DISK_FULL, "Нет свободного места на устройстве"},
    {1295 /* ERROR_DISK_QUOTA_EXCEEDED, missing from MinGW's headers */, "Превышена дисковая квота"},
    {ERROR_FILE_TOO_LARGE, "Файл слишком велик"},
    {ERROR_WRITE_PROTECT, "Диск защищён от записи"},
    {ERROR_NOT_READY, "Устройство не готово"},
    {ERROR_DIRECTORY, "Неверное имя папки"},
    {ERROR_INVALID_NAME, "Недопустимое имя файла"},
    {ERROR_FILENAME_EXCED_RANGE, "Слишком длинное имя файла"},
    {ERROR_CANT_RESOLVE_FILENAME, "Слишком много символических ссылок"},
    {ERROR_FILE_EXISTS, "Файл уже существует"},
    {ERROR_ALREADY_EXISTS, "Файл уже существует"},
    {ERROR_NOT_ENOUGH_MEMORY, "Не хватило памяти"},
    {ERROR_OUTOFMEMORY, "Не хватило памяти"},
    {ERROR_TOO_MANY_OPEN_FILES, "Слишком много открытых файлов"},
    {ERROR_BROKEN_PIPE, "Канал закрыт с другой стороны"},
    {ERROR_NO_DATA, "Канал закрыт с другой стороны"},
    {ERROR_INVALID_HANDLE, "Поток или файл закрыт"},
    {ERROR_CRC, "Ошибка ввода-вывода"},
    {ERROR_IO_DEVICE, "Ошибка ввода-вывода"},
};

std::string ownWords(DWORD code)
{
    for (const ErrorWords& entry : Words)
        if (entry.code == code)
            return entry.text;
    return "Ошибка системы № " + std::to_string(code);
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

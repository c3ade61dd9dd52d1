// Saving on Windows so that a failure at any byte leaves the old file as it was.
#include <algorithm>
#include <atomic>
#include <string>

#include "WinFiles.h"
#include "WinHandle.h"

namespace litrion::win {

namespace {

// Pieces of content gathered into blocks of a size the disk writes well.
constexpr std::size_t BlockBytes = 1 << 20;
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

void checkCancelled(const std::atomic_bool* cancelled)
{
    if (cancelled && cancelled->load())
        throw Cancelled{};
}

// The folder part of a name with its last separator ("C:\dir\", "C:", or nothing).
std::wstring folderPrefix(const std::wstring& file)
{
    const std::size_t slash = file.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        return file.substr(0, slash + 1);
    return file.size() >= 2 && file[1] == L':' ? file.substr(0, 2) : std::wstring();
}

// A link is written through, so that it still leads to the saved file afterwards; one that
// leads nowhere is replaced by the file.
std::wstring finalPath(const std::wstring& link)
{
    const Handle file(openToAsk(link));
    if (!file.valid())
        return link;
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(file.get(), path.data(), static_cast<DWORD>(path.size()), 0);
        if (length == 0)
            failWithLastError();
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

void writeAll(HANDLE file, std::string_view bytes, const std::atomic_bool* cancelled)
{
    checkCancelled(cancelled);
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), BlockBytes));
        if (!WriteFile(file, bytes.data(), piece, &written, nullptr))
            failWithLastError();
        if (written == 0)
            throw Failure{ERROR_WRITE_FAULT};
        bytes.remove_prefix(written);
    }
}

// A new file beside the target, removed again unless it was moved over the target.
class TempFile {
public:
    explicit TempFile(const std::wstring& folder);
    ~TempFile();

    HANDLE get() const { return file_.get(); }
    DWORD close() { return file_.close(); }
    DWORD moveOver(const std::wstring& target);

private:
    std::wstring name_;
    Handle file_;
};

TempFile::TempFile(const std::wstring& folder)
{
    static std::atomic<unsigned> made{0};
    DWORD failed = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const SaveStep step;
        name_ = folder + L".litrion-" + std::to_wstring(GetCurrentProcessId()) + L'-'
            + std::to_wstring(GetTickCount64() % 1000000) + L'-' + std::to_wstring(made++);
        // Shared for deletion, so that Ctrl+C can remove it while it is being written.
        file_.reset(CreateFileW(name_.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file_.valid()) {
            trackTemporary(name_);
            return;
        }
        failed = GetLastError();
        if (failed != ERROR_FILE_EXISTS && failed != ERROR_ALREADY_EXISTS)
            break;
    }
    name_.clear();
    throw Failure{failed};
}

TempFile::~TempFile()
{
    if (name_.empty())
        return;
    const SaveStep step;
    file_.close();
    DeleteFileW(name_.c_str());
    trackTemporary({});
}

DWORD TempFile::moveOver(const std::wstring& target)
{
    const SaveStep step;
    if (!MoveFileExW(name_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return GetLastError();
    trackTemporary({});
    name_.clear();
    return 0;
}

// Fails now, before anything is written, when the old file could not be replaced: read-only,
// or kept open by a program that does not let it go.
void checkReplaceable(const std::wstring& target, DWORD attributes)
{
    if (attributes & FILE_ATTRIBUTE_READONLY)
        throw Failure{ERROR_ACCESS_DENIED};
    const Handle old(CreateFileW(target.c_str(), DELETE, ShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!old.valid())
        failWithLastError();
}

// What stands under the name now: nothing (false), a file to replace, or something that is
// written as it is (a device: NUL, a printer port) or not at all (a folder, a pipe).
bool examine(const std::wstring& target, BY_HANDLE_FILE_INFORMATION& info, DWORD& type)
{
    const Handle old(openToAsk(target));
    if (!old.valid()) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
            return false;
        if (GetLastError() == ERROR_PIPE_BUSY)
            throw Refused{Refusal::Pipe};
        failWithLastError();
    }
    type = GetFileType(old.get());
    if (type == FILE_TYPE_PIPE)
        throw Refused{Refusal::Pipe};
    if (type == FILE_TYPE_DISK && !GetFileInformationByHandle(old.get(), &info))
        failWithLastError();
    if (type == FILE_TYPE_DISK && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        throw Refused{Refusal::Folder};
    return true;
}

void writeToDevice(const std::wstring& target, const FileContent& content, const std::atomic_bool* cancelled)
{
    const Handle device(CreateFileW(target.c_str(), GENERIC_WRITE, ShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!device.valid())
        failWithLastError();
    writeContent(device.get(), content, cancelled);
}

bool isLink(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

} // namespace

void writeContent(HANDLE file, const FileContent& content, const std::atomic_bool* cancelled)
{
    std::string block;
    block.reserve(BlockBytes);
    content([&](std::string_view piece) {
        if (block.size() + piece.size() > BlockBytes) {
            writeAll(file, block, cancelled);
            block.clear();
        }
        if (piece.size() >= BlockBytes)
            writeAll(file, piece, cancelled);
        else
            block += piece;
    });
    writeAll(file, block, cancelled);
}

void saveFile(const std::wstring& path, const FileContent& content, const std::atomic_bool* cancelled)
{
    const std::wstring target = isLink(path) ? finalPath(path) : path;
    BY_HANDLE_FILE_INFORMATION old{};
    DWORD type = FILE_TYPE_DISK;
    const bool exists = examine(target, old, type);
    if (exists && type != FILE_TYPE_DISK)
        return writeToDevice(target, content, cancelled);
    // A new file would leave the other names of the file with the old content.
    const bool inPlace = exists && old.nNumberOfLinks > 1;
    // Taken first: a save writing the file keeps it open to others as well.
    Handle lock;
    if (inPlace)
        lockAgainstOtherSaves(lock, target, cancelled);
    if (exists)
        checkReplaceable(target, old.dwFileAttributes);
    if (inPlace)
        return writeInPlace(target, content, cancelled);

    TempFile temp(folderPrefix(target));
    writeContent(temp.get(), content, cancelled);
    if (!FlushFileBuffers(temp.get()))
        failWithLastError();
    if (const DWORD failed = temp.close())
        throw Failure{failed};
    if (const DWORD failed = temp.moveOver(target))
        throw Failure{failed};
}

} // namespace litrion::win

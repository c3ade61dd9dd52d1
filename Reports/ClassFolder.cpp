#include "ClassFolder.h"

#ifdef _WIN32
#include <QDir>
#include <QFileInfo>

#include "WinFiles.h"
#include "WindowsApi.h"
#else
#include <dirent.h>
#include <sys/stat.h>
#endif

#include <QByteArray>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "FileKind.h"
#include "NativePath.h"
#include "SystemError.h"

namespace litrion {

namespace {

QString joined(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString folderEntryReason()
{
    return QStringLiteral("это папка, её файлы не проверяются — укажите её отдельно");
}

QString missingTargetReason()
{
    return QStringLiteral("ссылка ведёт к файлу, которого нет");
}

QString outsideReason(const QString& real)
{
    return QStringLiteral("ссылка ведёт за пределы папки: %1").arg(readablePath(real));
}

QString notRegularReason()
{
    return QStringLiteral("это не обычный файл");
}

#ifndef _WIN32
// The real path of an existing file, links resolved; empty when it has none.
QByteArray realPath(const QByteArray& path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.constData(), nullptr), &std::free);
    return real ? QByteArray(real.get()) : QByteArray();
}

// A function object rather than &::closedir, whose nonnull attribute a pointer type drops.
struct FolderCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

bool inside(const QByteArray& path, const QByteArray& folder)
{
    return folder == "/" ? path.startsWith('/') : path.startsWith(folder + '/');
}

QString kindReason(mode_t mode)
{
    if (S_ISDIR(mode))
        return folderEntryReason();
    if (S_ISFIFO(mode))
        return QStringLiteral("это канал (FIFO), а не файл");
    if (S_ISSOCK(mode))
        return QStringLiteral("это сокет, а не файл");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("это устройство, а не файл");
    return notRegularReason();
}
#endif

QString nameReason(const QString& name)
{
    switch (fileKindOf(name)) {
    case FileKind::Algorithm:
        return {};
    case FileKind::Task:
        return QStringLiteral("это задание (.%1), а не алгоритм").arg(extensionOf(FileKind::Task));
    case FileKind::Unknown:
        break;
    }
    return QStringLiteral("нет расширения .%1 — укажите файл явно").arg(extensionOf(FileKind::Algorithm));
}

#ifdef _WIN32
// A symbolic link or a junction is followed only to a file inside the folder; a shortcut
// (.lnk) is a file of its own and judged by its name.
QString entryReason(const QFileInfo& entry, const QString& realFolder)
{
    if (entry.isSymbolicLink() || entry.isJunction()) {
        const QString real = entry.canonicalFilePath();
        if (real.isEmpty())
            return missingTargetReason();
        if (!real.startsWith(realFolder + QLatin1Char('/'), Qt::CaseInsensitive))
            return outsideReason(real);
        const QFileInfo target(real);
        if (target.isDir())
            return folderEntryReason();
        if (!target.isFile())
            return notRegularReason();
    } else if (entry.isDir()) {
        return folderEntryReason();
    } else if (!entry.isFile()) {
        return notRegularReason();
    }
    return nameReason(entry.fileName());
}

} // namespace

FolderListing listClassFolder(const QString& folder)
{
    FolderListing listing;
    WIN32_FIND_DATAW found{};
    const std::wstring pattern = QDir::toNativeSeparators(joined(folder, QStringLiteral("*"))).toStdWString();
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        listing.failure = QStringLiteral("папка не читается: %1").arg(QString::fromStdString(litrion::win::errorText(GetLastError())));
        return listing;
    }
    std::vector<QString> names;
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    const DWORD ended = GetLastError();
    FindClose(search);
    if (ended != ERROR_NO_MORE_FILES) {
        listing.failure = QStringLiteral("папка прочитана не до конца: %1").arg(QString::fromStdString(litrion::win::errorText(ended)));
        return listing;
    }
    std::sort(names.begin(), names.end());
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    for (const QString& name : names) {
        const QString path = joined(folder, name);
        listing.entries.push_back({path, entryReason(QFileInfo(path), realFolder)});
    }
    return listing;
}

#else
// Why a link is not followed; empty when it leads to a file inside the folder.
QString linkReason(const QByteArray& link, const QByteArray& realFolder)
{
    struct stat target {};
    if (::stat(link.constData(), &target) != 0) {
        if (errno == ENOENT)
            return missingTargetReason();
        if (errno == ELOOP)
            return QStringLiteral("ссылка ведёт по кругу");
        return QStringLiteral("ссылка не открывается: %1").arg(systemErrorText(errno));
    }
    const QByteArray real = realPath(link);
    if (real.isEmpty() || realFolder.isEmpty() || !inside(real, realFolder))
        return outsideReason(pathFromNative(real));
    return S_ISREG(target.st_mode) ? QString() : kindReason(target.st_mode);
}

QString entryReason(const QString& path, const QString& name, const QByteArray& realFolder)
{
    const QByteArray native = nativePath(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0)
        return systemErrorText(errno);
    if (S_ISLNK(info.st_mode)) {
        if (const QString reason = linkReason(native, realFolder); !reason.isEmpty())
            return reason;
    } else if (!S_ISREG(info.st_mode)) {
        return kindReason(info.st_mode);
    }
    return nameReason(name);
}

} // namespace

FolderListing listClassFolder(const QString& folder)
{
    FolderListing listing;
    const QByteArray native = nativePath(folder);
    const std::unique_ptr<DIR, FolderCloser> dir(::opendir(native.constData()));
    if (!dir) {
        listing.failure = QStringLiteral("папка не читается: %1").arg(systemErrorText(errno));
        return listing;
    }
    std::vector<QString> names;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr)
            break;
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(pathFromNative(name));
    }
    if (errno != 0) {
        listing.failure = QStringLiteral("папка прочитана не до конца: %1").arg(systemErrorText(errno));
        return listing;
    }
    std::sort(names.begin(), names.end());
    const QByteArray realFolder = realPath(native);
    for (const QString& name : names) {
        const QString path = joined(folder, name);
        listing.entries.push_back({path, entryReason(path, name, realFolder)});
    }
    return listing;
}

#endif

} // namespace litrion

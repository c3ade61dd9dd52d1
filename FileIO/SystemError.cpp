#include "SystemError.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cerrno>
#include <cstring>

#include "FailureWords.h"

namespace {

using litrion::FailureKind;

// The failures a user meets when opening, reading and saving files.
constexpr litrion::FailureCode<int> Codes[] = {
    {ENOENT, FailureKind::NoSuchFile},
    {EACCES, FailureKind::AccessDenied},
    {EPERM, FailureKind::NotPermitted},
    {ENOSPC, FailureKind::DiskFull},
#ifdef EDQUOT
    {EDQUOT, FailureKind::QuotaExceeded},
#endif
    {EFBIG, FailureKind::FileTooBig},
    {EROFS, FailureKind::ReadOnlyFileSystem},
    {EISDIR, FailureKind::IsFolder},
    {ENOTDIR, FailureKind::NotAFolder},
    {ENAMETOOLONG, FailureKind::NameTooLong},
    {ELOOP, FailureKind::TooManyLinks},
    {EIO, FailureKind::InputOutput},
    {EMFILE, FailureKind::TooManyOpenFiles},
    {ENFILE, FailureKind::TooManyOpenFilesInSystem},
    {ENOMEM, FailureKind::OutOfMemory},
    {EBUSY, FailureKind::DeviceBusy},
    {ETXTBSY, FailureKind::FileBusy},
    {EEXIST, FailureKind::AlreadyExists},
    {ENXIO, FailureKind::NoSuchDeviceOrAddress},
    {ENODEV, FailureKind::NoSuchDevice},
    {EPIPE, FailureKind::PipeClosed},
    {EAGAIN, FailureKind::TryAgain},
    {EBADF, FailureKind::Closed},
    {EINVAL, FailureKind::InvalidArgument},
#ifdef ESTALE
    {ESTALE, FailureKind::StaleHandle},
#endif
};

QString ownText(int errnum)
{
    return QString::fromStdString(litrion::failureWordsOf(errnum, Codes));
}

} // namespace

QString systemErrorText(int errnum)
{
#ifdef _WIN32
    // The C runtime keeps this text per thread. Qt would read the number as a Windows error code.
    return QStringLiteral("%1 (%2)").arg(ownText(errnum), QString::fromLocal8Bit(std::strerror(errnum)));
#else
    char buffer[256];
    // The GNU strerror_r: safe in the reading thread too.
    const QString system = QString::fromLocal8Bit(strerror_r(errnum, buffer, sizeof buffer));
    // Qt translates a few reasons itself; its text differs from the system's only then.
    const QString qt = qt_error_string(errnum);
    const QString russian = qt != system && !qt.isEmpty() ? qt : ownText(errnum);
    return QStringLiteral("%1 (%2)").arg(russian, system);
#endif
}

void installQtTranslations()
{
    static QTranslator translator;
    if (translator.isEmpty() && translator.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

#include "SystemError.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cerrno>
#include <cstring>

namespace {

struct ErrorText {
    int errnum;
    const char* text;
};

// The failures a user meets when opening, reading and saving files.
constexpr ErrorText Texts[] = {
    {ENOENT, "Нет такого файла или папки"},
    {EACCES, "Доступ запрещён"},
    {EPERM, "Действие не разрешено"},
    {ENOSPC, "Нет свободного места на устройстве"},
#ifdef EDQUOT
    {EDQUOT, "Превышена дисковая квота"},
#endif
    {EFBIG, "Файл слишком велик"},
    {EROFS, "Файловая система доступна только для чтения"},
    {EISDIR, "Это папка"},
    {ENOTDIR, "Часть пути — не папка"},
    {ENAMETOOLONG, "Слишком длинное имя файла"},
    {ELOOP, "Слишком много символических ссылок"},
    {EIO, "Ошибка ввода-вывода"},
    {EMFILE, "Слишком много открытых файлов"},
    {ENFILE, "Слишком много открытых файлов в системе"},
    {ENOMEM, "Не хватило памяти"},
    {EBUSY, "Устройство или ресурс заняты"},
    {ETXTBSY, "Файл занят"},
    {EEXIST, "Файл уже существует"},
    {ENXIO, "Нет такого устройства или адреса"},
    {ENODEV, "Нет такого устройства"},
    {EPIPE, "Канал закрыт с другой стороны"},
    {EAGAIN, "Ресурс временно недоступен"},
    {EBADF, "Поток или файл закрыт"},
    {EINVAL, "Недопустимый аргумент"},
#ifdef ESTALE
    {ESTALE, "Устаревший дескриптор сетевого файла"},
#endif
};

QString ownText(int errnum)
{
    for (const ErrorText& entry : Texts)
        if (entry.errnum == errnum)
            return QString::fromUtf8(entry.text);
    return QStringLiteral("Ошибка системы № %1").arg(errnum);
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

/*
 * Gives each FailureKind its one Russian sentence, and gives a numbered fallback sentence for a
 * code that no table maps; failureWordsOf in the header calls both, so every platform's lookup
 * ends here.
 */
#include "FailureWords.h"

namespace litrion {

// Each case returns a string literal, so the pointer stays valid for the whole run and callers may
// keep it without copying.
const char* failureWords(FailureKind kind)
{
    // The switch has no default, so a compiler that warns on unhandled enumerators flags a kind
    // added to FailureKind without words here.
    switch (kind) {
    case FailureKind::NoSuchFile: return "Нет такого файла или папки";
    case FailureKind::NoSuchDrive: return "Нет такого диска";
    case FailureKind::NetworkPathNotFound: return "Сетевой путь не найден";
    case FailureKind::AccessDenied: return "Доступ запрещён";
    case FailureKind::NotPermitted: return "Действие не разрешено";
    case FailureKind::DiskFull: return "Нет свободного места на устройстве";
    case FailureKind::QuotaExceeded: return "Превышена дисковая квота";
    case FailureKind::FileTooBig: return "Файл слишком велик";
    case FailureKind::ReadOnlyFileSystem: return "Файловая система доступна только для чтения";
    case FailureKind::WriteProtected: return "Диск защищён от записи";
    case FailureKind::DeviceNotReady: return "Устройство не готово";
    case FailureKind::IsFolder: return "Это папка";
    case FailureKind::NotAFolder: return "Часть пути — не папка";
    case FailureKind::BadFolderName: return "Неверное имя папки";
    case FailureKind::BadFileName: return "Недопустимое имя файла";
    case FailureKind::NameTooLong: return "Слишком длинное имя файла";
    case FailureKind::TooManyLinks: return "Слишком много символических ссылок";
    case FailureKind::InputOutput: return "Ошибка ввода-вывода";
    case FailureKind::TooManyOpenFiles: return "Слишком много открытых файлов";
    case FailureKind::TooManyOpenFilesInSystem: return "Слишком много открытых файлов в системе";
    case FailureKind::OutOfMemory: return "Не хватило памяти";
    case FailureKind::DeviceBusy: return "Устройство или ресурс заняты";
    case FailureKind::FileBusy: return "Файл занят";
    case FailureKind::HeldByAnotherProgram: return "Файл занят другой программой";
    case FailureKind::PartLocked: return "Часть файла заблокирована другой программой";
    case FailureKind::AlreadyExists: return "Файл уже существует";
    case FailureKind::NoSuchDeviceOrAddress: return "Нет такого устройства или адреса";
    case FailureKind::NoSuchDevice: return "Нет такого устройства";
    case FailureKind::PipeClosed: return "Канал закрыт с другой стороны";
    case FailureKind::TryAgain: return "Ресурс временно недоступен";
    case FailureKind::Closed: return "Поток или файл закрыт";
    case FailureKind::InvalidArgument: return "Недопустимый аргумент";
    case FailureKind::StaleHandle: return "Устаревший дескриптор сетевого файла";
    }
    // Reached only by a value that names no enumerator, such as one cast from an integer; it still
    // gets a general sentence rather than nothing.
    return "Ошибка системы";
}

// failureWordsOf widens every Code type to long long before calling this, so an unsigned 32-bit
// code such as 0xFFFFFFFF prints as 4294967295, not as a negative number.
std::string unknownFailureWords(long long code)
{
    return "Ошибка системы № " + std::to_string(code);
}

} // namespace litrion

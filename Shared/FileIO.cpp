#include "FileIO.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

[[noreturn]] void fail(const char* what, const QString& path, const QString& reason)
{
    throw FileError(QStringLiteral("%1 «%2»: %3").arg(QString::fromUtf8(what), path, reason).toStdString());
}

constexpr const char* SaveFailed = "Не удалось сохранить файл";

void writeInPlace(const QString& path, const std::string& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(SaveFailed, path, file.errorString());
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size || !file.flush())
        fail(SaveFailed, path, file.errorString());
}

} // namespace

std::string readWholeFile(const QString& path)
{
    constexpr const char* what = "Не удалось прочитать файл";
    if (QFileInfo(path).isDir())
        fail(what, path, QStringLiteral("это папка, а не файл"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(what, path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail(what, path, file.errorString());
    return bytes.toStdString();
}

void writeFileAtomically(const QString& path, const std::string& bytes)
{
    constexpr const char* what = SaveFailed;
    if (QFileInfo(path).isDir())
        fail(what, path, QStringLiteral("это папка, а не файл"));
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        // A device or pipe cannot be replaced by renaming; it is written in place.
        writeInPlace(path, bytes);
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(what, path, file.errorString());
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size) {
        const QString reason = file.errorString();
        file.cancelWriting();
        fail(what, path, reason);
    }
    if (!file.commit())
        fail(what, path, file.errorString());
}

#include "NativePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <string_view>

#include "Bytes.h"
#include "TextEncoding.h"

namespace {

constexpr char16_t EscapeBase = 0xDC00;

bool isEscape(char16_t unit)
{
    return unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF;
}

} // namespace

QString pathFromNative(const QByteArray& bytes)
{
    const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const qsizetype size = bytes.size();
    QString path;
    path.reserve(size);
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < size) {
        const auto length = static_cast<qsizetype>(litrion::utf8LengthAt(data, static_cast<std::size_t>(i)));
        if (length > 0) {
            i += length;
            continue;
        }
        path += fromBytes(data.substr(static_cast<std::size_t>(runStart), static_cast<std::size_t>(i - runStart)));
        path += QChar(char16_t(EscapeBase + static_cast<unsigned char>(data[i])));
        runStart = ++i;
    }
    // Not QString::fromUtf8, which drops a byte-order mark at the start: "\uFEFFa.lprg" is a
    // name of its own.
    path += fromBytes(data.substr(static_cast<std::size_t>(runStart)));
    return path;
}

QByteArray nativePath(const QString& path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < path.size() && path.at(i + 1).isLowSurrogate()) {
            ++i;  // a proper pair is a character of its own
            continue;
        }
        if (!isEscape(unit))
            continue;
        bytes += QStringView(path).sliced(runStart, i - runStart).toUtf8();
        bytes += char(unit - EscapeBase);
        runStart = i + 1;
    }
    bytes += QStringView(path).sliced(runStart).toUtf8();
    return bytes;
}

QString readablePath(const QString& path)
{
#ifdef _WIN32
    // Names come as UTF-16 there, whole; a Windows user reads and types "\".
    return QDir::toNativeSeparators(path);
#else
    const QByteArray bytes = nativePath(path);
    std::string text;
    text.reserve(static_cast<std::size_t>(bytes.size()));
    const QList<QByteArray> parts = bytes.split('/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += '/';
        text += litrion::readableText(std::string_view(parts[i].constData(), static_cast<std::size_t>(parts[i].size())));
    }
    return QString::fromStdString(text);
#endif
}

QString absolutePath(const QString& path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

QStringList nativeArguments(int argc, char* argv[], int first)
{
#ifdef _WIN32
    // Windows hands a program its command line in UTF-16; argv holds it in the ANSI code
    // page, which loses every character outside it. Qt reads the UTF-16 one.
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return QCoreApplication::arguments().mid(first);
#else
    QStringList arguments;
    for (int i = first; i < argc; ++i)
        arguments << pathFromNative(QByteArray(argv[i]));
    return arguments;
#endif
}

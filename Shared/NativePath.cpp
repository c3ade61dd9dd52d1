/*
 * Converts between the system's byte paths and QString without loss. Well-formed UTF-8 runs decode
 * normally. Each byte that does not begin a well-formed sequence becomes the lone unit U+DC00 plus
 * that byte, and nativePath turns exactly those units back into the byte. nativeArguments does the
 * same for argv.
 */
#include "NativePath.h"

#include <QDir>
#include <QStringList>

namespace {

constexpr char16_t EscapeBase = 0xDC00;

bool isContinuation(unsigned char byte)
{
    // Continuation bytes have the form 10xxxxxx.
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at the start of `bytes`, or 0 when the
// first byte does not begin one (overlong forms, encoded surrogates and values above
// U+10FFFF are not well-formed).
qsizetype sequenceLength(const unsigned char* bytes, qsizetype available)
{
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // These bounds on the second byte reject overlong forms (E0, F0), surrogates (ED) and
        // values above U+10FFFF (F4). For example, ED A0 80 would encode U+D800, so it escapes to
        // U+DCED U+DCA0 U+DC80, one unit per byte.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the bytes is not well-formed, so its lead byte is escaped.
    if (available < length || bytes[1] < low || bytes[1] > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i)
        if (!isContinuation(bytes[i]))
            return 0;
    return length;
}

bool isEscape(char16_t unit)
{
    return unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF;
}

} // namespace

QString pathFromNative(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    QString path;
    path.reserve(size);
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < size) {
        const qsizetype length = sequenceLength(data + i, size - i);
        if (length > 0) {
            i += length;
            continue;
        }
        // The pending run holds only well-formed sequences, so fromUtf8 decodes it exactly.
        path += QString::fromUtf8(bytes.constData() + runStart, i - runStart);
        // Only bytes 0x80 and above reach this line, so escapes lie in U+DC80..U+DCFF, the range
        // isEscape accepts.
        path += QChar(char16_t(EscapeBase + data[i]));
        runStart = ++i;
    }
    path += QString::fromUtf8(bytes.constData() + runStart, size - runStart);
    return path;
}

QByteArray nativePath(const QString& path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path.at(i).unicode();
        // The low half of a real pair may lie in U+DC80..U+DCFF (U+10080 is D800 DC80), so the
        // pair is skipped before the escape test.
        if (QChar::isHighSurrogate(unit) && i + 1 < path.size() && path.at(i + 1).isLowSurrogate()) {
            ++i;  // a proper pair is a character of its own
            continue;
        }
        if (!isEscape(unit))
            continue;
        bytes += QStringView(path).sliced(runStart, i - runStart).toUtf8();
        // U+DCFF, for example, gives back the byte 0xFF.
        bytes += char(unit - EscapeBase);
        runStart = i + 1;
    }
    bytes += QStringView(path).sliced(runStart).toUtf8();
    return bytes;
}

QString absolutePath(const QString& path)
{
    // The path is resolved against the current folder, and "." and ".." are removed as text,
    // without consulting the disk.
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

QStringList nativeArguments(int argc, char* argv[], int first)
{
    QStringList arguments;
    for (int i = first; i < argc; ++i)
        arguments << pathFromNative(QByteArray(argv[i]));
    return arguments;
}

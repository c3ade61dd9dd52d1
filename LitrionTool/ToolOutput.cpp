#include "ToolOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#ifdef _WIN32
#include "WinFiles.h"
#endif

namespace litrion::tool {

namespace {

// Written as an escape, a byte-order mark inside a string survives readers (Qt's own
// among them) that drop it at the start of every decoded text.
const QString ByteOrderMarkEscape = QStringLiteral("\\ufeff");

QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact))
        .replace(QChar(0xfeff), ByteOrderMarkEscape);
}

} // namespace

QString jsonString(const QString& text)
{
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': quoted += QLatin1String("\\\""); break;
        case '\\': quoted += QLatin1String("\\\\"); break;
        case '\b': quoted += QLatin1String("\\b"); break;
        case '\f': quoted += QLatin1String("\\f"); break;
        case '\n': quoted += QLatin1String("\\n"); break;
        case '\r': quoted += QLatin1String("\\r"); break;
        case '\t': quoted += QLatin1String("\\t"); break;
        case 0xfeff: quoted += ByteOrderMarkEscape; break;
        default:
            if (c.unicode() < 0x20)
                quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                quoted += c;
        }
    }
    quoted += QLatin1Char('"');
    return quoted;
}

QString jsonText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return jsonString(value.toString());
    case QJsonValue::Object:
        return compact(value.toObject());
    case QJsonValue::Double:
        if (const double number = value.toDouble(); number == static_cast<double>(value.toInteger()))
            return QString::number(value.toInteger());
        break;
    default:
        break;
    }
    // What remains is small: written as the only item of an array, without the brackets.
    QString text = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    return text.mid(1, text.size() - 2);
}

ToolOutput::ToolOutput(QTextStream& out, QTextStream& err)
    : out_(out)
    , err_(err)
{
}

// Flushed line by line so that standard output and standard error interleave in order.
void ToolOutput::writeLine(QTextStream& stream, const QString& text)
{
    stream << text << '\n';
    stream.flush();
}

void ToolOutput::text(const QString& text)
{
    if (!json_)
        writeLine(out_, text);
}

void ToolOutput::object(const QJsonObject& object)
{
    if (json_)
        writeLine(out_, compact(object));
}

void ToolOutput::report(const QJsonObject& object, const QString& text)
{
    this->object(object);
    this->text(text);
}

void ToolOutput::failure(const QJsonObject& object, const QString& text)
{
    if (json_)
        this->object(object);
    else
        error(text);
}

void ToolOutput::error(const QString& text)
{
    writeLine(err_, text);
}

void ToolOutput::beginList(const QJsonObject& head, const QString& key)
{
    beginObject();
    for (auto member = head.begin(); member != head.end(); ++member)
        this->member(member.key(), member.value());
    beginArray(key);
}

// Not flushed item by item: a solution can have millions of them.
void ToolOutput::listItem(const QString& item)
{
    if (json_)
        this->item(item);
    else
        out_ << item << '\n';
}

void ToolOutput::listItem(const QString& json, const QString& text)
{
    if (!json_) {
        out_ << text << '\n';
        return;
    }
    separate(firstItem_);
    out_ << json;
}

void ToolOutput::endList()
{
    endArray();
    endObject();
    out_.flush();
}

void ToolOutput::separate(bool& first)
{
    if (!first)
        out_ << ',';
    first = false;
}

void ToolOutput::beginObject()
{
    firstMember_ = true;
    if (json_)
        out_ << '{';
}

void ToolOutput::member(const QString& key, const QJsonValue& value)
{
    if (!json_)
        return;
    separate(firstMember_);
    out_ << jsonString(key) << ':' << jsonText(value);
}

void ToolOutput::beginArray(const QString& key)
{
    firstItem_ = true;
    if (!json_)
        return;
    separate(firstMember_);
    out_ << jsonString(key) << ":[";
}

void ToolOutput::item(const QJsonValue& value)
{
    if (!json_)
        return;
    separate(firstItem_);
    out_ << jsonText(value);
}

void ToolOutput::endArray()
{
    if (json_)
        out_ << ']';
}

void ToolOutput::endObject()
{
    if (json_)
        writeLine(out_, QStringLiteral("}"));
}

void ToolOutput::linePiece(const QString& piece)
{
    if (!json_)
        out_ << piece;
}

void ToolOutput::endLine()
{
    if (!json_)
        writeLine(out_, {});
}

StandardOutput::StandardOutput(int fd)
    : fd_(fd)
{
#ifdef _WIN32
    console_ = litrion::win::isConsole(fd);
#endif
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 StandardOutput::writeData(const char* data, qint64 size)
{
    // After the first failure the rest of the answer is dropped, not retried line by line.
    if (failure_ != 0)
        return -1;
#ifdef _WIN32
    if (console_) {
        failure_ = litrion::win::writeConsole(fd_, std::string_view(data, static_cast<std::size_t>(size)), carry_);
        return failure_ == 0 ? size : -1;
    }
#endif
    qint64 left = size;
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            failure_ = written < 0 ? errno : EIO;
            return -1;
        }
        data += written;
        left -= written;
    }
    return size;
}

void StandardOutput::keepStandardStreamsTaken()
{
#ifdef _WIN32
    litrion::win::useBinaryStandardStreams();
#else
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Read-only even for output: a write to it fails as on the closed stream.
        const int taken = ::open("/dev/null", O_RDONLY);
        if (taken >= 0 && taken != fd) {
            ::dup2(taken, fd);
            ::close(taken);
        }
    }
#endif
}

} // namespace litrion::tool

/*
 * Formats and delivers the tool's answers. ToolOutput gathers standard output's bytes as UTF-8 in
 * pending_ and hands them to the stream in blocks of about HandOverBytes. It also flushes after
 * each line written through putLine and before anything goes to standard error, so the two streams
 * stay in order. In JSON mode it writes compact objects, and long lists are streamed member by
 * member and item by item, with separate() putting commas between them; in text mode the same
 * calls print lines or nothing. jsonString and jsonText reproduce QJsonDocument's compact text
 * without building a document, and StandardOutput is the device underneath, filtering text for a
 * terminal, converting for Windows consoles and code pages, and keeping the first write error.
 */
#include "ToolOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "Bytes.h"

#ifdef _WIN32
#include "WinConsole.h"
#include "WinFiles.h"
#endif

namespace litrion::tool {

namespace {

// Written as an escape, a byte-order mark inside a string survives readers (Qt's own
// among them) that drop it at the start of every decoded text.
const QString ByteOrderMarkEscape = QStringLiteral("\\ufeff");

// Any U+FEFF in the compact text is replaced by its escape, matching what jsonString writes.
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
        // A double equal to its integer conversion is written without a fraction or exponent, e.g.
        // 12.0 gives 12; a value such as 2.5 falls through to QJsonDocument.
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

namespace {

// Bytes that every conversion leaves as they are: printable ASCII.
bool isPlainAscii(std::string_view bytes)
{
    // Only bytes 0x20 to 0x7e pass; any byte of 0x7f or above fails, whether char is signed or
    // not.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= ' ' && c < '\x7f'; });
}

void appendUtf8(std::string& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    out.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

} // namespace

void appendPrintable(std::string& out, std::string_view line)
{
    // The fast path copies the bytes directly; any other line goes through printable and is
    // encoded back to UTF-8.
    if (isPlainAscii(line))
        out += line;
    else
        appendUtf8(out, printable(line));
}

void appendJsonString(std::string& out, std::string_view line)
{
    // Printable ASCII without quote or backslash needs no escape, so abc is written as "abc"
    // directly.
    if (isPlainAscii(line) && line.find_first_of("\"\\") == std::string_view::npos) {
        out += '"';
        out += line;
        out += '"';
    } else {
        appendUtf8(out, jsonString(fromBytes(line)));
    }
}

void LineCounter::next()
{
    // Trailing 9s become 0 and the next digit up is raised, or a 1 is put in front when every
    // digit was 9: 199 becomes 200 and 99 becomes 100.
    auto digit = digits_.rbegin();
    for (; digit != digits_.rend() && *digit == '9'; ++digit)
        *digit = '0';
    if (digit == digits_.rend())
        digits_.insert(digits_.begin(), '1');
    else
        ++*digit;
}

ToolOutput::ToolOutput(QTextStream& out, QTextStream& err)
    : out_(out)
    , err_(err)
{
    // The extra quarter leaves room for the item that crosses HandOverBytes before
    // handOverWhenFull flushes.
    pending_.reserve(HandOverBytes + HandOverBytes / 4);
}

ToolOutput::~ToolOutput()
{
    // Exceptions cannot leave a destructor, so a failure of this last flush is dropped.
    try {
        flush();
    } catch (...) {  // NOLINT(bugprone-empty-catch): nothing more can be said at the end
    }
}

void ToolOutput::flush()
{
    if (pending_.empty())
        return;
    // With a device, text already in the stream goes out first, then the UTF-8 bytes are written
    // to the device directly, bypassing the stream's encoding; a stream without a device gets them
    // decoded back to a QString.
    if (QIODevice* device = out_.device()) {
        out_.flush();
        device->write(pending_.data(), static_cast<qint64>(pending_.size()));
    } else {
        out_ << QString::fromUtf8(pending_.data(), static_cast<qsizetype>(pending_.size()));
        out_.flush();
    }
    pending_.clear();
}

void ToolOutput::put(std::string_view utf8)
{
    pending_ += utf8;
    handOverWhenFull();
}

void ToolOutput::putText(const QString& text)
{
    appendUtf8(pending_, text);
    handOverWhenFull();
}

// Handed on line by line so that standard output and standard error interleave in order.
void ToolOutput::putLine(const QString& text)
{
    putText(text);
    put("\n");
    flush();
}

void ToolOutput::text(const QString& text)
{
    if (!json_)
        putLine(text);
}

void ToolOutput::object(const QJsonObject& object)
{
    if (json_)
        putLine(compact(object));
}

void ToolOutput::report(const QJsonObject& object, const QString& text)
{
    this->object(object);
    this->text(text);
}

void ToolOutput::failure(const QJsonObject& object, const QString& text)
{
    // In text mode a failure goes to standard error, so standard output holds only answers that
    // were given.
    if (json_)
        this->object(object);
    else
        error(text);
}

void ToolOutput::error(const QString& text)
{
    // Pending standard output is handed on first, so earlier answers appear before this error.
    flush();
    err_ << text << '\n';
    err_.flush();
}

void ToolOutput::beginList(const QJsonObject& head, const QString& key)
{
    // beginObject resets firstMember_, so head's members and then the array are comma-separated;
    // QJsonObject iterates its keys in sorted order.
    beginObject();
    for (auto member = head.begin(); member != head.end(); ++member)
        this->member(member.key(), member.value());
    beginArray(key);
}

void ToolOutput::listItem(const QString& item)
{
    if (json_) {
        this->item(item);
        return;
    }
    // Text-mode items are not flushed one by one; they wait in pending_ until a block fills or
    // endList.
    putText(item);
    put("\n");
}

void ToolOutput::listItem(const QString& json, const QString& text)
{
    if (!json_) {
        putText(text);
        put("\n");
        return;
    }
    // The json text is written as given, with a comma before every item except the first.
    separate(firstItem_);
    putText(json);
}

void ToolOutput::endList()
{
    endArray();
    endObject();
    flush();
}

void ToolOutput::separate(bool& first)
{
    // On the first call only the flag is cleared, and every later call writes a comma, so three
    // items come out as a,b,c.
    if (!first)
        put(",");
    first = false;
}

void ToolOutput::beginObject()
{
    firstMember_ = true;
    if (json_)
        put("{");
}

void ToolOutput::member(const QString& key, const QJsonValue& value)
{
    if (!json_)
        return;
    separate(firstMember_);
    putText(jsonString(key));
    put(":");
    putText(jsonText(value));
}

void ToolOutput::beginArray(const QString& key)
{
    firstItem_ = true;
    if (!json_)
        return;
    separate(firstMember_);
    putText(jsonString(key));
    put(":[");
}

void ToolOutput::item(const QJsonValue& value)
{
    if (!json_)
        return;
    separate(firstItem_);
    putText(jsonText(value));
}

void ToolOutput::endArray()
{
    if (json_)
        put("]");
}

void ToolOutput::endObject()
{
    // The closing brace is written as a line and flushed, so a streamed object ends like one
    // written by object().
    if (json_)
        putLine(QStringLiteral("}"));
}

void ToolOutput::setJson(bool json)
{
    json_ = json;
    // Only a StandardOutput device is told the mode; any other device behind a stream is left as
    // it is.
    for (QTextStream* stream : {&out_, &err_})
        if (auto* device = dynamic_cast<StandardOutput*>(stream->device()))
            device->setUtf8Always(json);
}

void ToolOutput::linePiece(const QString& piece)
{
    if (!json_)
        putText(piece);
}

void ToolOutput::endLine()
{
    if (!json_)
        putLine({});
}

StandardOutput::StandardOutput(int fd)
    : fd_(fd)
{
#ifdef _WIN32
    console_ = litrion::win::isConsole(fd);
    terminal_ = console_;
    redirectedCodePage_ = litrion::win::redirectedCodePage(fd);
#else
    // terminal_ decides whether writeData filters text for display; on Windows only a console
    // counts.
    terminal_ = ::isatty(fd) == 1;
#endif
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 StandardOutput::writeData(const char* data, qint64 size)
{
    // After the first failure the rest of the answer is dropped, not retried line by line.
    if (failure_ != 0)
        return -1;
    if (terminal_) {
        // The decoder keeps a UTF-8 sequence split between two writes until its rest arrives; the
        // caller's size is returned, not the filtered length, because QIODevice expects the count
        // of bytes consumed.
        const QByteArray shown = visibleOnTerminal(fromTerminalBytes_.decode(QByteArrayView(data, size))).toUtf8();
        return put(shown.constData(), shown.size()) ? size : -1;
    }
    return put(data, size) ? size : -1;
}

bool StandardOutput::put(const char* data, qint64 size)
{
#ifdef _WIN32
    if (console_) {
        failure_ = litrion::win::writeConsole(fd_, std::string_view(data, static_cast<std::size_t>(size)), carry_);
        return failure_ == 0;
    }
    // A redirected stream with a known code page gets converted text unless JSON mode asked for
    // UTF-8.
    if (redirectedCodePage_ != 0 && !utf8Always_) {
        failure_ = litrion::win::writeInCodePage(
            fd_, std::string_view(data, static_cast<std::size_t>(size)), carry_, redirectedCodePage_);
        return failure_ == 0;
    }
#endif
    qint64 left = size;
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, static_cast<std::size_t>(left));
        // An interrupted write is retried; a write of zero bytes, which would loop forever, is
        // recorded as EIO.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            failure_ = written < 0 ? errno : EIO;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

void StandardOutput::keepStandardStreamsTaken()
{
#ifdef _WIN32
    litrion::win::useBinaryStandardStreams();
#else
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        // Only descriptors that fcntl reports as not open (EBADF) are taken; an open one, or any
        // other error, is left alone.
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Read-only even for output: a write to it fails as on the closed stream.
        const int taken = ::open("/dev/null", O_RDONLY);
        // If open returned the very descriptor that was closed, it already fills the slot and is
        // kept; otherwise it is duplicated there and the extra one closed.
        if (taken >= 0 && taken != fd) {
            ::dup2(taken, fd);
            ::close(taken);
        }
    }
#endif
}

} // namespace litrion::tool

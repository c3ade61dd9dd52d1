#pragma once

#include <QIODevice>
#include <QJsonObject>
#include <QString>
#include <QStringDecoder>
#include <QTextStream>
#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace litrion::tool {

// Where the tool's answers go. In JSON mode standard output carries only JSON
// objects, one per line, so scripts can read it; usage errors stay on standard
// error in both modes.
class ToolOutput {
public:
    ToolOutput(QTextStream& out, QTextStream& err);
    ToolOutput(const ToolOutput&) = delete;
    ToolOutput& operator=(const ToolOutput&) = delete;
    ~ToolOutput();

    void setJson(bool json);
    bool json() const { return json_; }

    // Text for people on standard output; nothing in JSON mode.
    void text(const QString& text);
    // A JSON object on standard output; nothing in text mode.
    void object(const QJsonObject& object);
    // An answer in whichever form the mode asks for.
    void report(const QJsonObject& object, const QString& text);
    // A failed answer: its object in JSON mode, its text on standard error otherwise.
    void failure(const QJsonObject& object, const QString& text);
    // Standard error in both modes.
    void error(const QString& text);

    // A long answer written as it is made, never held whole: in text mode its lines,
    // one per item; in JSON mode the object `head` whose member `key` (sorting after
    // every key of `head`) holds the items as an array of strings.
    void beginList(const QJsonObject& head, const QString& key);
    void listItem(const QString& item);
    // An item given in both forms: `json` already written as JSON, `text` its line.
    void listItem(const QString& json, const QString& text);
    // An item made as UTF-8 bytes by `make(std::string& bytes)`, which appends it, in JSON
    // mode already written as JSON, straight to what goes out: an answer of tens of millions
    // of items is made without a QString or a buffer of its own for each.
    template <typename Make>
    void listItemMade(Make&& make)
    {
        if (json_ && !firstItem_)
            pending_ += ',';
        firstItem_ = false;
        make(pending_);
        if (!json_)
            pending_ += '\n';
        handOverWhenFull();
    }
    void endList();

    // JSON mode: an object too long to hold, written a member at a time in the order
    // given (keep QJsonDocument's, by key), its arrays an item at a time. Nothing in
    // text mode.
    void beginObject();
    void member(const QString& key, const QJsonValue& value);
    void beginArray(const QString& key);
    void item(const QJsonValue& value);
    void endArray();
    void endObject();
    // Text mode: a line too long to hold, written a piece at a time. Nothing in JSON mode.
    void linePiece(const QString& piece);
    template <typename Make>
    void linePieceMade(Make&& make)
    {
        if (json_)
            return;
        make(pending_);
        handOverWhenFull();
    }
    void endLine();

    // Hands what is written so far to standard output.
    void flush();

private:
    // Blocks of about this size go to standard output at a time.
    static constexpr std::size_t HandOverBytes = std::size_t{1} << 20;

    void handOverWhenFull()
    {
        if (pending_.size() >= HandOverBytes)
            flush();
    }
    void put(std::string_view utf8);
    void putText(const QString& text);
    void putLine(const QString& text);
    void separate(bool& first);

    QTextStream& out_;
    QTextStream& err_;
    bool json_ = false;
    bool firstMember_ = true;
    bool firstItem_ = true;
    // Standard output's bytes, handed on in large blocks: writing millions of short items
    // through the text stream one by one costs more than making them.
    std::string pending_;
};

// A JSON string as QJsonDocument writes it, made without a document.
QString jsonString(const QString& text);
// A JSON value as QJsonDocument writes it; numbers and strings without a document.
QString jsonText(const QJsonValue& value);

// The same texts added to `out` as UTF-8, for bytes as the tool's readers keep a line:
// printable(line), and jsonString(fromBytes(line)). A line of printable ASCII, as nearly
// every command is, is its own text and is copied as it is.
void appendPrintable(std::string& out, std::string_view line);
void appendJsonString(std::string& out, std::string_view line);
// A number in decimal digits.
template <typename Integer>
void appendNumber(std::string& out, Integer number)
{
    std::array<char, 24> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

// The numbers 1, 2, 3… in decimal, each made from the one before by adding one to its
// digits: numbering tens of millions of lines costs next to nothing.
class LineCounter {
public:
    void next();
    std::string_view text() const { return digits_; }

private:
    std::string digits_ = "0";
};

// Standard output as a device that remembers why a write failed: an answer lost to a full
// disk, a closed stream or a vanished reader must not pass for one that was given. On a
// terminal every text is shown as visibleOnTerminal shows it, whatever the command and the
// form of its answer: a name or a line cannot move the cursor, retitle the window or turn
// itself round there. Into a file or a pipe the bytes go as they are, CSV and JSON keeping
// such characters quoted or escaped.
class StandardOutput : public QIODevice {
public:
    explicit StandardOutput(int fd);

    bool isSequential() const override { return true; }
    // JSON goes out in UTF-8 wherever it goes; plain text to a pipe or a file on Windows is
    // written in the code page of the console it is read in.
    void setUtf8Always(bool always) { utf8Always_ = always; }
    // The errno of the first failed write, 0 while every byte went out.
    int failure() const { return failure_; }

    // Occupies standard input, output and error when the tool was started with any of
    // them closed, so that no file opened later takes their place; writes to a closed
    // standard output then fail as they should. On Windows the streams pass bytes as
    // they are, so that an answer redirected to a file is the Linux tool's byte for byte.
    static void keepStandardStreamsTaken();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    // False, the reason kept, when a byte did not go out.
    bool put(const char* data, qint64 size);

    int fd_;
    int failure_ = 0;
    // A Windows console is given text in UTF-16, whatever its code page.
    bool console_ = false;
    unsigned redirectedCodePage_ = 0;
    bool utf8Always_ = false;
    std::string carry_;
    bool terminal_ = false;
    // A character cut between two writes waits in it.
    QStringDecoder fromTerminalBytes_{QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom};
};

} // namespace litrion::tool

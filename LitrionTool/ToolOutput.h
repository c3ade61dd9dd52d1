#pragma once

#include <QIODevice>
#include <QJsonObject>
#include <QString>
#include <QTextStream>

namespace litrion::tool {

// Where the tool's answers go. In JSON mode standard output carries only JSON
// objects, one per line, so scripts can read it; usage errors stay on standard
// error in both modes.
class ToolOutput {
public:
    ToolOutput(QTextStream& out, QTextStream& err);

    void setJson(bool json) { json_ = json; }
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
    void endList();

private:
    static void writeLine(QTextStream& stream, const QString& text);

    QTextStream& out_;
    QTextStream& err_;
    bool json_ = false;
    bool firstItem_ = true;
};

// Standard output as a device that remembers why a write failed: an answer lost to a full
// disk, a closed stream or a vanished reader must not pass for one that was given.
class StandardOutput : public QIODevice {
public:
    explicit StandardOutput(int fd);

    bool isSequential() const override { return true; }
    // The errno of the first failed write, 0 while every byte went out.
    int failure() const { return failure_; }

    // Occupies standard input, output and error when the tool was started with any of
    // them closed, so that no file opened later takes their place; writes to a closed
    // standard output then fail as they should.
    static void keepStandardStreamsTaken();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    int fd_;
    int failure_ = 0;
};

} // namespace litrion::tool

#pragma once

#include <QIODevice>

namespace litrion::tool {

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

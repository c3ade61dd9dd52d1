#pragma once

#include <QJsonObject>
#include <QString>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace litrion::tool {

// An input file the tool cannot use. It carries the report in both forms so every
// command describes a bad file the same way.
class InputError : public std::runtime_error {
public:
    // `line` is the 1-based line at fault, or 0 when the file as a whole is at fault.
    InputError(QString file, QString kind, QString message, std::size_t line = 0);

    // Why the line at fault does not read, as the trainer says it under the message (bytes).
    void setReason(std::string reason) { reason_ = std::move(reason); }

    QJsonObject toJson() const;
    QString toText() const;

private:
    QString file_;
    QString kind_;
    QString message_;
    std::size_t line_;
    std::string reason_;
};

} // namespace litrion::tool

#pragma once

#include <QString>
#include <stdexcept>

namespace litrion::tool {

// A command line the tool cannot act on; its text is shown to the user as it stands.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString message() const { return QString::fromStdString(what()); }
};

} // namespace litrion::tool

#pragma once
// A failure that ends a user's command: a file that cannot be read or written, a
// damaged record, a device that fails. Its text speaks to the user and is shown by
// the general error handler (or printed by the CLI).
#include <QString>
#include <stdexcept>

namespace lumivex {

class TFileError : public std::runtime_error {
public:
    explicit TFileError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// The text the user sees for a failure that escaped a command, whatever its kind.
QString FailureText(const std::exception_ptr& failure);

}  // namespace lumivex

#pragma once
// A failure that ends a user's command: a file that cannot be read or written, a
// damaged record, a device that fails. Its text speaks to the user and is shown by
// the general error handler (or printed by the CLI).
#include <QString>
#include <stdexcept>

class QIODevice;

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

// Why a file could not be opened, read or written, in the user's words. Code is the
// system's error number taken right after the failing call (errno): a full disk, a
// missing folder, no permission. Without one (0), the device's own kind of failure
// says what it can; a short write the device did not even call a failure (a full
// disk under a buffered file) still gets a reason.
QString FileFailureReason(int code);
QString FileFailureReason(const QIODevice& device, int code);

}  // namespace lumivex

#pragma once

#include <QString>
#include <stdexcept>

// Raised by tables and their files; Message() is the text shown after "Error: " or "Message: ".
class TableError : public std::runtime_error {
public:
    explicit TableError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

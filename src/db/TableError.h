#pragma once

#include <QString>
#include <stdexcept>

// Why a table file could not be read or written. Only a Damaged file may be set aside and replaced: a
// busy one belongs to another program for the moment, and any other failure (a missing file, no
// permission, a failing disk) says nothing about the file's contents.
enum class TableErrorKind { Other, Busy, Damaged };

// Raised by tables and their files; Message() is the text shown after "Error: " or "Message: ".
class TableError : public std::runtime_error {
public:
    explicit TableError(const QString& message, TableErrorKind kind = TableErrorKind::Other)
        : std::runtime_error(message.toStdString()), message_(message), kind_(kind) {}
    const QString& Message() const { return message_; }
    TableErrorKind Kind() const { return kind_; }

private:
    QString message_;
    TableErrorKind kind_;
};

#pragma once

#include <QString>

// What an edit of the settings page's separator box leads to.
struct FieldSeparatorEdit {
    QString boxText;          // what the separator box shows afterwards
    QString formatString;     // what the format-string box shows afterwards
    QString separatorInForce; // the separator the next edit compares against
    bool changed = false;     // the preview and the sample need renewing
};

// A separator that cannot stand in a file name, or that the parser could not tell from the fields
// (letters, digits, space, quotes, "."), empties the box; any other rewrites every "%" + old + "%" of the
// format string to "%" + new + "%". An empty box changes nothing, so deleting the separator before typing
// the next one keeps the format string intact.
FieldSeparatorEdit EditFieldSeparator(const QString& boxText, const QString& formatString,
                                      const QString& separatorInForce);

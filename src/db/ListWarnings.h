#pragma once

#include <QDate>
#include <QSet>
#include <QString>

class AppContext;
class Table;

// Doubtful values of the lists, drawn in a warning colour. Each check says why (the hint), or returns an
// empty text when the cell is fine.

// What the entry checks compare with: the categories' entry letters and the entry limits of the settings.
struct EntryWarningRules {
    QSet<QChar> categoryInitials; // upper case
    int titleMaxLength = 0;
    int maxWidth = 0;
    int maxHeight = 0;
    int maxFileSize = 0; // kilobytes, as Size holds it
};
EntryWarningRules EntryWarningRulesFrom(AppContext& ctx);

// Row `row` of the entries table's view, field `field`.
QString EntryCellWarning(const EntryWarningRules& rules, const Table& entries, int row, const QString& field);

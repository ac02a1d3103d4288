#pragma once

#include <QDate>

class Table;

// The earliest and the latest CompDate of all entries, whatever the view (FirstEntryDate, LastEntryDate);
// both invalid when there are none.
struct EntryDateSpan {
    QDate first;
    QDate last;
};
EntryDateSpan EntryDatesOf(Table& entries);

#pragma once

#include <QString>

class Table;

// The judge of most entries in the table's view ("<Unknown>" counts the entries without one); among equal
// counts the name that sorts last. Empty when the view is empty.
QString MostFrequentJudge(const Table& entries);

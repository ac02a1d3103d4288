#pragma once

#include <QString>

class AppContext;

// Writes the entries table to its file. A failure is shown ("Error: " and the reason) and logged with the
// operation's name; the result is then false and the rows stay changed in memory for the next save.
bool SaveEntriesTable(AppContext& ctx, const QString& operation);

#pragma once

#include "db/Table.h"

class AppContext;

// Orders a table by a field list ("CompDate;FileName"), ascending or descending on every field, without
// regard to case; the first row becomes current. The order is cached under its index name. On failure the
// user is told, a log line is written, the previous order stays and the result is false.
bool SortDS(AppContext& ctx, Table& table, const QString& fieldList, SortDirection direction);

#pragma once

#include "db/FieldDef.h"
#include "db/TablePaths.h"

// The fields of each club table, in file order.
FieldDefs TableFields(TableId id);

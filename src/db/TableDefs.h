#pragma once

#include "db/FieldDef.h"
#include "db/TableId.h"

// The fields of each club table, in file order.
FieldDefs TableFields(TableId id);

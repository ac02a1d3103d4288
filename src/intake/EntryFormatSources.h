#pragma once

#include "intake/CategoryInfo.h"
#include "intake/EntryFilenameFormat.h"

class AppContext;

// The one place where the filename functions' inputs are taken from the running application.
EntryFilenameFormat FormatFromSettings(const AppContext& ctx);
QList<CategoryInfo> CategoriesFromDb(const AppContext& ctx);

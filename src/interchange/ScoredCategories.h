#pragma once

class AppContext;

// Narrows the entry list's current view to the categories whose entries must be scored: every category
// whose MustScore, upper-cased, is not "YES" is left out (entries of a category that is not in the
// table stay). The count in the filter state follows.
void RestrictToScoredCategories(AppContext& ctx);

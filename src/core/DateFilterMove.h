#pragma once

class AppContext;

// Steps the selected month one month forward or back and filters again; never past the month of the
// latest entry, before the month of the earliest, or outside the years of the year picker. True when the
// month changed.
bool DateFilterMove(AppContext& ctx, bool forward);

#pragma once

#include <QString>

class AppContext;

// Resets the entry list's filters to the plain competition month selected on the main window (month filter
// on, every other filter off) and leaves the entries table showing that month in the user's order.
// Returns false, after "No entries found - please select a month with entries.", when the month is empty.
bool SelectPlainMonth(AppContext& ctx);

// The selected month as its pickers show it: long month name, a blank and the year ("March 2026").
QString SelectedMonthText(const AppContext& ctx);

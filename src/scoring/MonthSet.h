#pragma once

#include "db/ListFilterState.h"

#include <QString>

class AppContext;

// Resets the entry list's filters to the plain competition month selected on the main window ("Filter" on,
// no range, flagged-only off, member and judge "<All>", every rating) and leaves the entries table showing
// that month in the user's order. Returns false, after "No entries found - please select a month with
// entries.", when the month is empty. Hold a UserEntryFilter first to have the user's own filter back.
bool SelectPlainMonth(AppContext& ctx);

// Keeps the filter controls' choices as the user left them and puts them back (the list filtered by them
// again) when it ends, unless Keep() was called: a month-wide operation acts on the plain month and then
// returns the list the user was looking at.
class UserEntryFilter {
public:
    explicit UserEntryFilter(AppContext& ctx);
    ~UserEntryFilter();
    UserEntryFilter(const UserEntryFilter&) = delete;
    UserEntryFilter& operator=(const UserEntryFilter&) = delete;

    // What the operation leaves on screen stays (a battle set, the winners); the controls then show the
    // plain month, which it was taken from.
    void Keep() { kept_ = true; }

private:
    AppContext& ctx_;
    EntryFilterState saved_;
    bool kept_ = false;
};

// The selected month as its pickers show it: long month name, a blank and the year ("March 2026").
QString SelectedMonthText(const AppContext& ctx);

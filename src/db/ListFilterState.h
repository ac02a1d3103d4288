#pragma once

#include <QDate>

// What the entry list's filter controls hold (month and year pickers, range, member, judge, ratings, flag).
struct EntryFilterState {
    QDate month; // first day of the selected competition month
};

// What the member list's filter controls hold (paid members, cameras, member ratings).
struct MemberFilterState {};

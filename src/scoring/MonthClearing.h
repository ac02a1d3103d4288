#pragma once

class AppContext;

// The month-wide maintenance operations of the main window, each on every entry of the selected month.
enum class MonthClearing {
    Scores,  // "Clear Scores": Mark null, Award and the judges' names and marks empty
    Votes,   // "Clear Votes": Votes null
    Flags,   // "Remove Flags": Flagged empty
    Winners, // "Reset Winners": MonthPos empty
};

// Asks for confirmation with the selected month, changes the fields of every entry of the month, saves the
// entries table and shows the closing message. Returns true when the change was made and saved.
bool ClearMonth(AppContext& ctx, MonthClearing what);

// The buttons.
inline bool btnClearScoresClick(AppContext& ctx) {
    return ClearMonth(ctx, MonthClearing::Scores);
}
inline bool btnClearVotesClick(AppContext& ctx) {
    return ClearMonth(ctx, MonthClearing::Votes);
}
inline bool btnRemoveFlagsClick(AppContext& ctx) {
    return ClearMonth(ctx, MonthClearing::Flags);
}
inline bool btnResetWinnersClick(AppContext& ctx) {
    return ClearMonth(ctx, MonthClearing::Winners);
}

#pragma once

#include <QString>

class AppContext;
class WinnerDisplay;

// How a run of the winners calculation ended.
enum class WinnersOutcome {
    NoEntries,     // the selected month has no entries
    MissingScores, // an entry that must be scored has no score
    Declined,      // the positions exist and the operator kept them
    WinnersShown,  // the positions were complete and the open viewer shows them
    Battle,        // a tie: the battle set is shown for votes
    Finished,      // positions 1 to 3 assigned, votes cleared, winners shown
    Stopped,       // no candidate left for the next position
    Ignored,       // the key did not apply (W entry point only)
};

// The captions of the battle display for position 1..3: asking for votes, and asking again after equal
// votes.
QString BattleVoteCaption(int position);
QString BattleRevoteCaption(int position);

// Works out positions 1 to 3 of the selected month from the scores, settling ties by the entries' votes,
// and shows the winners or the next battle on the display. Each run starts from the stored fields, so a
// battle can be interrupted and resumed.
WinnersOutcome GetTopScorers(AppContext& ctx, WinnerDisplay& display);

// The "Calc. Winners" button of the main window.
WinnersOutcome btnWinnersClick(AppContext& ctx, WinnerDisplay& display);

// The viewer's W key: acts in image view, and in the thumbnail view unless the flagged-only filter is on;
// never while additional images are viewed.
struct WinnersKeyState {
    bool thumbnailView = false;
    bool flaggedOnlyFilter = false;
    bool additionalImages = false;
};
WinnersOutcome ViewerWinnersKey(AppContext& ctx, WinnerDisplay& display, const WinnersKeyState& state);

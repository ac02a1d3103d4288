#pragma once

#include "scoring/WinnerDisplay.h"

class BattleVotes;

// The winners calculation's display with phone voting beside it: a battle display opens a voting round
// over the entries it shows, any other display closes voting. Everything else is the wrapped display's.
class VotingWinnerDisplay : public WinnerDisplay {
public:
    VotingWinnerDisplay(WinnerDisplay& inner, BattleVotes& votes) : inner_(inner), votes_(votes) {}
    bool ViewerOpen() const override { return inner_.ViewerOpen(); }
    bool AdditionalImagesShown() const override { return inner_.AdditionalImagesShown(); }
    void Show(AppContext& ctx, WinnerSelection selection, const QString& caption) override;
    void ShowEntriesPage() override { inner_.ShowEntriesPage(); }

private:
    WinnerDisplay& inner_;
    BattleVotes& votes_;
};

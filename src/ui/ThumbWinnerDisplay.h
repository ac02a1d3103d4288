#pragma once

#include "scoring/GetTopScorers.h"
#include "scoring/WinnerDisplay.h"

class EntriesPage;
class TfrmFullScreen;
class TfrmMain;
class ViewerHost;
class ViewingPanel;

// The battle and winner displays of the winners calculation: the thumbnail view opened on "<Winners>" or
// "<All (Filtered)>", its columns following the number of entries, with the caption written afterwards.
class ThumbWinnerDisplay : public WinnerDisplay {
public:
    ThumbWinnerDisplay(TfrmFullScreen& screen, ViewerHost& host) : screen_(screen), host_(host) {}
    bool ViewerOpen() const override;
    bool AdditionalImagesShown() const override;
    void Show(AppContext& ctx, WinnerSelection selection, const QString& caption) override;
    void ShowEntriesPage() override;

private:
    TfrmFullScreen& screen_;
    ViewerHost& host_;
};

// The entries page after a winners calculation: a battle leaves its set in the list (the controls show the
// plain month it came from); anything else shows the list as its filter says.
void ShowWinnersOutcome(AppContext& ctx, EntriesPage& page, WinnersOutcome outcome);

// The main window's "Calc. Winners" button shows its battles and winners on the thumbnail view, as the
// viewer's W key does (with phone voting beside it when on).
void ConnectWinnersButton(AppContext& ctx, TfrmMain& main, ViewingPanel& panel);

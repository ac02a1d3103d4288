#pragma once

#include "scoring/WinnerDisplay.h"

class TfrmFullScreen;
class TfrmMain;
class ViewerHost;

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

// The main window's "Calc. Winners" button shows its battles and winners on the thumbnail view.
void ConnectWinnersButton(AppContext& ctx, TfrmMain& main, TfrmFullScreen& screen, ViewerHost& host);

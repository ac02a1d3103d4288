#pragma once

#include "scoring/GetTopScorers.h"
#include "viewer/ViewerHost.h"

#include <QGroupBox>

#include <functional>

class AppContext;
class BattleVotes;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TfrmFullScreen;
class TfrmMain;
class TfrmProperties;

// The viewing panel of the entries page: the collection selector, "View Entries", "Blank Screen",
// "Filter Entries", "Judge set-up" and "Presentation Mode". It is the viewer's side door into the main
// window, and routes keys: the title and score windows always pass theirs to the viewer, the main window
// only while its key preview is on.
class ViewingPanel : public QGroupBox, public ViewerHost {
    Q_OBJECT
public:
    ViewingPanel(AppContext& ctx, TfrmMain& main, TfrmFullScreen& screen);

    // Fills the selector again (categories may have changed).
    void FillCollections();

    QComboBox* cmbViewEntries = nullptr;
    QPushButton* btnViewEntries = nullptr;
    QPushButton* btnBlankScreen = nullptr;
    QPushButton* btnFilterEntries = nullptr;
    QPushButton* btnTestPattern = nullptr;
    QPushButton* btnThumbnails = nullptr;
    QCheckBox* chkPresentationMode = nullptr;

    // ViewerHost
    void SetControlsEnabled(bool enabled) override;
    void SetCountLabel(const QString& text) override;
    void SetKeyPreview(bool on) override { keyPreview_ = on; }
    void ShowEntriesPage() override;
    void FlaggedCountChanged() override;
    void JudgeChoicesChanged() override;
    void SelectorReset() override;
    QList<QRect> Displays() const override;
    int MainWindowDisplay() const override;
    void OpenViewerWindow(const QRect& bounds, bool topmost) override;
    void CloseViewerWindow() override;
    void CalculateWinners() override;
    // The winners calculation on the thumbnail view, with phone voting beside it when on.
    WinnersOutcome RunWinners();
    void ToggleProperties(qint64 entryId) override;
    void CloseProperties() override;
    void StopLoadingThumbs() override;
    void FreeThumbs() override;
    void ThumbsKey(int key) override;
    void ThumbsWheel(int delta) override;
    void SlideshowStaticTime(int stepMs) override;
    void StatsMonth(int step, bool wheel) override {
        if (onStatsMonth)
            onStatsMonth(step, wheel);
    }
    std::function<void(int step, bool wheel)> onStatsMonth;

    bool KeyPreview() const { return keyPreview_; }
    // While phone scoring is on, battle displays open phone voting here.
    BattleVotes* phoneVotes = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnViewEntriesClick();
    void btnBlankScreenClick();
    void btnFilterEntriesClick();
    void btnTestPatternClick();
    void btnThumbnailsClick();
    void grdEntriesDblClick(int row);

    AppContext& ctx_;
    TfrmMain& main_;
    TfrmFullScreen& screen_;
    bool keyPreview_ = false;
    TfrmProperties* properties_ = nullptr;
};

// Adds the viewing panel to the main window's entries page and attaches the viewer to it.
ViewingPanel* AddViewingPanel(AppContext& ctx, TfrmMain& main, TfrmFullScreen& screen);

#pragma once

#include "viewer/ThumbPictureQueue.h"
#include "viewer/ThumbView.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

class AppContext;
class FullScreenViewer;
class QLabel;
class QProgressBar;
class QScrollArea;
class QSlider;
class QTimer;
class ThumbGrid;
class ViewerHost;

// The thumbnail view over the full-screen viewer: the control panel (message line, progress bar, column
// slider) and the scroll area of cells. Pictures are prepared on worker threads and the cells filled here
// in list order as they arrive; the core ThumbView holds what the cells say.
class TfrmThumbs : public QWidget {
    Q_OBJECT
public:
    TfrmThumbs(AppContext& ctx, ViewerHost& host, FullScreenViewer& viewer, QWidget* parent);
    ~TfrmThumbs() override;

    // Opens the view: the selector's collection, or (member dialog) the entries as filtered now. A battle
    // display sets `mustCalcColumns`. Returns when the cells are planned; pictures keep arriving.
    bool ShowThumbs(const QString& selector, bool mustCalcColumns = false, bool memberDialog = false);
    // The control panel's message line, an instruction that stays while votes are typed (they show in
    // lblThumbVotes beside it).
    void SetCaption(const QString& caption);
    QString Caption() const;
    void StopLoading();
    void FreeThumbs();
    void Key(int key);
    void Wheel(int delta);
    // Follows the viewer's modes (hidden during a preview and when closed).
    void SyncWithViewer();
    bool Loading() const { return loading_; }
    // Waits until every picture is in (tests and screenshots).
    void WaitForBuild();

    ThumbView& View() { return *view_; }
    QSlider* tbThumbs = nullptr;
    QLabel* pnlThumbs = nullptr;
    QLabel* lblThumbVotes = nullptr;
    QProgressBar* pbThumbLoad = nullptr;
    QScrollArea* sbThumbs = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ThumbGrid;
    void Build(bool placeholders);
    // Cells painted now: every placeholder, the pictures in so far, or none until the end of a held build.
    int ShownCells() const;
    void Poll();
    void EndBuild(bool userStopped);
    void CellClicked(int index);
    void CellDoubleClicked(int index);
    void SliderChanged(int value);
    void PlaceControls();
    void ShowCaption();

    AppContext& ctx_;
    ViewerHost& host_;
    FullScreenViewer& viewer_;
    std::unique_ptr<ThumbView> view_;
    ThumbPictureQueue queue_;
    std::vector<QImage> pictures_; // one per cell built, in list order
    ThumbGrid* grid_ = nullptr;
    QLabel* lblThumbColSlider = nullptr;
    QTimer* poll_ = nullptr;
    QTimer* tmrThumbSize = nullptr;
    ThumbSliderDelay delay_;
    bool loading_ = false;
    bool placeholders_ = false;
    bool activating_ = false; // ThumbsActivate: the program sets the slider
    bool hiddenByB_ = false;
};

#pragma once

#include "scoring/ScoreCapture.h"
#include "scoring/ScoringOptions.h"
#include "scoring/TableScoreTarget.h"
#include "viewer/PictureWindow.h"
#include "viewer/ViewerCollections.h"
#include "viewer/ViewerState.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <memory>

class ThumbCacheFill;

class AppContext;
class ViewerHost;
class ViewerOverlays;

// The presentation viewer without its window: modes, the collection on show, the picture window, score
// capture and the key map's effects. TfrmFullScreen paints it; the command line drives it with named keys.
// Everything runs on the user-interface thread except the picture preparation.
class FullScreenViewer {
public:
    FullScreenViewer(AppContext& ctx, ViewerHost& host, ViewerOverlays& overlays, PictureSource source);
    ~FullScreenViewer();

    const ViewerState& State() const { return s_; }
    ScoreCapture& Capture() { return capture_; }
    const ScoreCapture& Capture() const { return capture_; }
    PictureWindow& Pictures() { return pictures_; }
    // The picture on screen (null while hidden or none).
    QImage Picture() const;
    // "Presentation Mode" on the viewing panel: off at start, never stored.
    bool presentationMode = false;

    // The selector's item for the next ViewEntries.
    void SetCollection(const QString& item) { s_.Collection = item; }
    // The image area (the viewer's client area); a change drops the prepared neighbours.
    void SetImageArea(const QSize& area);

    // --- Entry points
    void ViewEntries(bool BSMode = false, bool CurrViewSlideShowStart = false);
    void ViewImage(bool NextImage);
    // Returns true when some row of the key map took the key.
    bool ScreenKeyDown(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void ScreenKeyUp(int key);
    void MouseWheel(int WheelDelta);
    void DoubleClick() { RestoreNormalMode(); }
    // Double-click in the entries grid on the current entry.
    void GridDoubleClick();
    void BlankScreenMode();
    // "Filter Entries": the selector's rules on the entries grid, without the viewer.
    void FilterEntries();

    void CloseAltScreen();
    void CloseCurrView(bool Redraw = false);
    void RestoreNormalMode();

    // --- The thumbnail view (TfrmThumbs fills it)
    // Closes the current view and opens the viewer window in thumbnail mode.
    void EnterThumbsMode();
    void SetLoadingThumbs(bool loading) { s_.LoadingThumbs = loading; }
    // Shows one entry full-screen over the thumbnails; Escape, F5 or a double-click go back.
    void ThumbsPreview(qint64 entryId);

    // --- The slideshow (Slideshow drives it)
    void SetSlideShowMode(bool on) {
        s_.SlideShowMode = on;
        s_.SSShowNext = false;
        slideFrame_ = QImage();
    }
    void ClearSlideshowNext() { s_.SSShowNext = false; }
    // The slideshow's title and award boxes, for the values remembered when its picture appeared.
    void ShowSlideTitle(const QString& text, bool flagged);
    void ShowSlideAward(int memberId, int score, const QString& award, const QString& category);
    void HideSlideTitle();
    // The slide at the cursor is on screen: the entry's values are remembered and the score window, when
    // wanted, follows its stored score (hidden when it has none).
    void ShowSlideEntry();
    // A fade step or the next picture, shown instead of the picture window's.
    void ShowSlideFrame(const QImage& frame) {
        slideFrame_ = frame;
        Changed();
    }

    // --- The statistics view: the sheet is drawn elsewhere at the window's size and shown as it is
    // Closes the current view and opens the viewer window in statistics mode.
    void EnterStatsMode();
    void ShowStatsSheet(const QImage& sheet);
    // The window's size, for drawing the sheet.
    QSize StatsSize() const { return bounds_.isValid() ? bounds_.size() : pictures_.Geometry().area; }

    // --- Called back by the overlays
    void CloseBanner();
    void TitleHidden() { s_.TitleShowing = false; }
    void PropertiesClosed() { s_.PropertiesShowing = false; }

    // --- Key map effects (ViewerKeyMap calls these)
    void CtrlKey(bool down);
    void PauseKey();
    void EscapeKey();
    void PreviousKey(bool wheel = false);
    void NextKey(bool wheel = false);
    void CategoryKey(int key, bool fromBlank);
    void ScoreKey(int key, Qt::KeyboardModifiers modifiers);
    void ToggleImage();
    void ToggleScoreWindow();
    void ToggleFlag();
    void AwardKey();
    void InfoKey();
    void PropertiesKey();
    void WinnersKey();
    void BlankFlaggedKey();
    void VotesKey(int key);
    void SlideshowNext() { s_.SSShowNext = true; }

    // Additional (non-competition) images are shown: scoring keys are ignored and nothing is saved.
    bool ViewImages() const;
    bool ImageView() const { return s_.FullscreenMode && !s_.SlideShowMode; }

    ViewerHost& Host() { return host_; }
    // The category a letter key opens (never a reserved command letter); empty when none.
    QString CategoryForKey(int key) const;
    // "Filter on Flagged Entries" is on.
    bool FlaggedOnly() const;

    // Mode name for status lines: "normal", "image", "blank", "thumbnails", "slideshow", "statistics".
    QString ModeName() const;
    // Entry at the cursor of the entries view (0 and empty when none).
    qint64 CursorEntryID() const;
    QString CursorFileName() const;

    // A judge's whole mark from a phone, entered into that judge's row as at the keyboard (award box
    // included). Returns the failure text when refused.
    QString JudgeMark(int judge, const QString& mark);

    // Called after every change that the window must repaint.
    std::function<void()> onChanged;
    // Called after every change too, for those following the viewer from elsewhere (phone scoring).
    std::function<void()> onStateChanged;

private:
    void Changed();
    // Nothing of the chosen collection is shown: the viewer closes, the entry view stays as it is.
    void LeaveWithoutShowing();
    void DisplayBanner(const BannerRequest& banner);
    void ShowTitleText();
    // The category of the entry on screen is judged anonymously.
    bool EntryCategoryAnonymous() const;
    void ShowStoredAward();
    // The stored mark of the entry on screen, -1 when it has none.
    int StoredMark();
    // A refused mark goes to the status line and where the operator looks.
    void ShowRefusal(const QString& text);
    // The stored judge and mark of the target, to see whether a key or a phone stored a score.
    QString StoredScoreKey() const;
    void FollowStoredScore(const QString& before);
    void SetupDisplay();
    // A display the cached pictures were not prepared for: the collection's are, in the background.
    void RefillDisplayCache(const PictureGeometry& geometry);
    void CountLabel();
    bool PutCursorOn(qint64 entryId);
    void ForwardAwardBox();
    QString NeighbourFile(int row) const;

    AppContext& ctx_;
    ViewerHost& host_;
    ViewerOverlays& overlays_;
    ScoringOptions options_;
    ScoreCapture capture_;
    std::unique_ptr<TableScoreTarget> target_;
    PictureWindow pictures_;
    ViewerState s_;
    RememberedOrder order_;
    QRect bounds_;
    bool pendingShow_ = false; // an entry is shown once the banner closes
    bool viewerOnOperatorDisplay_ = true;
    int awardBoxesSeen_ = 0;
    QImage slideFrame_;
    QImage statsSheet_;
    std::unique_ptr<ThumbCacheFill> refill_;
};

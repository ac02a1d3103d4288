#pragma once

#include "viewer/TitleBox.h"

#include <QColor>
#include <QObject>
#include <QTimer>

#include <functional>

struct Settings;

// How the title/award box opens and closes.
enum class TitleMovement { None, Slide, Fade };

// The title/award box's show delay, opening, display time and closing, driven by timers on the
// user-interface thread. Each step re-reads the flags (the box told to hide, image view ended), so a key
// pressed during an animation acts at the next step. The windows read the state and repaint on
// `onChanged`; tests call the timer handlers directly.
class TitleBoxAnimation : public QObject {
public:
    static constexpr int ShowInterval = 20;   // ms per show-timer tick
    static constexpr int ShowDelayTicks = 10; // ticks counted before the box opens
    static constexpr int ImmediateHide = 10;  // ms

    explicit TitleBoxAnimation(const Settings& settings, QObject* parent = nullptr);

    // Image view (not the thumbnail view) is on; read at every step.
    std::function<bool()> imageView = [] { return true; };
    // The box was hidden by its own timer or a hide request.
    std::function<void()> onHidden;
    std::function<void()> onChanged;

    // Sets the box up for `text` and starts the show timer. `displayTime` -1 keeps the text until it is
    // replaced or hidden.
    void Show(const QString& text, bool flagged, int displayTime, int windowWidth);
    // Hides the box after the short delay of an immediate hide.
    void Hide();
    // Hides both renderings at once, without animation (banners, leaving the viewer).
    void HideNow();

    // --- Timer handlers
    void ShowTick();
    void HideTick();
    void Step();

    // --- State the windows draw
    TitleMovement OpenMovement() const;
    TitleMovement CloseMovement() const;
    // The floating window is used while fading is chosen; otherwise the viewer's own panel.
    bool UsesWindow() const;
    bool Visible() const { return visible_; }
    bool Showing() const { return showing_; }
    int PanelHeight() const { return height_; }
    int Opacity() const { return opacity_; }
    const TitleBoxLayout& Layout() const { return layout_; }
    bool Flagged() const { return flagged_; }
    QColor TextColour() const { return textHidden_ ? style_.panelColour : style_.textColour; }
    QColor FlagColour() const { return textHidden_ ? style_.panelColour : QColor(Qt::red); }
    QColor PanelColour() const { return style_.panelColour; }
    int ShowCounter() const { return showCntr_; }
    bool ShowTimerActive() const { return showTimer_.isActive(); }
    bool HideTimerActive() const { return hideTimer_.isActive(); }
    int HideTimerInterval() const { return hideTimer_.interval(); }
    bool StepTimerActive() const { return stepTimer_.isActive(); }
    int StepTimerInterval() const { return stepTimer_.interval(); }
    // The box as drawn now.
    QImage Image() const;

private:
    enum class Phase { Idle, Opening, Closing };
    void FinishShow();
    void Reset();
    void Changed();

    const Settings& settings_;
    TitleBoxStyle style_;
    TitleBoxLayout layout_;
    QTimer showTimer_;
    QTimer hideTimer_;
    QTimer stepTimer_;
    Phase phase_ = Phase::Idle;
    TitleMovement closeMovement_ = TitleMovement::None;
    bool visible_ = false;
    bool showing_ = false;
    bool flagged_ = false;
    bool textHidden_ = false;
    int displayTime_ = -1;
    int showCntr_ = 0;
    int height_ = 0;
    int opacity_ = 255;
};

/*
 * Drives the title box through three timers. Show restarts the repeating show timer; ShowTick
 * waits the delay and then either keeps an open box or starts an opening. Step grows the height by
 * one pixel, or the opacity by FadeStep, on each single-shot tick until full, and FinishShow then
 * arms the hide timer. HideTick starts the closing, which Step runs down the same way. showing_
 * means the box should be up, visible_ that it is drawn, and phase_ which movement Step runs; each
 * change calls onChanged.
 */
#include "viewer/TitleBoxAnimation.h"

#include "core/Settings.h"

namespace {
// A full fade takes 255 / 5 = 51 steps.
constexpr int FadeStep = 5;
} // namespace

TitleBoxAnimation::TitleBoxAnimation(const Settings& settings, QObject* parent)
    : QObject(parent), settings_(settings) {
    // The show timer repeats, while the hide and step timers fire once per start.
    showTimer_.setInterval(ShowInterval);
    hideTimer_.setSingleShot(true);
    stepTimer_.setSingleShot(true);
    QObject::connect(&showTimer_, &QTimer::timeout, this, [this] { ShowTick(); });
    QObject::connect(&hideTimer_, &QTimer::timeout, this, [this] { HideTick(); });
    QObject::connect(&stepTimer_, &QTimer::timeout, this, [this] { Step(); });
}

TitleMovement TitleBoxAnimation::OpenMovement() const {
    // Sliding takes precedence over fading.
    if (settings_.SlideTitle)
        return TitleMovement::Slide;
    return settings_.FadeTitleIn ? TitleMovement::Fade : TitleMovement::None;
}

TitleMovement TitleBoxAnimation::CloseMovement() const {
    if (settings_.SlideTitle)
        return TitleMovement::Slide;
    return settings_.FadeTitleOut ? TitleMovement::Fade : TitleMovement::None;
}

bool TitleBoxAnimation::UsesWindow() const {
    return !settings_.SlideTitle && (settings_.FadeTitleIn || settings_.FadeTitleOut);
}

void TitleBoxAnimation::Changed() {
    if (onChanged)
        onChanged();
}

QImage TitleBoxAnimation::Image() const {
    return DrawTitleBox(layout_, TextColour(), style_.panelColour, FlagColour(), flagged_);
}

void TitleBoxAnimation::Show(const QString& text, bool flagged, int displayTime, int windowWidth) {
    // The style is re-read on each Show, so changed settings apply, and the font size starts again
    // from the style's size.
    style_ = TitleBoxStyleFrom(settings_);
    layout_ = SetupTitlePanel(text, style_, windowWidth);
    flagged_ = flagged;
    displayTime_ = displayTime;
    // The flag mark waits for the box to open.
    showCntr_ = 0;
    // QTimer::start restarts a running timer, so a new Show begins the delay again.
    showTimer_.start();
    Changed();
}

void TitleBoxAnimation::Hide() {
    showTimer_.stop();
    // The actual hiding happens in HideTick.
    hideTimer_.start(ImmediateHide);
}

void TitleBoxAnimation::HideNow() {
    showTimer_.stop();
    hideTimer_.stop();
    stepTimer_.stop();
    // onHidden is called only when the box was showing.
    const bool was = showing_;
    showing_ = false;
    phase_ = Phase::Idle;
    Reset();
    if (was && onHidden)
        onHidden();
    Changed();
}

void TitleBoxAnimation::Reset() {
    visible_ = false;
    textHidden_ = false;
    height_ = layout_.size.height();
    opacity_ = 255;
}

void TitleBoxAnimation::ShowTick() {
    // Ticks 1 to 10 only count, and the 11th tick acts, which is about 220 ms at 20 ms per tick.
    if (showCntr_ < ShowDelayTicks) {
        ++showCntr_;
        return;
    }
    showTimer_.stop();
    // A box already open takes the new text at once and restarts its display time.
    if (showing_ && phase_ != Phase::Closing) {
        // A new text in a box already open: it stays its own display time.
        visible_ = true;
        height_ = layout_.size.height();
        FinishShow();
        return;
    }
    if (settings_.HideTitleOnFade)
        textHidden_ = true;
    // A pending hide is dropped.
    hideTimer_.stop();
    const TitleMovement m = OpenMovement();
    showing_ = true;
    visible_ = true;
    // Without image view, or with no movement chosen, the box opens at once.
    if (imageView() && m != TitleMovement::None) {
        phase_ = Phase::Opening;
        if (m == TitleMovement::Slide) {
            // A slide grows from 2 pixels by one per step, so a 60-pixel box takes 58 steps.
            height_ = 2;
            opacity_ = 255;
        } else {
            height_ = layout_.size.height();
            opacity_ = 0;
        }
        stepTimer_.start(settings_.TitleFadeRateIn);
        Changed();
        return;
    }
    phase_ = Phase::Idle;
    height_ = layout_.size.height();
    opacity_ = 255;
    FinishShow();
}

void TitleBoxAnimation::FinishShow() {
    phase_ = Phase::Idle;
    textHidden_ = false;
    // A display time of -1, or auto-hide being off, keeps the box up.
    if (settings_.AutoHideTitle && displayTime_ != -1)
        hideTimer_.start(displayTime_);
    else
        hideTimer_.stop();
    Changed();
}

void TitleBoxAnimation::HideTick() {
    hideTimer_.stop();
    // With nothing showing there is nothing to close, and only a repaint is asked for.
    if (!visible_ && !showing_ && phase_ == Phase::Idle) {
        Changed();
        return;
    }
    if (settings_.HideTitleOnFade)
        textHidden_ = true;
    showing_ = false;
    if (onHidden)
        onHidden();
    closeMovement_ = CloseMovement();
    if (closeMovement_ != TitleMovement::None && visible_ && imageView()) {
        phase_ = Phase::Closing;
        // After a faded opening, the close fades from the current opacity, so a hide during a
        // fade-in reverses it.
        if (closeMovement_ == TitleMovement::Fade && OpenMovement() != TitleMovement::Fade)
            opacity_ = 255;
        stepTimer_.start(settings_.TitleFadeRateOut);
        Changed();
        return;
    }
    phase_ = Phase::Idle;
    stepTimer_.stop();
    Reset();
    Changed();
}

void TitleBoxAnimation::Step() {
    stepTimer_.stop();
    if (phase_ == Phase::Opening) {
        if (!imageView()) {
            // Image view ended while the box opened: it goes away.
            showing_ = false;
            phase_ = Phase::Idle;
            Reset();
            Changed();
            return;
        }
        if (!showing_) {
            phase_ = Phase::Idle;
            return;
        }
        bool done = false;
        if (OpenMovement() == TitleMovement::Slide) {
            ++height_;
            done = height_ >= layout_.size.height();
        } else {
            opacity_ = qMin(255, opacity_ + FadeStep);
            done = opacity_ >= 255;
        }
        if (done) {
            height_ = layout_.size.height();
            opacity_ = 255;
            FinishShow();
            return;
        }
        stepTimer_.start(settings_.TitleFadeRateIn);
        Changed();
        return;
    }
    if (phase_ == Phase::Closing) {
        if (showing_) {
            // Shown again while closing: the opening takes over.
            phase_ = Phase::Idle;
            return;
        }
        // When image view has ended, the closing finishes at once.
        bool done = !imageView();
        if (!done && closeMovement_ == TitleMovement::Slide) {
            --height_;
            done = height_ <= 1;
        } else if (!done) {
            opacity_ = qMax(0, opacity_ - FadeStep);
            done = opacity_ <= 0;
        }
        if (done) {
            phase_ = Phase::Idle;
            Reset();
            Changed();
            return;
        }
        stepTimer_.start(settings_.TitleFadeRateOut);
        Changed();
    }
}

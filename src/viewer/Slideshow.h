#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <future>
#include <memory>

class AppContext;
class FullScreenViewer;
struct Settings;

// How long each picture stays: the static time, plus the title's display time when titles are shown.
int SlideshowDisplayTime(const Settings& settings);

// The pause before each of the 65 fade repaints: an image area W x H, the fade factor and the picture's own
// w x h. A picture a quarter of the area's size pauses four times as long per step, so that every fade
// takes about the same time.
int SlideshowFadeSleep(QSize area, int fadeTime, QSize picture);

// Fade level n of 64 of `source`: every channel n x value / 64 (shift by 6), a scan line at a time.
QImage SlideshowFadeFrame(const QImage& source, int n);

// Time and waiting for the slideshow: the real program uses timers, the tests a clock they move.
class SlideshowClock {
public:
    virtual ~SlideshowClock() = default;
    virtual qint64 NowMs() const = 0;
    // Calls `then` after `ms` milliseconds (0: at the next turn of the event loop).
    virtual void After(int ms, std::function<void()> then) = 0;
};

// What the slideshow shows and reads, so that tests can watch it frame by frame.
class SlideshowScreen {
public:
    virtual ~SlideshowScreen() = default;
    // A fade frame or the exact prepared picture.
    virtual void Paint(const QImage& frame) = 0;
    // The picture for the next entry, prepared on a worker thread; null when it cannot be read.
    virtual std::shared_future<QImage> Prepare(const QString& file, QSize area) = 0;
};

// The slideshow: each entry stays for the display time D (or until a skip), fades out in 65 steps, the
// next entry's picture (prepared while the current one showed) fades in, and so on to the end of the
// collection, or round again with "Loop". Escape, F5 or leaving the viewer clear the viewer's slideshow
// mode, which every step checks.
class Slideshow {
public:
    Slideshow(AppContext& ctx, FullScreenViewer& viewer, SlideshowClock& clock, SlideshowScreen& screen);
    ~Slideshow();

    // RunSlideShow: starts; `finished` is called once it has ended or been stopped.
    void Run(std::function<void()> finished = {});
    bool Running() const { return running_; }
    // Ends the run at once, leaving the viewer as it is (a new run may start right away); `finished` is
    // called and no step of this run acts any more.
    void Stop();
    // The per-step sleep of the fade under way.
    int FadeSleep() const { return fadeSleep_; }

private:
    void OnImage();
    void WaitShown();
    // While the title or award box shows: with "AutoHideTitle" until it hides by itself, otherwise up to
    // 2 seconds and then it is hidden; a skip or stop ends the wait.
    void WaitTitle(int steps, std::function<void()> then);
    void ShowAward();
    void StartFadeOut();
    void FadeOut(int n);
    void AfterFadeOut();
    void FadeIn(int i);
    void End();
    bool Stopped() const;
    bool MoveNext(); // false when past the end without "Loop"
    QString CursorFile() const;

    AppContext& ctx_;
    FullScreenViewer& viewer_;
    SlideshowClock& clock_;
    SlideshowScreen& screen_;
    std::function<void()> finished_;
    // The entry on screen, remembered when its picture appeared.
    struct Shown {
        QString title;
        int memberId = 0;
        QString mark;
        QString category;
        QString award;
        bool flagged = false;
    } shown_;
    bool running_ = false;
    bool ending_ = false;
    int displayTime_ = 0;
    int fadeSleep_ = 0;
    qint64 shownAt_ = 0;
    QSize area_;
    QImage onScreen_;
    QImage next_;
    std::shared_future<QImage> preparing_;
    QImage copy_;
};

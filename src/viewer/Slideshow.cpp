/*
 * Runs the slideshow as a chain of clock callbacks rather than a loop. Run waits for the banner to
 * go. OnImage shows the entry at the cursor and starts preparing the next file. WaitShown holds
 * the entry for the display time, then WaitTitle and ShowAward handle the title and award. FadeOut
 * and FadeIn each paint 65 frames before OnImage repeats. Every callback checks Stopped first and,
 * if so, calls End, which does nothing when Stop or End has already run.
 */
#include "viewer/Slideshow.h"

#include "core/AppContext.h"
#include "db/FieldNames.h"
#include "viewer/FullScreenViewer.h"
#include "viewer/TitleText.h"
#include "viewer/ViewerHost.h"

// The title time counts only when titles are shown, so static 5000 plus title 2000 gives 7000.
// WaitShown compares this with clock milliseconds.
int SlideshowDisplayTime(const Settings& settings) {
    return settings.SlideShowStaticTime + (settings.DisplaySlideshowTitle ? settings.TitleDisplayTime : 0);
}

// The sleep scales fadeTime by the area-to-picture pixel ratio. An area of 1920x1080, a picture of
// 960x540 and fadeTime 10 give 40, and an empty picture gives 0.
int SlideshowFadeSleep(QSize area, int fadeTime, QSize picture) {
    const qint64 pixels = qint64(picture.width()) * picture.height();
    if (picture.isEmpty() || pixels <= 0)
        return 0;
    return int(qint64(area.width()) * area.height() * fadeTime / pixels);
}

// Frame n scales every byte by n/64 using a shift, so 64 is the picture itself, 32 is half
// brightness and 0 is black. Working row by row in RGB888 skips each line's padding.
QImage SlideshowFadeFrame(const QImage& source, int n) {
    QImage src =
        source.format() == QImage::Format_RGB888 ? source : source.convertToFormat(QImage::Format_RGB888);
    QImage out(src.size(), QImage::Format_RGB888);
    if (out.isNull())
        return out;
    const int bytes = src.width() * 3;
    for (int y = 0; y < src.height(); ++y) {
        const uchar* in = src.constScanLine(y);
        uchar* line = out.scanLine(y);
        for (int i = 0; i < bytes; ++i)
            line[i] = uchar((in[i] * n) >> 6);
    }
    return out;
}

Slideshow::Slideshow(AppContext& ctx, FullScreenViewer& viewer, SlideshowClock& clock,
                     SlideshowScreen& screen)
    : ctx_(ctx), viewer_(viewer), clock_(clock), screen_(screen) {}

Slideshow::~Slideshow() = default;

bool Slideshow::Stopped() const {
    // The show is stopped once Stop or End clears running_, or once the viewer leaves slideshow
    // mode by itself.
    return !running_ || !viewer_.State().SlideShowMode;
}

QString Slideshow::CursorFile() const {
    const Table& e = ctx_.db.entries;
    return (e.AsString(FieldName::DirLocation) + e.AsString(FieldName::FileName)).trimmed();
}

// Returns false only at the end of a non-looping show, leaving the cursor on the last entry rather
// than past it.
bool Slideshow::MoveNext() {
    Table& e = ctx_.db.entries;
    e.Next();
    if (!e.Eof())
        return true;
    if (ctx_.settings.LoopSlideShow) {
        e.First();
        return true;
    }
    e.Last();
    return false;
}

void Slideshow::Run(std::function<void()> finished) {
    finished_ = std::move(finished);
    running_ = true;
    ending_ = false;
    viewer_.Host().SetControlsEnabled(false);
    if (!viewer_.State().FullscreenMode)
        viewer_.ViewEntries();
    // ViewEntries is tried first. If the viewer is still not fullscreen, or there are no entries,
    // the run ends at once.
    if (!viewer_.State().FullscreenMode || ctx_.db.entries.IsEmpty()) {
        End();
        return;
    }
    viewer_.SetSlideShowMode(true);
    area_ = viewer_.Pictures().Geometry().area;
    displayTime_ = SlideshowDisplayTime(ctx_.settings);
    // The collection's banner goes first.
    auto afterBanner = [this] {
        onScreen_ = viewer_.Pictures().OnScreen();
        // next_ starts as the picture on screen, so a first preparation that fails still leaves a
        // picture to fade in.
        next_ = onScreen_;
        shownAt_ = clock_.NowMs();
        OnImage();
    };
    if (!viewer_.State().BannerVisible) {
        afterBanner();
        return;
    }
    // Polls every 5 ms until the banner goes, ending instead if the show is stopped meanwhile.
    struct Poll {
        static void Wait(Slideshow* self, std::function<void()> then) {
            if (self->Stopped()) {
                self->End();
                return;
            }
            if (self->viewer_.State().BannerVisible) {
                self->clock_.After(5, [self, then] { Wait(self, then); });
                return;
            }
            then();
        }
    };
    Poll::Wait(this, afterBanner);
}

void Slideshow::OnImage() {
    if (Stopped()) {
        End();
        return;
    }
    Table& e = ctx_.db.entries;
    // Flagged is true only for "Yes" in any case after trimming. These fields feed the title and
    // award steps.
    shown_ = {e.AsString(FieldName::Title),
              e.AsString(FieldName::MemberID).toInt(),
              e.AsString(FieldName::Mark),
              e.AsString(FieldName::Category),
              e.AsString(FieldName::Award),
              e.AsString(FieldName::Flagged).trimmed().compare(QStringLiteral("Yes"), Qt::CaseInsensitive) ==
                  0};
    viewer_.ShowSlideEntry();
    if (ctx_.settings.DisplaySlideshowTitle && !viewer_.State().SSShowNext)
        viewer_.ShowSlideTitle(TitleText(shown_.title), shown_.flagged);
    // The next entry is prepared while this one shows; the cursor stays on the entry on screen.
    const int row = e.RecNo();
    // At the end of a non-looping show, ending_ makes AfterFadeOut finish once this picture has
    // faded out.
    if (MoveNext()) {
        preparing_ = screen_.Prepare(CursorFile(), area_);
    } else {
        ending_ = true;
        preparing_ = {};
    }
    e.MoveTo(row);
    WaitShown();
}

void Slideshow::WaitShown() {
    if (Stopped()) {
        End();
        return;
    }
    const qint64 shownFor = clock_.NowMs() - shownAt_;
    // Waits in steps of at most 50 ms, and SSShowNext skips the rest of the display time.
    if (!viewer_.State().SSShowNext && shownFor < displayTime_) {
        clock_.After(int(qMin<qint64>(50, displayTime_ - shownFor)), [this] { WaitShown(); });
        return;
    }
    if (ctx_.settings.DisplaySlideshowTitle)
        WaitTitle(0, [this] { ShowAward(); });
    else
        ShowAward();
}

void Slideshow::WaitTitle(int steps, std::function<void()> then) {
    if (Stopped()) {
        End();
        return;
    }
    const ViewerState& s = viewer_.State();
    if (!s.SSShowNext && s.TitleShowing) {
        // Without AutoHideTitle, a showing title is polled at most 400 times at 5 ms, roughly 2 s,
        // and then hidden. With AutoHideTitle, the show waits until the title goes by itself.
        if (ctx_.settings.AutoHideTitle || steps < 400) {
            clock_.After(5, [this, steps, then] { WaitTitle(steps + 1, then); });
            return;
        }
        viewer_.HideSlideTitle();
    }
    then();
}

void Slideshow::ShowAward() {
    // The award needs a positive mark, so an empty or "0" Mark skips straight to the fade.
    if (ctx_.settings.DisplaySlideshowAward && !viewer_.State().SSShowNext && shown_.mark.toDouble() > 0) {
        viewer_.ShowSlideAward(shown_.memberId, int(shown_.mark.toDouble()), shown_.award, shown_.category);
        WaitTitle(0, [this] { StartFadeOut(); });
        return;
    }
    StartFadeOut();
}

void Slideshow::StartFadeOut() {
    // A skip request hides any title and is cleared before the fade begins.
    if (viewer_.State().SSShowNext) {
        if (viewer_.State().TitleShowing)
            viewer_.HideSlideTitle();
        viewer_.ClearSlideshowNext();
    }
    copy_ = onScreen_;
    fadeSleep_ = SlideshowFadeSleep(area_, ctx_.settings.SlideShowFadeTime, copy_.size());
    FadeOut(64);
}

void Slideshow::FadeOut(int n) {
    clock_.After(fadeSleep_, [this, n] {
        if (Stopped()) {
            End();
            return;
        }
        screen_.Paint(SlideshowFadeFrame(copy_, n));
        if (n > 0)
            FadeOut(n - 1);
        else
            AfterFadeOut();
    });
}

void Slideshow::AfterFadeOut() {
    Table& e = ctx_.db.entries;
    // The cursor advances here, once the old picture is black. When OnImage has already found the
    // end, the cursor is not moved again.
    if (!ending_ && !MoveNext())
        ending_ = true;
    viewer_.Host().SetCountLabel(QStringLiteral("%1 of %2").arg(e.RecNo() + 1).arg(e.RecordCount()));
    if (ending_ || Stopped()) {
        End();
        return;
    }
    if (preparing_.valid()) {
        // get() waits if the preparation is still running.
        const QImage prepared = preparing_.get();
        // A file that cannot be read leaves the previous preparation.
        if (!prepared.isNull())
            next_ = prepared;
    }
    copy_ = next_;
    fadeSleep_ = SlideshowFadeSleep(area_, ctx_.settings.SlideShowFadeTime, copy_.size());
    FadeIn(0);
}

void Slideshow::FadeIn(int i) {
    clock_.After(fadeSleep_, [this, i] {
        if (Stopped()) {
            End();
            return;
        }
        screen_.Paint(SlideshowFadeFrame(copy_, i));
        if (i < 64) {
            FadeIn(i + 1);
            return;
        }
        // shownAt_ is taken when the fade-in completes, so the display time does not include the
        // fade.
        shownAt_ = clock_.NowMs();
        onScreen_ = next_;
        screen_.Paint(next_);
        OnImage();
    });
}

void Slideshow::Stop() {
    if (!running_)
        return;
    running_ = false;
    preparing_ = {};
    viewer_.SetSlideShowMode(false);
    if (finished_)
        finished_();
}

void Slideshow::End() {
    if (!running_)
        return;
    // Only a show that reached its last entry without being stopped restores normal mode.
    const bool reachedEnd = ending_ && !Stopped();
    running_ = false;
    if (reachedEnd)
        viewer_.RestoreNormalMode();
    viewer_.SetSlideShowMode(false);
    preparing_ = {};
    // The count label and finished callback follow 100 ms later. The callback captures this, so
    // the Slideshow must still exist when it runs.
    clock_.After(100, [this] {
        const Table& e = ctx_.db.entries;
        viewer_.Host().SetCountLabel(QStringLiteral("Count: ") +
                                     QString::number(e.IsDefined() ? e.RecordCount() : 0));
        if (finished_)
            finished_();
    });
}

#include "ViewerFixture.h"

#include "viewer/Slideshow.h"

#include <map>

namespace {
// A clock the test moves: callbacks run in time order, time jumps to each.
struct FakeClock : SlideshowClock {
    qint64 NowMs() const override { return now; }
    void After(int ms, std::function<void()> then) override {
        queue.emplace(std::pair{now + ms, seq++}, then);
    }
    // Runs callbacks until none is left or `until` returns true.
    void Run(const std::function<bool()>& until = {}) {
        while (!queue.empty() && !(until && until())) {
            auto it = queue.begin();
            now = it->first.first;
            auto f = it->second;
            queue.erase(it);
            f();
        }
    }
    qint64 now = 1000;
    qint64 seq = 0;
    std::map<std::pair<qint64, qint64>, std::function<void()>> queue;
};

// Each file's picture is one grey level taken from its name's first letter; every paint is recorded.
struct FakeScreen : SlideshowScreen {
    explicit FakeScreen(FakeClock& c) : clock(c) {}
    void Paint(const QImage& frame) override { paints.push_back({clock.now, frame.pixelColor(0, 0).red()}); }
    std::shared_future<QImage> Prepare(const QString& file, QSize) override {
        prepared << QFileInfo(file).fileName();
        QImage i(size, QImage::Format_RGB888);
        i.fill(QColor(level, level, level));
        std::promise<QImage> p;
        p.set_value(i);
        return p.get_future().share();
    }
    FakeClock& clock;
    QSize size{960, 540};
    int level = 128;
    struct Paint_ {
        qint64 at;
        int red;
    };
    std::vector<Paint_> paints;
    QStringList prepared;
};

struct SlideMonth : ViewerMonth {
    SlideMonth() : screen(clock) {
        ctx.settings.DisplayGroupBanner = false;
        ctx.settings.DisplaySlideshowTitle = false;
        ctx.settings.SlideShowStaticTime = 2000;
        ctx.settings.SlideShowFadeTime = 10;
    }
    Slideshow& Start() {
        FullScreenViewer& v = Viewer();
        v.SetImageArea({1920, 1080});
        show = std::make_unique<Slideshow>(ctx, v, clock, screen);
        show->Run([this] { ++finished; });
        return *show;
    }
    FakeClock clock;
    FakeScreen screen;
    std::unique_ptr<Slideshow> show;
    int finished = 0;
};
} // namespace

TEST(SlideshowFade, PerStepSleepFollowsThePictureSize) {
    EXPECT_EQ(SlideshowFadeSleep({1920, 1080}, 10, {1920, 1080}), 10);
    EXPECT_EQ(SlideshowFadeSleep({1920, 1080}, 10, {960, 540}), 40);
    EXPECT_EQ(SlideshowFadeSleep({1920, 1080}, 0, {960, 540}), 0);
    EXPECT_EQ(SlideshowFadeSleep({1920, 1080}, 10, {}), 0);
    EXPECT_EQ(SlideshowFadeSleep({1920, 1080}, 30, {1000, 1000}), 62); // whole part of 62.2
}

TEST(SlideshowFade, StepNOf64OnEveryChannel) {
    QImage src(3, 2, QImage::Format_RGB888);
    src.fill(QColor(200, 101, 255));
    src.setPixelColor(2, 1, QColor(1, 64, 0));
    struct Case {
        int n;
        QColor first;
        QColor last;
    };
    const Case cases[] = {{64, QColor(200, 101, 255), QColor(1, 64, 0)},
                          {32, QColor(100, 50, 127), QColor(0, 32, 0)},
                          {1, QColor(3, 1, 3), QColor(0, 1, 0)},
                          {0, QColor(0, 0, 0), QColor(0, 0, 0)}};
    for (const Case& c : cases) {
        const QImage f = SlideshowFadeFrame(src, c.n);
        EXPECT_EQ(f.pixelColor(0, 0), c.first) << c.n;
        EXPECT_EQ(f.pixelColor(2, 1), c.last) << c.n;
    }
}

TEST(Slideshow, OneEntryWithoutLoopShowsFadesAndEnds) {
    SlideMonth m;
    m.Add({"a.jpg"});
    m.ctx.settings.LoopSlideShow = false;
    m.Open();
    const qint64 start = m.clock.now;
    Slideshow& s = m.Start();
    EXPECT_EQ(m.viewer->ModeName(), "slideshow");
    m.clock.Run();
    EXPECT_FALSE(s.Running());
    EXPECT_EQ(m.finished, 1);
    // The stand-in picture is 4 x 3: each step waits 1920 x 1080 x 10 / 12 ms.
    const qint64 f = 1920LL * 1080 * 10 / 12;
    ASSERT_EQ(m.screen.paints.size(), 65u);
    EXPECT_EQ(m.screen.paints.front().at, start + 2000 + f);
    EXPECT_EQ(m.screen.paints.back().at, start + 2000 + 65 * f);
    EXPECT_EQ(m.screen.paints.back().red, 0);
    EXPECT_TRUE(m.screen.prepared.isEmpty());
    EXPECT_EQ(m.viewer->ModeName(), "normal");
    EXPECT_EQ(m.host.count, "Count: 1");
}

TEST(Slideshow, LoopFollowsTheLastWithTheFirstAndEscapeStops) {
    SlideMonth m;
    m.Add({"a.jpg"});
    m.Add({"b.jpg"});
    m.ctx.settings.LoopSlideShow = true;
    m.ctx.settings.SlideShowStaticTime = 0;
    m.Open();
    Slideshow& s = m.Start();
    m.clock.Run([&] { return m.screen.prepared.size() >= 3; });
    EXPECT_EQ(m.screen.prepared, (QStringList{"b.jpg", "a.jpg", "b.jpg"}));
    m.Keys("Escape");
    m.clock.Run();
    EXPECT_FALSE(s.Running());
    EXPECT_EQ(m.viewer->ModeName(), "normal");
}

TEST(Slideshow, StaticTimeZeroFadesOutAsSoonAsFadedIn) {
    SlideMonth m;
    m.Add({"a.jpg"});
    m.Add({"b.jpg"});
    m.ctx.settings.LoopSlideShow = false;
    m.ctx.settings.SlideShowStaticTime = 0;
    m.Open();
    m.Start();
    m.clock.Run();
    // a fades out (65), b fades in (65) and is put on exactly, then fades out (65).
    ASSERT_EQ(m.screen.paints.size(), 65u + 65u + 1u + 65u);
    const auto& p = m.screen.paints;
    EXPECT_EQ(p[65].red, 0);    // fade-in step 0
    EXPECT_EQ(p[129].red, 128); // step 64
    EXPECT_EQ(p[130].at, p[129].at);
    const qint64 f = 1920LL * 1080 * 10 / (960 * 540);
    EXPECT_EQ(p[131].at - p[130].at, f); // the next fade-out starts one step later
    EXPECT_EQ(p[66].at - p[65].at, f);
}

TEST(Slideshow, SkipEndsTheWaitOncePerPress) {
    SlideMonth m;
    m.Add({"a.jpg"});
    m.Add({"b.jpg"});
    m.Add({"c.jpg"});
    m.ctx.settings.LoopSlideShow = false;
    m.ctx.settings.SlideShowFadeTime = 0;
    m.ctx.settings.SlideShowStaticTime = 5000;
    m.Open();
    const qint64 start = m.clock.now;
    m.Start();
    m.clock.Run([&] { return m.clock.now >= start + 100; });
    m.Keys("PageDown PageDown PageDown");
    m.clock.Run([&] { return m.screen.paints.size() >= 131u; });
    // One skip: a faded at once, b is on screen and waits its full time.
    EXPECT_LT(m.screen.paints[0].at, start + 200);
    m.clock.Run([&] { return m.screen.paints.size() >= 132u; });
    EXPECT_GE(m.screen.paints[131].at, m.screen.paints[130].at + 5000);
}

TEST(Slideshow, TitleThenAwardEachWaitTwoSecondsBeforeTheFade) {
    SlideMonth m;
    m.Add({"a.jpg", "Open", 25, "Rock N Roll"});
    m.ctx.settings.LoopSlideShow = false;
    m.ctx.settings.DisplaySlideshowTitle = true;
    m.ctx.settings.DisplaySlideshowAward = true;
    m.ctx.settings.AutoHideTitle = false;
    m.ctx.settings.TitleDisplayTime = 1000;
    m.ctx.settings.SlideShowFadeTime = 0;
    m.Open();
    m.overlays.said.clear();
    const qint64 start = m.clock.now;
    m.Start();
    m.clock.Run();
    ASSERT_GE(m.overlays.said.size(), 2);
    EXPECT_EQ(m.overlays.said[0], "title:Rock 'n Roll");
    EXPECT_TRUE(m.overlays.said[1].startsWith("award:1:25:")) << m.overlays.said[1].toStdString();
    // Shown for 2000 + 1000 ms, then the title box up to 2 s, then the award box up to 2 s.
    ASSERT_FALSE(m.screen.paints.empty());
    EXPECT_EQ(m.screen.paints.front().at, start + 3000 + 2000 + 2000);
}

TEST(Slideshow, ASkipHidesTheBoxAndShowsNoAward) {
    SlideMonth m;
    m.Add({"a.jpg", "Open", 25, "Harbour"});
    m.Add({"b.jpg", "Open", 20, "Mill"});
    m.ctx.settings.LoopSlideShow = false;
    m.ctx.settings.DisplaySlideshowTitle = true;
    m.ctx.settings.DisplaySlideshowAward = true;
    m.ctx.settings.AutoHideTitle = true;
    m.ctx.settings.SlideShowFadeTime = 0;
    m.Open();
    m.overlays.said.clear();
    const qint64 start = m.clock.now;
    m.Start();
    m.clock.Run([&] { return m.clock.now >= start + 100; });
    m.Keys("PageDown");
    m.clock.Run([&] { return !m.screen.paints.empty(); });
    EXPECT_FALSE(m.viewer->State().TitleShowing);
    EXPECT_EQ(m.overlays.said, QStringList({"title:Harbour"})) << "no award box after a skip";
    m.clock.Run([&] { return m.overlays.said.size() >= 2; });
    EXPECT_EQ(m.overlays.said.last(), "title:Mill");
}

TEST(Slideshow, AStoppedRunLeavesTheViewerToTheNextOne) {
    SlideMonth m;
    m.Add({"a.jpg"});
    m.Add({"b.jpg"});
    m.ctx.settings.LoopSlideShow = false;
    m.ctx.settings.SlideShowFadeTime = 0;
    m.Open();
    const qint64 start = m.clock.now;
    Slideshow& first = m.Start();
    m.clock.Run([&] { return m.clock.now >= start + 100; });
    first.Stop();
    EXPECT_EQ(m.finished, 1);
    EXPECT_TRUE(m.viewer->State().FullscreenMode) << "the viewer stays open for the next run";

    // The first run's steps still queued must not act on the second run's slideshow.
    Slideshow second(m.ctx, *m.viewer, m.clock, m.screen);
    int done = 0;
    second.Run([&] { ++done; });
    m.clock.Run();
    EXPECT_EQ(m.finished, 1);
    EXPECT_EQ(done, 1);
    // a fades out, b fades in and is put on exactly, b fades out: one run's worth of paints.
    EXPECT_EQ(m.screen.paints.size(), 65u + 65u + 1u + 65u);
}

// The score window left on from judging follows each slide's own stored score, and hides for a slide
// without one; the viewer's entry on screen is the slide's.
TEST(Slideshow, ScoreWindowFollowsEachSlidesOwnScore) {
    SlideMonth m;
    const qint64 a = m.Add({"a.jpg", "Open", 27});
    const qint64 b = m.Add({"b.jpg", "Open", 21});
    const qint64 c = m.Add({"c.jpg"});
    const qint64 d = m.Add({"d.jpg", "Open", 16});
    m.ctx.settings.LoopSlideShow = false;
    m.ctx.settings.SlideShowFadeTime = 0;
    FullScreenViewer& v = m.Open();
    m.Keys("R");
    ASSERT_TRUE(m.overlays.scoreWindow);
    m.Start();
    std::vector<std::pair<qint64, bool>> seen;
    m.clock.Run([&] {
        const std::pair<qint64, bool> now{v.State().EntryOnScreen, m.overlays.scoreWindow};
        if (v.State().SlideShowMode && (seen.empty() || seen.back() != now))
            seen.push_back(now);
        return false;
    });
    const std::vector<std::pair<qint64, bool>> expected{{a, true}, {b, true}, {c, false}, {d, true}};
    EXPECT_EQ(seen, expected);
}

// The title box is up most of each slide: one Escape stops the show and hides the box.
TEST(Slideshow, OneEscapeStopsTheShowWhileTheTitleShows) {
    SlideMonth m;
    m.Add({"a.jpg", "Open", 25, "Harbour"});
    m.Add({"b.jpg", "Open", 20, "Mill"});
    m.ctx.settings.LoopSlideShow = true;
    m.ctx.settings.DisplaySlideshowTitle = true;
    m.ctx.settings.AutoHideTitle = true;
    m.ctx.settings.TitleDisplayTime = 4000;
    m.Open();
    const qint64 start = m.clock.now;
    Slideshow& s = m.Start();
    m.clock.Run([&] { return m.clock.now >= start + 500; });
    ASSERT_TRUE(m.viewer->State().TitleShowing);
    m.Keys("Escape");
    EXPECT_FALSE(m.viewer->State().TitleShowing);
    EXPECT_EQ(m.viewer->ModeName(), "normal");
    // A show that went on would loop for ever: a minute is plenty.
    m.clock.Run([&] { return m.clock.now > start + 60000; });
    EXPECT_FALSE(s.Running());
    EXPECT_EQ(m.finished, 1);
}

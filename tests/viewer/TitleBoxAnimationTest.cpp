/*
 * Drives TitleBoxAnimation by calling its timer handlers by hand. ShowTick counts the show delay
 * and then opens the box; Step advances either a fade in opacity or a slide in panel height;
 * HideTick starts the closing. Hide and Show can interrupt a run already under way. Box holds the
 * Settings the animation reads, so each test changes them before Show, and it counts the onHidden
 * calls.
 */
#include "viewer/TitleBoxAnimation.h"

#include "core/Settings.h"
#include "support/GuiApp.h"

#include <gtest/gtest.h>

namespace {
// The handlers are called directly, one timer event at a time; no real time passes.
struct Box {
    Box() {
        EnsureGuiApp();
        // Counting onHidden calls lets a test see when closing began.
        anim.onHidden = [this] { ++hidden; };
    }
    // Each of the ShowDelayTicks ticks only advances ShowCounter. The tick after the loop is the
    // one that opens the box.
    void Delay() {
        for (int i = 0; i < TitleBoxAnimation::ShowDelayTicks; ++i) {
            const bool visible = anim.Visible();
            anim.ShowTick();
            ASSERT_EQ(anim.ShowCounter(), i + 1);
            ASSERT_EQ(anim.Visible(), visible) << "tick " << i << " only counts";
        }
        anim.ShowTick();
    }
    // Runs animation steps while the step timer is armed, at most `limit`.
    int Steps(int limit = 1000) {
        int n = 0;
        // The limit keeps a step timer that never disarms from hanging the test.
        while (anim.StepTimerActive() && n < limit) {
            anim.Step();
            ++n;
        }
        return n;
    }
    Settings st;
    // Tests that hook anim.imageView to this flag clear it to leave image view partway through.
    bool imageView = true;
    TitleBoxAnimation anim{st};
    int hidden = 0;
};

TEST(TitleBoxAnimation, FadesInAfterTheDelayStaysItsTimeAndFadesOut) {
    Box b;
    b.anim.imageView = [&] { return b.imageView; };
    b.anim.Show(QStringLiteral("Doors"), false, 4000, 1920);
    EXPECT_TRUE(b.anim.UsesWindow());
    b.Delay();
    EXPECT_TRUE(b.anim.Visible());
    EXPECT_EQ(b.anim.Opacity(), 0);
    EXPECT_EQ(b.anim.StepTimerInterval(), 5);
    EXPECT_EQ(b.Steps(), 51) << "0 to 255 in steps of 5";
    EXPECT_EQ(b.anim.Opacity(), 255);
    ASSERT_TRUE(b.anim.HideTimerActive());
    EXPECT_EQ(b.anim.HideTimerInterval(), 4000);

    b.anim.HideTick();
    EXPECT_EQ(b.hidden, 1);
    // HideTick calls onHidden at once and starts closing at 15 ms a step, slower than the 5 ms
    // opening.
    EXPECT_EQ(b.anim.StepTimerInterval(), 15);
    EXPECT_EQ(b.Steps(), 51);
    EXPECT_FALSE(b.anim.Visible());
    EXPECT_EQ(b.anim.Opacity(), 255) << "reset for the next time";
}

TEST(TitleBoxAnimation, SlideGrowsAndShrinksOnePixelPerStep) {
    Box b;
    b.st.SlideTitle = true;
    b.st.FadeTitleIn = b.st.FadeTitleOut = false;
    b.anim.Show(QStringLiteral("Doors"), true, 4000, 1920);
    EXPECT_FALSE(b.anim.UsesWindow());
    b.Delay();
    // A slide opens at 2 pixels and grows one pixel per step to the full layout height. Closing
    // takes full - 1 steps.
    EXPECT_EQ(b.anim.PanelHeight(), 2);
    const int full = b.anim.Layout().size.height();
    EXPECT_EQ(b.Steps(), full - 2);
    EXPECT_EQ(b.anim.PanelHeight(), full);
    b.anim.HideTick();
    EXPECT_EQ(b.Steps(), full - 1);
    EXPECT_FALSE(b.anim.Visible());
}

TEST(TitleBoxAnimation, HideDuringOpeningAndShowDuringClosingInterruptEachOther) {
    Box b;
    b.anim.Show(QStringLiteral("Doors"), false, 4000, 1920);
    b.Delay();
    b.Steps(10);
    // Ten steps of 5 give 50. Hide then sets ImmediateHide, and four closing steps bring the
    // opacity down to 30.
    EXPECT_EQ(b.anim.Opacity(), 50);
    b.anim.Hide();
    EXPECT_EQ(b.anim.HideTimerInterval(), TitleBoxAnimation::ImmediateHide);
    b.anim.HideTick();
    b.Steps(4);
    EXPECT_EQ(b.anim.Opacity(), 30) << "closing goes on from where the opening was";

    b.anim.Show(QStringLiteral("Gates"), false, 4000, 1920);
    b.Delay();
    EXPECT_EQ(b.anim.Opacity(), 0) << "the new opening starts afresh";
    b.Steps();
    EXPECT_TRUE(b.anim.Visible());
    EXPECT_EQ(b.anim.Layout().text, "Gates");
}

TEST(TitleBoxAnimation, LeavingImageViewDuringOpeningHidesTheBox) {
    Box b;
    b.anim.imageView = [&] { return b.imageView; };
    b.anim.Show(QStringLiteral("Doors"), false, 4000, 1920);
    b.Delay();
    b.Steps(3);
    b.imageView = false;
    // The next step finds image view gone and ends with the box hidden.
    b.Steps();
    EXPECT_FALSE(b.anim.Visible());
    EXPECT_FALSE(b.anim.Showing());
}

TEST(TitleBoxAnimation, DisplayTimeRules) {
    struct Case {
        bool autoHide;
        int displayTime;
        bool armed;
    };
    // The hide timer is armed only when AutoHideTitle is on and the display time is not negative;
    // -1 keeps the box up.
    for (const Case c : {Case{true, 4000, true}, Case{true, -1, false}, Case{false, 4000, false}}) {
        Box b;
        b.st.AutoHideTitle = c.autoHide;
        b.st.FadeTitleIn = b.st.FadeTitleOut = false;
        b.anim.Show(QStringLiteral("Doors"), false, c.displayTime, 1920);
        b.Delay();
        EXPECT_TRUE(b.anim.Visible());
        EXPECT_EQ(b.anim.HideTimerActive(), c.armed) << c.autoHide << " " << c.displayTime;
        // A message replacing an open title stays too.
        b.anim.Show(QStringLiteral("Calculated score: 24"), false, -1, 1920);
        b.Delay();
        EXPECT_FALSE(b.anim.HideTimerActive());
        b.anim.HideTick();
        EXPECT_FALSE(b.anim.Visible()) << "without a closing animation the box goes at once";
    }
}

TEST(TitleBoxAnimation, HideTitleOnFadeDrawsTheTextInThePanelColourWhileMoving) {
    Box b;
    b.st.HideTitleOnFade = true;
    b.anim.Show(QStringLiteral("Doors"), true, 4000, 1920);
    b.Delay();
    // With HideTitleOnFade, the text and flag are drawn in the panel colour while the box moves,
    // and in black and red once it is fully open.
    EXPECT_EQ(b.anim.TextColour(), b.anim.PanelColour());
    EXPECT_EQ(b.anim.FlagColour(), b.anim.PanelColour());
    b.Steps();
    EXPECT_EQ(b.anim.TextColour(), QColor(Qt::black));
    EXPECT_EQ(b.anim.FlagColour(), QColor(Qt::red));
    b.anim.HideTick();
    EXPECT_EQ(b.anim.TextColour(), b.anim.PanelColour());
    b.Steps();
    EXPECT_EQ(b.anim.TextColour(), QColor(Qt::black));
}
} // namespace

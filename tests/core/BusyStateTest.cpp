/*
 * Checks BusyState, the guard that marks the window busy while an operation runs. A recording UI
 * captures every busy switch, progress bar update and repaint. The tests cover three things: the
 * guard ends on exceptions and on repeated End calls, nested guards act as one, and RunExclusive
 * refuses a second operation while a guard is active.
 */
#include "core/BusyState.h"
#include "support/ScriptedUi.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// Records what the window would show: busy on/off, progress texts and the bar.
class BusyRecorder : public ScriptedUi {
public:
    // Each call is appended, so a test can compare the whole on/off sequence.
    void SetBusy(bool busy) override { states.append(busy); }
    // A {0, 0} entry is what hiding the bar looks like here.
    void SetProgressBar(int done, int total) override { bars.append({done, total}); }
    // Counts repaint requests, one per Progress call in the nested test.
    void ProcessEvents() override { ++repaints; }
    QList<bool> states;
    QList<std::pair<int, int>> bars;
    int repaints = 0;
};

TEST(BusyStateTest, EndsOnEveryWayOut) {
    BusyRecorder ui;
    try {
        BusyState busy(ui);
        // Leaving the try block by an exception must still run the guard's end, giving exactly one
        // true followed by one false.
        throw std::runtime_error("write failed");
    } catch (const std::exception&) {
    }
    EXPECT_EQ(ui.states, (QList<bool>{true, false}));
    EXPECT_FALSE(BusyState::Active(ui));
    {
        BusyState busy(ui);
        // After End the window is no longer busy, so a second End and then the destructor must not
        // record another false.
        busy.End();
        EXPECT_FALSE(BusyState::Active(ui));
        busy.End();
    }
    // The explicit End and the scope exit together add only one true/false pair.
    EXPECT_EQ(ui.states, (QList<bool>{true, false, true, false}));
}

TEST(BusyStateTest, NestedGuardsCountAsOneAndTheBarHidesAtTheEnd) {
    BusyRecorder ui;
    {
        BusyState outer(ui);
        {
            BusyState inner(ui); // a backup made inside another operation
            // The inner guard's progress is still shown, but the inner guard's end must not send
            // SetBusy(false).
            inner.Progress(QStringLiteral("Added: 1"), 1, 150);
        }
        EXPECT_TRUE(BusyState::Active(ui)); // the inner end does not re-enable the controls
        outer.Progress(QStringLiteral("Added: 150"), 150, 150);
    }
    EXPECT_EQ(ui.states, (QList<bool>{true, false}));
    EXPECT_EQ(ui.progress, (QStringList{QStringLiteral("Added: 1"), QStringLiteral("Added: 150")}));
    // The final {0, 0} comes from the outer guard ending, after the two visible updates.
    EXPECT_EQ(ui.bars, (QList<std::pair<int, int>>{{1, 150}, {150, 150}, {0, 0}}));
    EXPECT_EQ(ui.repaints, 2);
}

TEST(BusyStateTest, SecondOperationIsRefusedUntilTheFirstEnds) {
    BusyRecorder ui;
    int ran = 0;
    bool secondAccepted = true;
    // RunExclusive returns true when it runs the lambda; the BusyState inside makes the window
    // busy for the nested call.
    EXPECT_TRUE(RunExclusive(ui, [&] {
        BusyState busy(ui);
        ++ran;
        // A click that arrives while the window repaints mid-run.
        secondAccepted = RunExclusive(ui, [&] { ++ran; });
    }));
    // The refused call returns false and never runs its lambda, so ran stays at 1.
    EXPECT_FALSE(secondAccepted);
    EXPECT_EQ(ran, 1);
    // Once the first guard has ended, a fresh call is accepted again.
    EXPECT_TRUE(RunExclusive(ui, [&] { ++ran; }));
    EXPECT_EQ(ran, 2);
}

} // namespace

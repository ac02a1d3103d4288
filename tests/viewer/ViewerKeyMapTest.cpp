/*
 * Tests the full-screen viewer's key handling. Each test builds a fresh ViewerMonth, adds entries,
 * opens the viewer and presses keys by name through Keys. It then checks the mode name, the file
 * on screen, the cursor's file, stored fields and what the recording host and overlays captured.
 * Topics are navigation, banners, the blank screen, titles and award boxes, scoring and overrides,
 * flags, missing files, display set-up and thumbnail preview. RunCases repeats the same four-entry
 * setup for each table row, so rows never share state.
 */
#include "ViewerFixture.h"

#include "viewer/ScorePanel.h"

namespace {
// Three entries of "Open" (a, b, c) and one of "Set" (s); the collection "<All (Month)>" is open and its
// banner is dismissed by the first key unless the case says otherwise.
struct KeyCase {
    // Space-separated key names as Keys accepts them.
    const char* keys;
    // Expected ModeName() after the keys.
    const char* mode;
    // Expected file on screen, empty while a banner hides the picture.
    const char* onScreen;
    const char* cursor;
    // Printed with the keys when an expectation fails.
    const char* note;
};

// setUp runs after the four entries are added and before Open, so it can change settings or add
// entries. presentation is applied after Open and before the keys.
void RunCases(const KeyCase* begin, const KeyCase* end, bool presentation = false,
              const std::function<void(ViewerMonth&)>& setUp = {}) {
    for (const KeyCase* c = begin; c != end; ++c) {
        // A new ViewerMonth for each case, so a banner, score or flag from one case never leaks
        // into the next.
        ViewerMonth m;
        m.Add({"a.jpg"});
        m.Add({"b.jpg"});
        m.Add({"c.jpg"});
        m.Add({"s.jpg", "Set"});
        if (setUp)
            setUp(m);
        FullScreenViewer& v = m.Open();
        v.presentationMode = presentation;
        m.Keys(c->keys);
        EXPECT_EQ(v.ModeName(), c->mode) << c->keys << " - " << c->note;
        EXPECT_EQ(m.OnScreen(), c->onScreen) << c->keys << " - " << c->note;
        EXPECT_EQ(m.AtCursor(), c->cursor) << c->keys << " - " << c->note;
    }
}
} // namespace

TEST(ViewerKeyMap, ImageViewNavigation) {
    // Entry order is a, b, c, s. For "PageDown Down Down Down PageDown", the first PageDown closes
    // the banner and shows a. The three Downs reach b, c and then s, and the last PageDown finds
    // nothing after s, which stays.
    const KeyCase cases[] = {
        {"", "image", "", "a.jpg", "the banner waits"},
        {"PageDown", "image", "a.jpg", "a.jpg", "the first key only closes the banner"},
        {"WheelDown", "image", "a.jpg", "a.jpg", "so does the wheel"},
        {"Escape", "image", "a.jpg", "a.jpg", "and Escape, which then shows the entry"},
        {"PageDown PageDown", "image", "b.jpg", "b.jpg", ""},
        {"Right Down", "image", "b.jpg", "b.jpg", "Right and Down move on too"},
        {"PageDown PageUp", "image", "a.jpg", "a.jpg", "none before the first"},
        {"PageDown Down Down Down PageDown", "image", "s.jpg", "s.jpg", "none after the last"},
        {"PageDown Right Right Left Up", "image", "a.jpg", "a.jpg", ""},
        {"PageDown WheelDown WheelDown WheelUp", "image", "b.jpg", "b.jpg",
         "wheel back is next, forward previous"},
        {"PageDown Q", "image", "a.jpg", "a.jpg", "a letter of no category does nothing"},
        {"PageDown S", "image", "", "s.jpg", "a hotkey opens its category (banner waiting)"},
        {"PageDown S PageDown", "image", "s.jpg", "s.jpg", ""},
        {"PageDown S O", "image", "", "a.jpg", "a hotkey while a banner waits opens the next banner"},
        {"PageDown S O PageDown", "image", "a.jpg", "a.jpg", "both banners close, one entry is shown"},
        {"PageDown S 7 B Enter", "image", "", "s.jpg", "other keys are swallowed while a banner is up"},
        {"PageDown Escape", "normal", "", "a.jpg", "Escape leaves the image view"},
        {"PageDown F5", "normal", "", "a.jpg", "so does F5"},
        {"PageDown Pause", "blank", "", "a.jpg", "Pause blanks the screen with its banner"},
        {"PageDown Pause PageDown", "blank", "", "a.jpg", "navigation does nothing on the blank screen"},
        {"PageDown Pause Escape", "normal", "", "a.jpg", "Escape closes the pause banner and the viewer"},
        {"PageDown Pause Escape F", "normal", "", "a.jpg", ""},
    };
    RunCases(std::begin(cases), std::end(cases));
}

// At either end of the collection a move further does nothing at all: the picture is not shown again.
TEST(ViewerKeyMap, NoMoveBeyondEitherEndByKeyOrWheel) {
    // toEnd leads to one end after the banner is closed: empty stays on a.jpg, and "Down Down
    // Down" goes from a.jpg to s.jpg.
    const struct {
        const char* toEnd;
        const char* further;
        const char* onScreen;
    } cases[] = {
        {"", "PageUp", "a.jpg"},
        {"", "Left", "a.jpg"},
        {"", "Up", "a.jpg"},
        {"", "WheelUp", "a.jpg"},
        {"Down Down Down", "PageDown", "s.jpg"},
        {"Down Down Down", "Right", "s.jpg"},
        {"Down Down Down", "Down", "s.jpg"},
        {"Down Down Down", "WheelDown", "s.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.toEnd) + " then " + c.further);
        ViewerMonth m;
        m.Add({"a.jpg"});
        m.Add({"b.jpg"});
        m.Add({"c.jpg"});
        m.Add({"s.jpg", "Set"});
        // With titles on, any repeated showing would add a title line to said.
        m.ctx.settings.TitlesWhenViewing = true; // each picture shown says its title
        FullScreenViewer& v = m.Open();
        m.Keys(QStringLiteral("PageDown ") + c.toEnd);
        ASSERT_EQ(m.OnScreen(), c.onScreen);
        // Cleared so only what the further key caused is checked.
        m.overlays.said.clear();
        m.Keys(c.further);
        EXPECT_EQ(m.OnScreen(), c.onScreen);
        EXPECT_EQ(m.AtCursor(), c.onScreen);
        // An empty list proves the picture was not shown again.
        EXPECT_EQ(m.overlays.said, QStringList()) << "shown again";
        EXPECT_EQ(v.ModeName(), "image");
    }
}

TEST(ViewerKeyMap, BlankScreen) {
    const KeyCase cases[] = {
        {"PageDown Pause Escape", "normal", "", "a.jpg", ""},
        {"B", "image", "", "a.jpg", "B in image view toggles the picture, not the Bogus category"},
    };
    RunCases(std::begin(cases), std::end(cases));

    ViewerMonth m;
    m.Add({"a.jpg"});
    // The fifth plan field sets Flagged to "Yes", so f.jpg is the only flagged entry.
    m.Add({"f.jpg", "Open", {}, {}, "Yes"});
    m.Add({"s.jpg", "Set"});
    // With group banners off, a key that opens entries shows a picture at once instead of a
    // banner.
    m.ctx.settings.DisplayGroupBanner = false;
    FullScreenViewer& v = m.Viewer();
    // The blank screen is entered straight from the viewer without Open, and it still opens the
    // viewer window.
    v.BlankScreenMode();
    EXPECT_EQ(v.ModeName(), "blank");
    EXPECT_TRUE(m.host.windowOpen);
    // A letter of no category, a navigation key and a digit all leave the blank screen as it is.
    m.Keys("Q PageDown 5");
    EXPECT_EQ(v.ModeName(), "blank");
    m.Keys("F");
    EXPECT_EQ(v.ModeName(), "image") << "F on the blank screen opens the flagged entries";
    EXPECT_EQ(m.OnScreen(), "f.jpg");
    m.Keys("Pause");
    EXPECT_EQ(v.ModeName(), "blank");
    EXPECT_FALSE(v.State().BannerVisible) << "with banners off Pause shows only the black screen";
    m.Keys("S");
    EXPECT_EQ(m.OnScreen(), "s.jpg") << "a hotkey leaves the blank screen for its category";
    m.Keys("Escape");
    EXPECT_EQ(v.ModeName(), "normal");
    EXPECT_FALSE(m.host.windowOpen);
}

TEST(ViewerKeyMap, PauseBannerTextAndBorder) {
    // One padded text and one of spaces only. The caption is the trimmed text, and a border
    // appears only when that is not empty, so "   " gives an empty caption with no border.
    // autoCloseTime 0 is expected in both cases.
    for (const QString text : {QStringLiteral("  Time for a break...  "), QStringLiteral("   ")}) {
        ViewerMonth m;
        m.Add({"a.jpg"});
        m.ctx.settings.PauseBreakText = text;
        FullScreenViewer& v = m.Viewer();
        m.Keys("Pause");
        EXPECT_TRUE(v.State().PauseBreakMode);
        EXPECT_TRUE(v.State().BannerVisible);
        EXPECT_EQ(m.overlays.banner.caption, text.trimmed());
        EXPECT_EQ(m.overlays.banner.displayBorder, !text.trimmed().isEmpty());
        EXPECT_EQ(m.overlays.banner.autoCloseTime, 0);
    }
}

TEST(ViewerKeyMap, TitleBoxKeysAndEscape) {
    ViewerMonth m;
    // The entry has mark 25 and the stored title "Sunset_2", which is expected on screen as
    // "Sunset".
    m.Add({"a.jpg", "Open", 25, "Sunset_2"});
    m.Add({"x.jpg", "Secret"});
    m.ctx.settings.TitlesWhenViewing = true;
    FullScreenViewer& v = m.Open();
    m.Keys("PageDown");
    EXPECT_EQ(m.overlays.said.last(), "title:Sunset");
    EXPECT_TRUE(v.State().TitleShowing);
    m.Keys("Escape");
    EXPECT_EQ(v.ModeName(), "image") << "Escape first hides the title";
    EXPECT_FALSE(v.State().TitleShowing);
    // A shows the award box with the stored score 25 and an empty award.
    m.Keys("A");
    EXPECT_EQ(m.overlays.said.last(), "award:1:25::Open") << "stored score, empty award";
    m.Keys("A I");
    EXPECT_EQ(m.overlays.said.last(), "title:Sunset");
    // Escape hides the title, and PageDown moves to x.jpg in the anonymous category. Escape hides
    // its title, and A shows the award with score -1, because x has no mark.
    m.Keys("Escape PageDown Escape A");
    EXPECT_EQ(m.overlays.said.last(), "award:1:-1::Secret") << "anonymous: always, no score without a mark";
    // The first Escape hides what is still shown and the second leaves the image view.
    m.Keys("Escape Escape");
    EXPECT_EQ(v.ModeName(), "normal");
}

// In an open category an unscored entry gets no award box from A.
TEST(ViewerKeyMap, AwardKeyWithoutAScoreShowsNothingInOpenCategories) {
    ViewerMonth m;
    m.Add({"a.jpg"});
    FullScreenViewer& v = m.Open();
    m.Keys("PageDown A");
    EXPECT_FALSE(v.State().TitleShowing);
    EXPECT_EQ(m.overlays.said.filter("award").size(), 0);
}

TEST(ViewerKeyMap, ScoringKeysStoreOnTheEntryOnScreen) {
    ViewerMonth m;
    const qint64 a = m.Add({"a.jpg"});
    const qint64 b = m.Add({"b.jpg"});
    FullScreenViewer& v = m.Open();
    // With a single judge, Decimal is ignored, so 2 then 4 stores 24. After Enter, MustShowNext is
    // set and the award box is shown.
    m.Keys("PageDown 2 Decimal 4 Enter");
    EXPECT_EQ(m.Stored(a, "Mark").AsInt(), 24) << "one judge: the decimal key does nothing";
    EXPECT_TRUE(v.Capture().MustShowNext());
    EXPECT_EQ(m.overlays.said.last(), "award:1:24::Open");
    // Backspace removes the 9, so 1, 8 stores 18 on b.
    m.Keys("PageDown 1 9 Backspace 8 Enter");
    EXPECT_EQ(m.Stored(b, "Mark").AsInt(), 18);
    // The Yes answer is set before D so its confirmation is answered and the score is cleared to
    // 0.
    m.app.ui.Answer(MsgButton::Yes);
    m.Keys("D");
    EXPECT_EQ(m.app.ui.LastMessage(), "Delete saved score?");
    EXPECT_EQ(m.Stored(b, "Mark").AsInt(), 0);
    // R toggles the score window, and W asks the host to calculate the winners once.
    m.Keys("R");
    EXPECT_TRUE(m.overlays.scoreWindow);
    m.Keys("R");
    EXPECT_FALSE(m.overlays.scoreWindow);
    m.Keys("W");
    EXPECT_EQ(m.host.winners, 1);
}

TEST(ViewerKeyMap, AdditionalImagesIgnoreEveryScoringRow) {
    ViewerMonth m;
    const qint64 a = m.Add({"a.jpg"});
    m.Add({"s.jpg", "Set"});
    FullScreenViewer& v = m.Open();
    m.Keys("PageDown");
    // Set after the picture is shown, so the viewer is already on a.jpg when the scoring rows stop
    // working.
    m.ctx.state.entryFilter.additionalImagesShown = true;
    m.app.ui.Answer(MsgButton::Yes);
    // Marks, D, R, A, W and the S hotkey are all ignored. No message appears because D asks
    // nothing.
    m.Keys("2 5 Enter D R A W S");
    EXPECT_TRUE(m.Stored(a, "Mark").IsNull());
    EXPECT_EQ(m.app.ui.Messages().size(), 0);
    EXPECT_FALSE(m.overlays.scoreWindow);
    EXPECT_EQ(m.host.winners, 0);
    EXPECT_EQ(m.OnScreen(), "a.jpg") << "no category switch";
    // F toggles the flag in the viewer's state but writes nothing to the row.
    m.Keys("F");
    EXPECT_TRUE(v.State().Flagged) << "the flag is not a scoring row";
    EXPECT_TRUE(m.Stored(a, "Flagged").AsString().isEmpty()) << "but nothing is saved";
}

TEST(ViewerKeyMap, PresentationMode) {
    ViewerMonth m;
    const qint64 a = m.Add({"a.jpg"});
    // b has the stored mark 22, x is anonymous and z is unscored, giving one case for each
    // PageDown rule.
    m.Add({"b.jpg", "Open", 22});
    m.Add({"x.jpg", "Secret"});
    m.Add({"z.jpg"});
    FullScreenViewer& v = m.Open();
    v.presentationMode = true;
    m.Keys("PageDown");
    ASSERT_EQ(m.OnScreen(), "a.jpg");

    // Typed digits make PageDown act as Enter: 20 is stored, the award box shows, and a stays.
    m.Keys("2 0 PageDown");
    EXPECT_EQ(m.Stored(a, "Mark").AsInt(), 20) << "Page Down acts as Enter";
    EXPECT_EQ(m.OnScreen(), "a.jpg");
    EXPECT_EQ(m.overlays.said.last(), "award:1:20::Open");
    m.Keys("PageDown");
    EXPECT_EQ(m.OnScreen(), "b.jpg") << "the next Page Down moves on";

    // For a scored entry, the first PageDown shows its award and the next moves on.
    m.Keys("PageDown");
    EXPECT_EQ(m.OnScreen(), "b.jpg") << "a scored entry first shows its award";
    EXPECT_EQ(m.overlays.said.last(), "award:1:22::Open");
    m.Keys("PageDown");
    EXPECT_EQ(m.OnScreen(), "x.jpg");

    m.Keys("PageDown");
    EXPECT_EQ(m.OnScreen(), "x.jpg") << "an anonymous entry shows its award box too";
    EXPECT_EQ(m.overlays.said.last(), "award:1:-1::Secret");
    m.Keys("PageDown");
    EXPECT_EQ(m.OnScreen(), "z.jpg");
    // At the last entry, with nothing typed, PageDown tries to move on, finds nothing and z stays.
    m.Keys("PageDown");
    EXPECT_EQ(m.OnScreen(), "z.jpg") << "unscored, nothing typed: next, and there is none";
    m.Keys("PageUp");
    EXPECT_EQ(m.OnScreen(), "x.jpg");
}

TEST(ViewerKeyMap, PresentationModeStoresAScoreAwaitingItsOverride) {
    ViewerMonth m;
    const qint64 a = m.Add({"a.jpg"});
    m.Add({"b.jpg"});
    // Two judges with equal weights and override allowed, so each entry takes two marks before a
    // score is stored.
    m.ctx.judges.Judges = {"Ann", "Bob"};
    m.ctx.judges.JudgeWeights = {50, 50};
    m.ctx.settings.MayOverrideScore = true;
    FullScreenViewer& v = m.Open();
    v.presentationMode = true;
    // Marks 20 and 22 are entered, and the capture then waits for an override rather than storing
    // at once.
    m.Keys("PageDown 2 0 Enter 2 2 Enter");
    ASSERT_TRUE(v.Capture().WaitForOverride());
    EXPECT_FALSE(v.Capture().MustShowNext());
    m.Keys("PageUp");
    EXPECT_EQ(m.OnScreen(), "a.jpg") << "Page Up is ignored while the override is awaited";
    // PageDown accepts the calculated 21 as Enter would, and the next PageDown moves to b.
    m.Keys("PageDown");
    EXPECT_EQ(m.Stored(a, "Mark").AsInt(), 21) << "Page Down accepts the calculated score as Enter";
    EXPECT_EQ(m.OnScreen(), "a.jpg");
    EXPECT_TRUE(v.Capture().MustShowNext());
    m.Keys("PageDown");
    EXPECT_EQ(m.OnScreen(), "b.jpg");

    // Marks 10 and 10 are entered, then the override 15 is refused with the range text shown, and
    // the capture keeps waiting.
    m.Keys("1 0 Enter 1 0 Enter 1 5 PageDown");
    EXPECT_EQ(m.OnScreen(), "b.jpg") << "an override out of range is refused and nothing moves";
    EXPECT_EQ(v.Capture().FailureText(), "Invalid score (9 .. 11)");
    EXPECT_TRUE(v.Capture().WaitForOverride());
}

// The picture on screen stays, the cursor stays on the entry that could not be shown, so that one missing
// file never blocks the rest of the collection.
TEST(ViewerKeyMap, MissingFileKeepsThePictureAndTheNextKeyMovesPastIt) {
    ViewerMonth m;
    const qint64 a = m.Add({"a.jpg"});
    // Positional plan with onDisk false, so b.jpg has a row but no file.
    const qint64 gone = m.Add({"b.jpg", "Open", {}, {}, {}, {}, 1000, false});
    m.Add({"c.jpg"});
    m.Add({"d.jpg"});
    FullScreenViewer& v = m.Open();
    // The second PageDown fails on b: a stays on screen, the cursor stays on b, and the count
    // label follows the cursor, giving "2 of 4".
    m.Keys("PageDown PageDown");
    EXPECT_EQ(m.app.ui.LastMessage(), "File not found: " + m.Folder() + "b.jpg");
    EXPECT_EQ(m.OnScreen(), "a.jpg");
    EXPECT_EQ(m.AtCursor(), "b.jpg");
    EXPECT_EQ(v.State().CountLabel, "2 of 4");
    // The mark goes to a, the entry on screen, not to b under the cursor.
    m.Keys("1 7 Enter");
    EXPECT_EQ(m.Stored(a, "Mark").AsInt(), 17) << "marks still go to the entry on screen";
    EXPECT_TRUE(m.Stored(gone, "Mark").IsNull());
    m.Keys("PageDown");
    EXPECT_EQ(m.OnScreen(), "c.jpg") << "the next key moves past the missing entry";
    m.Keys("WheelDown");
    EXPECT_EQ(m.OnScreen(), "d.jpg");
    EXPECT_EQ(v.State().CountLabel, "4 of 4");
    // Backwards over it the same way.
    m.Keys("PageUp PageUp");
    EXPECT_EQ(m.OnScreen(), "c.jpg");
    EXPECT_EQ(m.AtCursor(), "b.jpg");
    m.Keys("PageUp");
    EXPECT_EQ(m.OnScreen(), "a.jpg");
}

TEST(ViewerKeyMap, UnreadablePictureIsPassedLikeAMissingOne) {
    ViewerMonth m;
    m.Add({"a.jpg"});
    m.Add({"bad.jpg"});
    m.Add({"c.jpg"});
    {
        // Overwrites the "jpeg" written by Add with "bad", so the loader returns a null image. The
        // block closes the file before the viewer reads it.
        QFile f(m.Folder() + "bad.jpg");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bad");
    }
    m.Open();
    m.Keys("PageDown PageDown");
    EXPECT_EQ(m.app.ui.LastMessage(), "The picture could not be read: " + m.Folder() + "bad.jpg");
    EXPECT_EQ(m.OnScreen(), "a.jpg");
    EXPECT_EQ(m.AtCursor(), "bad.jpg");
    m.Keys("PageDown");
    EXPECT_EQ(m.OnScreen(), "c.jpg");
}

// A after scoring shows what is stored now, not what the entry held when its picture appeared.
TEST(ViewerKeyMap, AwardKeyAfterScoringShowsTheStoredScore) {
    ViewerMonth m;
    m.Add({"a.jpg"});
    m.Add({"b.jpg"});
    const qint64 c = m.Add({"c.jpg"});
    m.Add({"x.jpg", "Secret"});
    m.Open();
    // Right Right moves from a to c, where 27 is stored.
    m.Keys("PageDown Right Right 2 7 Enter");
    ASSERT_EQ(m.Stored(c, "Mark").AsInt(), 27);
    // The award is read from the row, so the expected text matches whatever scoring stored.
    const QString award = m.Stored(c, "Award").AsString();
    const qsizetype said = m.overlays.said.size();
    // After Enter the award box is already up, so the first A hides it and adds nothing to said.
    m.Keys("A");
    EXPECT_EQ(m.overlays.said.size(), said) << "the first A hides the award box";
    m.Keys("A");
    EXPECT_EQ(m.overlays.said.last(), "award:1:27:" + award + ":Open");
    // Anonymous: typed and stored, then A shows the score too.
    m.Keys("Escape Right 1 9 Enter Escape A");
    EXPECT_TRUE(m.overlays.said.last().startsWith("award:1:19:")) << m.overlays.said.last().toStdString();
}

// A refused mark reaches the status line and the operator: in the score window when it is up, or as a
// banner on the viewer when the viewer shares the operator's display.
TEST(ViewerKeyMap, RefusedMarkIsShownWhereTheOperatorLooks) {
    struct Case {
        const char* what;
        int displays;
        bool viewSecondary;
        const char* keys;
        const char* said;
    };
    // Each case enters 31, which lies outside the range in the expected refusal text. The cases
    // differ only in where the operator sees the refusal.
    const Case cases[] = {
        {"one-display laptop", 1, false, "PageDown 3 1 Enter", "refused:Invalid score (0 .. 30):banner"},
        {"score window up", 1, false, "PageDown R 3 1 Enter", "refused:Invalid score (0 .. 30):window"},
        {"projector on display 2", 2, true, "PageDown 3 1 Enter", "refused:Invalid score (0 .. 30):window"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ViewerMonth m;
        const qint64 a = m.Add({"a.jpg"});
        m.ctx.settings.ViewSecondary = k.viewSecondary;
        m.host.displays = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};
        // Truncates the two-display list to the case's count.
        m.host.displays.resize(k.displays);
        FullScreenViewer& v = m.Open();
        m.Keys(k.keys);
        // The refused mark leaves the row unset.
        EXPECT_TRUE(m.Stored(a, "Mark").IsNull());
        EXPECT_EQ(m.overlays.said.last(), k.said);
        ASSERT_FALSE(m.app.ui.statuses.isEmpty());
        EXPECT_EQ(m.app.ui.statuses.last(), "Invalid score (0 .. 30)") << "kept in the status line";
        // The score window's own line says it too while the capture blinks.
        EXPECT_EQ(ScorePanelContentsFor(v.Capture(), QString(), QString()).refusal,
                  "Invalid score (0 .. 30)");
        // The capture still accepts input after a refusal. 30 is stored and the score panel's
        // refusal line is cleared.
        m.Keys("3 0 Enter");
        EXPECT_EQ(m.Stored(a, "Mark").AsInt(), 30) << "the largest mark kept";
        EXPECT_TRUE(ScorePanelContentsFor(v.Capture(), "30", QString()).refusal.isEmpty());
    }
}

TEST(ViewerKeyMap, UnflaggingUnderTheFlaggedFilterShowsTheEntryNowUnderTheCursor) {
    ViewerMonth m;
    // Equal titles: only the entry's id tells that the cursor moved.
    const qint64 a = m.Add({"a.jpg", "Open", {}, "Same", "Yes"});
    m.Add({"b.jpg", "Open", {}, "Same", "Yes"});
    m.Add({"c.jpg", "Open", {}, "Other", "Yes"});
    m.ctx.state.entryFilter.flaggedOnly = true;
    FullScreenViewer& v = m.Open("<All (Filtered)>");
    // Unflagging a drops it from the filter, so b, now under the cursor, is shown and the label
    // becomes "1 of 2".
    m.Keys("PageDown F");
    EXPECT_TRUE(m.Stored(a, "Flagged").AsString().isEmpty());
    EXPECT_EQ(m.OnScreen(), "b.jpg");
    EXPECT_EQ(m.AtCursor(), "b.jpg");
    EXPECT_EQ(v.State().CountLabel, "1 of 2");
    // PageDown reaches c, and unflagging it leaves no entry after, so the view steps back to b.
    m.Keys("PageDown F");
    EXPECT_EQ(m.OnScreen(), "b.jpg") << "at the end of the list the view moves backward";
    // Unflagging the last flagged entry empties the collection and leaves the image view.
    m.Keys("F");
    EXPECT_EQ(v.ModeName(), "normal") << "nothing left to show";
}

TEST(ViewerKeyMap, FlagToggleWithoutTheFilterShowsTheTitleAgain) {
    ViewerMonth m;
    const qint64 a = m.Add({"a.jpg", "Open", {}, "Same"});
    m.Add({"b.jpg"});
    FullScreenViewer& v = m.Open();
    // Without the filter, F flags a, a stays on screen, and the title is shown with "*" even
    // though titles are off.
    m.Keys("PageDown F");
    EXPECT_EQ(m.Stored(a, "Flagged").AsString(), "Yes");
    EXPECT_EQ(m.OnScreen(), "a.jpg");
    EXPECT_EQ(m.overlays.said.last(), "title:Same*");
    EXPECT_TRUE(v.State().Flagged);
    // Escape hides the title, then F unflags a and clears the stored flag.
    m.Keys("Escape F");
    EXPECT_TRUE(m.Stored(a, "Flagged").AsString().isEmpty());
}

TEST(ViewerKeyMap, ImageToggleCtrlAndWheel) {
    ViewerMonth m;
    m.Add({"a.jpg"});
    m.Add({"b.jpg"});
    // With this setting on, returning from the blank picture shows the title.
    m.ctx.settings.TitleOnBlankScreenToggle = true;
    FullScreenViewer& v = m.Open();
    // B toggles the picture to null and back. After the second B the title "a" is said.
    m.Keys("PageDown B");
    EXPECT_TRUE(v.Picture().isNull());
    m.Keys("B");
    EXPECT_FALSE(v.Picture().isNull());
    EXPECT_EQ(m.overlays.said.last(), "title:a");
    // Ctrl is pressed directly so CtrlKeyDown can be checked between down and up.
    v.ScreenKeyDown(Qt::Key_Control);
    EXPECT_TRUE(v.State().CtrlKeyDown);
    v.ScreenKeyUp(Qt::Key_Control);
    EXPECT_FALSE(v.State().CtrlKeyDown);
    m.Keys("2 0 Enter");
    EXPECT_TRUE(v.Capture().MustShowNext());
    // WheelUp on the first entry has nowhere to go, but it still clears MustShowNext.
    m.Keys("WheelUp");
    EXPECT_FALSE(v.Capture().MustShowNext()) << "any wheel clears it";
    EXPECT_EQ(m.OnScreen(), "a.jpg");
}

TEST(ViewerKeyMap, CountLabelAndControlsFollowTheViewer) {
    ViewerMonth m;
    m.Add({"a.jpg"});
    m.Add({"b.jpg"});
    m.Add({"c.jpg", "Set"});
    // Viewing disables the main controls and opens the viewer window.
    FullScreenViewer& v = m.Open("<All (Filtered)>");
    EXPECT_FALSE(m.host.controlsEnabled);
    EXPECT_TRUE(m.host.windowOpen);
    m.Keys("PageDown PageDown");
    // The count label shows "2 of 3" while viewing and changes to "Count: 3" after Escape. The
    // collection also returns to the whole month.
    EXPECT_EQ(m.host.count, "2 of 3");
    m.Keys("Escape");
    EXPECT_EQ(m.host.count, "Count: 3");
    EXPECT_TRUE(m.host.controlsEnabled);
    EXPECT_FALSE(m.host.windowOpen);
    EXPECT_EQ(v.State().Collection, "<All (Month)>");
}

TEST(ViewerKeyMap, GridDoubleClickShowsTheEntryOrSaysTheFileIsMissing) {
    ViewerMonth m;
    m.Add({"a.jpg"});
    m.Add({"gone.jpg", "Open", {}, {}, {}, {}, 1000, false});
    m.ctx.settings.TitleWhenDoubleClickView = true;
    FullScreenViewer& v = m.Viewer();
    // Last() puts the table cursor on gone.jpg, which has no file, so the double click only
    // reports it and stays in normal mode.
    m.ctx.db.entries.Last();
    v.GridDoubleClick();
    EXPECT_EQ(m.app.ui.LastMessage(), "File not found.");
    EXPECT_EQ(v.ModeName(), "normal");
    // On a.jpg the double click opens the image view with a title, because
    // TitleWhenDoubleClickView is on.
    m.ctx.db.entries.First();
    v.GridDoubleClick();
    EXPECT_EQ(v.ModeName(), "image");
    EXPECT_TRUE(v.State().DoubleClickView);
    EXPECT_EQ(m.OnScreen(), "a.jpg");
    EXPECT_EQ(m.overlays.said.last(), "title:a");
}

TEST(ViewerKeyMap, DisplaySetUp) {
    ViewerMonth m;
    m.Add({"a.jpg"});
    // The second display is 1920×1080, and with ViewSecondary on, the viewer window takes that
    // display's bounds and the picture geometry takes its size.
    m.host.displays = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
    m.ctx.settings.ViewSecondary = true;
    // Key preview on the main window is turned on while viewing and off after the viewer closes.
    m.ctx.settings.ReactMainFormKeyStrokes = true;
    FullScreenViewer& v = m.Open();
    EXPECT_EQ(m.host.bounds, QRect(1280, 0, 1920, 1080));
    EXPECT_TRUE(m.host.keyPreview);
    EXPECT_EQ(v.Pictures().Geometry().area, QSize(1920, 1080));
    // The first Escape closes the banner and the second closes the viewer.
    m.Keys("Escape Escape");
    EXPECT_FALSE(m.host.keyPreview);
    m.host.displays = {QRect(0, 0, 1280, 1024)};
    // Index 3 is past the one remaining display, and ViewSecondary is off, yet the bounds from the
    // last opening are expected to stay.
    m.host.mainDisplay = 3; // the display went away
    m.ctx.settings.ViewSecondary = false;
    m.Open();
    EXPECT_EQ(m.host.bounds, QRect(1280, 0, 1920, 1080)) << "a display that went away keeps the bounds";
}

TEST(ViewerKeyMap, ThumbnailPreviewKeepsTheThumbnailKeys) {
    ViewerMonth m;
    m.Add({"a.jpg"});
    const qint64 b = m.Add({"b.jpg"});
    m.Add({"c.jpg"});
    m.ctx.settings.TitleWhenDoubleClickView = true;
    FullScreenViewer& v = m.Viewer();
    // Previewing b from thumbnail mode shows b on screen without a banner or title.
    v.EnterThumbsMode();
    v.ThumbsPreview(b);
    ASSERT_EQ(m.OnScreen(), "b.jpg");
    // PageDown, Right and the wheel neither move nor reach the host. Digits, Enter, F and D go to
    // the thumbnail view, and the digits also collect in VotesBuffer as "23".
    m.Keys("PageDown Right WheelDown 2 3 Enter F D");
    EXPECT_FALSE(v.State().TitleShowing) << "no title box by itself";
    EXPECT_EQ(m.OnScreen(), "b.jpg") << "the image-view keys and the wheel do not move on";
    EXPECT_EQ(m.host.thumbKeys, (QStringList{"2", "3", "Return", "F", "D"}));
    EXPECT_EQ(v.State().VotesBuffer, "23");
    // Escape returns to the thumbnail cells instead of normal mode.
    m.Keys("Escape");
    EXPECT_EQ(v.ModeName(), "thumbnails") << "Escape goes back to the cells";
}

#pragma once

class AppContext;
class QCheckBox;
class QPushButton;
class TfrmFullScreen;
class ViewingPanel;

// The viewing panel's "Slideshow" button and "Loop" box; the slideshow runs on timers of the user-interface
// thread and prepares each next picture on a worker thread.
void AddSlideshowControls(AppContext& ctx, ViewingPanel& panel, TfrmFullScreen& screen);

// A double-click on an entry of the grid during a slideshow: the running slideshow stops, that entry is
// shown, and the slideshow starts again from it. Returns false when no slideshow runs.
bool RestartSlideshowAtCursor(AppContext& ctx, ViewingPanel& panel, TfrmFullScreen& screen);

// The numeric keypad's plus and minus during a slideshow: the static time in steps, for the next start.
void StepSlideshowStaticTime(AppContext& ctx, int stepMs);

#pragma once

class AppContext;
class TfrmFullScreen;
class TfrmMain;
class ViewingPanel;

// The entries page's "View Stats" button: the statistics sheet of the selected month on the viewer, drawn
// at the viewer's size; the viewer's month keys and wheel step the month and draw it again.
void AddStatsViewControls(AppContext& ctx, TfrmMain& main, ViewingPanel& panel, TfrmFullScreen& screen);

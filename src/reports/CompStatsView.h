#pragma once

class AppContext;

struct CompStatsStart {
    bool show = false;      // open the statistics view
    bool trendLine = false; // the answer to the trend question (ShowTrendLine)
};

// "View Stats" (btnCompStatsClick) up to the view: the month view, the month confirmed, every entry of the
// month in a must-be-scored category scored, and the trend question. The entry list is left on the month
// with its count and flagged count renewed.
CompStatsStart StartCompStats(AppContext& ctx);

// A month step of the statistics view (step -1 back, 1 forward): moves the month filter and says whether
// to repaint: always after a key, after a wheel turn only when the month changed.
bool StatsMonthStep(AppContext& ctx, int step, bool wheel);

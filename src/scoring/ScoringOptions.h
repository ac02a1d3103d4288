#pragma once

// The scoring settings in force, filled from the settings model; the defaults are those of an empty
// settings file.
struct ScoringOptions {
    int MaxScore = 30;                   // 5..999
    bool AddJudgesScores = false;        // sum of the marks instead of the weighted average
    bool DropLowestScore = false;        // adding only: the lowest mark is left out
    bool RoundUpwards = true;            // off: half away from zero
    bool MayEnterHalfMarks = false;      // two or more judges only
    bool MayOverrideScore = false;       // two or more judges only
    int OverrideDown = 1;                // 1..100
    int OverrideUp = 1;                  // 1..100
    bool RequestStandInJudgeName = true; // single judge scoring an entry of their own
};

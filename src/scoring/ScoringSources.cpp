/*
 * Copies the nine scoring fields of the in-memory settings into a ScoringOptions value one by one,
 * so scoring code can take its options without Settings.
 */
#include "scoring/ScoringSources.h"

#include "core/Settings.h"

ScoringOptions ScoringOptionsFrom(const Settings& s) {
    ScoringOptions o;
    o.MaxScore = s.MaxScore;
    o.AddJudgesScores = s.AddJudgesScores;
    o.DropLowestScore = s.DropLowestScore;
    o.RoundUpwards = s.RoundUpwards;
    o.MayEnterHalfMarks = s.MayEnterHalfMarks;
    o.MayOverrideScore = s.MayOverrideScore;
    o.OverrideDown = s.OverrideDown;
    o.OverrideUp = s.OverrideUp;
    o.RequestStandInJudgeName = s.RequestStandInJudgeName;
    return o;
}

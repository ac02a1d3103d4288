#pragma once

#include <QString>

class AppContext;

// What the award box says and for how long (ms; -1 when it stays until the next image).
struct AwardBoxText {
    QString text; // empty: nothing is shown
    int displayTime = -1;
};

// The award box for member `memberId` (0: none), score `score` (-1: none), message `message` (a calculated
// score awaiting acceptance, shown alone), award text `award` and category `category`, with the award
// options in force.
AwardBoxText MakeAwardBoxText(AppContext& ctx, int memberId, int score, const QString& message,
                              const QString& award, const QString& category);

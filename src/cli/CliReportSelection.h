#pragma once

#include "reports/ReportSelection.h"

#include <QString>

#include <optional>

class AppContext;

// The reports tab's shared controls as options: "--ratings 1,2,M" in any order and spelling of case, kept
// in box order; false (with the bad part in `problem`) when a part is not a rating.
bool ParseCliRatings(const QString& text, QString& ratings, QString& problem);
// "--member ID" on the selection: index 2 and the picker's text for that member.
void SelectCliMember(AppContext& ctx, ReportSelection& selection, qint64 memberId);

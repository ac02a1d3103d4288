#pragma once

#include "db/ListFilterState.h"

#include <QList>
#include <QStringList>

class AppContext;

// The member picker (entry list and reports): "<All>", "<All Paid Members>", then "Last, First" per member
// in name order (the non-empty name alone when one is missing). A leading "0 - Dummy" member is skipped.
QStringList MemberPickItems(AppContext& ctx);

// The paid-members picker.
QStringList PaidPickItems();

// The camera picker: empty when the cameras table is (the picker is then hidden); otherwise "<All>",
// "<Unknown>", then each distinct make and model in make-and-model order, without "UNKNOWN UNKNOWN".
QList<CameraPick> CameraPickItems(AppContext& ctx);

// Fills the camera items and shows or hides the picker; a chosen camera that is gone falls back to
// "<All>".
QList<CameraPick> RefreshCameraPicker(AppContext& ctx);

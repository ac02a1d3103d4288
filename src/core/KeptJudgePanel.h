#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class AppContext;
class IniStore;
class JudgePanel;

// The judge panel kept in the settings file, section "Judges", as the judge set-up leaves it: "Count",
// "Name1".."Name7", "Weight1".."Weight7" and "Month" (YYYY-MM, the competition month it was set up for).
// Adding or averaging is the "AddJudgesScores" key beside it. A restart on the evening scores with the
// same judges.

// "The total of the weights of the judges must be equal to 100."
QString JudgeWeightsTotalMessage();
// What averaging needs of the weights, as the judge set-up checks them: every judge weighs something
// ("Please enter a Weight for Judge 2.") and the weights total 100 (the message above). Empty when they
// do; a single judge always does.
QString AveragingWeightsProblem(const JudgePanel& panel);

// Reads the kept panel; false (the panel untouched) when none is kept or it cannot be used, with a note
// saying why in `notes`.
bool ReadKeptJudgePanel(const IniStore& ini, JudgePanel& panel, QStringList* notes = nullptr);
// The month the kept panel was set up for; invalid when none is kept or it is not known.
QDate KeptJudgePanelMonth(const IniStore& ini);
// Writes the panel's keys.
void WriteKeptJudgePanel(IniStore& ini, const JudgePanel& panel, const QDate& month);

// Start-up: ctx.judges from the settings file (after LoadSettings), any problem logged.
void LoadKeptJudgePanel(AppContext& ctx);

// The judge set-up's OK: makes `panel` the one in use and keeps it, stamped with the selected month
// (ctx.state.entryFilter.month), with the scoring mode in the settings file. False when the file could not be
// written (reported and logged; the panel is in use for this run all the same).
bool KeepJudgePanel(AppContext& ctx, JudgePanel panel);

// The status line when the viewer opens on `month` with a panel kept from another month: "Judges kept
// from March 2026: Ann Lee, Bob Marsh"; empty when the panel is this month's or its month is not known.
QString KeptPanelFromOtherMonthNote(const JudgePanel& panel, const QDate& keptFor, const QDate& month);
// The same for the panel in use and the month the settings file says it was kept for.
QString KeptPanelFromOtherMonthNote(const AppContext& ctx, const QDate& month);

// The panel in one line: "Ann Lee (50%), Bob Marsh (50%) - Scores averaged" or "... - Scores added"
// (weights shown only when averaging several judges); "<unnamed>" for an empty name.
QString JudgePanelText(const JudgePanel& panel, bool addJudgesScores);

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class JudgePanel;
class ScoreTarget;

// Each judge's name and mark kept on the entry as the mark is entered (J1..J7 and M1..M7), so that a
// restart in the middle of an entry keeps the marks already typed and they can be audited later. Every
// source of a mark (the viewer's keys, the bulk dialog, the score command, a phone) goes through here.

// Judge k's (1..7) name and mark on the target, not yet saved. Judge 1 starts a new set: the later judges'
// fields are emptied, so that an earlier, larger panel leaves nothing behind.
void KeepJudgeMark(ScoreTarget& target, int judge, const QString& name, double mark);
// Judge k's name and mark on the target, the other judges' left as they are: marks that come in any order
// (phones) add to the set the first of them started with ClearJudgeMarks. Not saved.
void AddJudgeMark(ScoreTarget& target, int judge, const QString& name, double mark);
// Empties every judge's name and mark (not saved).
void ClearJudgeMarks(ScoreTarget& target);

// The marks kept for the panel's first judges, in order, stopping at the first judge without a mark or
// whose kept name is not the panel's: what a capture resumes from.
QList<double> KeptMarksFor(const ScoreTarget& target, const JudgePanel& panel);

// A mark as a judge's row shows it: "9", "8.5".
QString JudgeMarkText(double mark);

// The kept marks in one line for the entry dialog: "Ann Lee 9, Bob Marsh 8.5"; a judge without a name is
// "Judge 2". Empty when no mark is kept.
QString JudgeMarksLine(const QStringList& names, const QList<std::optional<double>>& marks);

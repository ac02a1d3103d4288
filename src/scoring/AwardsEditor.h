#pragma once

#include "core/AwardLists.h"

#include <QList>
#include <QString>
#include <QStringList>

class ErrorLog;
class IniStore;
class Ui;

// What the "Awards set-up" dialog edits and every operation of its buttons; the dialog only shows this
// state and forwards clicks. Award names and ranges are edited on copies until "Save Settings"; point
// allocations act on the live lists at once.
class AwardsEditor {
public:
    AwardsEditor(AwardLists& live, Ui& ui, IniStore& ini, int maxScore, const ErrorLog* log = nullptr);

    // The award list, one per line, lowest first (may hold blank lines while being typed).
    const QStringList& MemoLines() const { return memo_; }
    // The range grid: one row per memo line, six cells per row (1 Star .. 5 Star, Master).
    const QList<QStringList>& RangeRows() const { return rows_; }
    // The points grid is the live list.
    const QList<TAwardPoint>& Points() const { return live_.AwardPoints; }
    // The award selector's items.
    const QStringList& PointChoices() const { return choices_; }
    bool Changed() const { return changed_; }
    int MaxScore() const { return maxScore_; }

    // The memo was typed into: the grid follows its line count; range cells stay where they are.
    void SetMemoLines(const QStringList& lines);

    // "Add Award". Returns true when an award was added.
    bool AddAward();
    // "Delete Award" on the line holding the caret. Returns true when it was removed.
    bool DeleteAward(int line);
    // The up/down control: returns the line now holding the moved award (unchanged at the ends).
    int MoveAward(int line, bool up);

    // A double-click on a range cell (column 0..5). Returns true when the cell changed.
    bool EditRange(int row, int column);

    // "Add Point Allocation" for the selected name (empty when nothing is selected).
    bool AddPointAllocation(const QString& name);
    // "Delete Point Allocation" for the selected grid row.
    bool DeletePointAllocation(int row);

    // "Load Defaults" after its question.
    bool LoadDefaults();

    // "Save Settings": refused with the coverage and overlap lines when the ranges do not give exactly one
    // award for every score; otherwise stores and writes everything.
    bool SaveSettings();

    // Closing: true when the dialog may close (nothing unsaved, or the operator agreed to lose it).
    bool CanClose();

private:
    void ResizeRows();
    void RebuildChoices();
    void ReorderPoints();
    QString RowAwardName(int row) const;
    bool AskRangeValue(const QString& caption, const QString& prompt, int preset, int& value);

    AwardLists& live_;
    Ui& ui_;
    IniStore& ini_;
    int maxScore_;
    const ErrorLog* log_;
    QStringList memo_;
    QList<QStringList> rows_;
    QStringList choices_;
    bool changed_ = false;
};

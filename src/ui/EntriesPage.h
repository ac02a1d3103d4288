#pragma once

#include "core/ListWarnings.h"

#include <QWidget>

class AppContext;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TableModel;
class TfrmDateRange;

// Page "Competition Entries": the month's entries with their filters, counts and actions. The controls only
// set ctx.state.entryFilter; the filter itself is ApplyEntryDateFilter.
class EntriesPage : public QWidget {
    Q_OBJECT
public:
    explicit EntriesPage(AppContext& ctx, QWidget* parent = nullptr);

    void AttachTables();
    // Re-applies the entry filter and shows its results (counts, judge items, header marks).
    void Refresh();
    // Shows the results of a filter someone else applied (after DateFilterMove, intake, imports ...).
    void ShowFilterResults();
    // Fills the member picker again (after members were added, edited or removed).
    void FillMemberPickList();

    // Shows the month's judge in the judge box (after the judge set-up).
    void ShowMonthJudge(const QString& judge);
    // The judge picker's items and the judge box as the filter state holds them, nothing filtered again.
    void ShowJudgeChoices();
    // Shows a count the filter did not make (the battle set of a winners run).
    void ShowEntryCount(int count);
    // Shows a text where the count stands: a running operation's progress, the viewer's position.
    void ShowCountText(const QString& text);
    // Counts the flagged entries again (after the viewer flagged one).
    void ShowFlaggedCount();
    // Widens the grid's columns to what they hold (after new entries arrived).
    void FitColumns();

Q_SIGNALS:
    // A grid row was double-clicked; `row` is the entry's row in the table's view.
    void EntryActivated(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowStateInControls();
    void PickerChanged();
    void RatingBoxChanged();
    void HeaderClicked(int section);
    void SetRangeVisible(bool range);

    // The controls, named as their objects are.
    QComboBox* cmbEntryMonth = nullptr;
    QComboBox* cmbEntryYear = nullptr;
    QCheckBox* chkApplyFilter = nullptr;
    QCheckBox* chkDateRange = nullptr;
    QPushButton* btnSetRange = nullptr;
    QLabel* lblDateRange = nullptr;
    QLabel* lblMember = nullptr;
    QComboBox* cmbMember = nullptr;
    QLabel* lblJudge = nullptr;
    QComboBox* cmbJudge = nullptr;
    QLineEdit* edtJudge = nullptr;
    QCheckBox* chkRating[6] = {}; // chkRating1 ... chkRating5, chkRatingM
    QLabel* lblRatingAll = nullptr;
    QCheckBox* chkFilterFlagged = nullptr;
    QTableView* grdEntries = nullptr;
    QLabel* lblEntryCount = nullptr;
    QLabel* lblFlaggedCount = nullptr;
    TfrmDateRange* frmDateRange = nullptr;

    AppContext& ctx_;
    TableModel* model_ = nullptr;
    EntryWarningRules rules_;
    bool showing_ = false; // controls are being set from the state
};

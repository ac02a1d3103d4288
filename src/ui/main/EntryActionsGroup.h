#pragma once

#include <QGroupBox>

class AppContext;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class ReportCriteriaBox;
class ReportsGroup;
class TfrmMain;

// The "Additional Entry Actions" group of the reports tab: award, score, position and category criteria
// over the period, member and ratings of the Reports group's shared controls, and the action to run.
class EntryActionsGroup : public QGroupBox {
    Q_OBJECT
public:
    EntryActionsGroup(AppContext& ctx, ReportCriteriaBox& shared, QWidget* parent = nullptr);

    void radAddActCopyClick();
    void btnExecActionClick();

    QComboBox* cmbAwardStart = nullptr;
    QComboBox* cmbAwardEnd = nullptr;
    QComboBox* cmbScoreStart = nullptr;
    QComboBox* cmbScoreEnd = nullptr;
    QComboBox* cmbStartPos = nullptr;
    QComboBox* cmbEndPos = nullptr;
    QComboBox* cmbCategories = nullptr;
    QCheckBox* chkExcludeFlagged = nullptr;
    QRadioButton* radAddActFlag = nullptr;
    QRadioButton* radAddActUnFlag = nullptr;
    QRadioButton* radAddActCopy = nullptr;
    QRadioButton* radAddActView = nullptr;
    QCheckBox* chkIndAward = nullptr;
    QCheckBox* chkIndScore = nullptr;
    QCheckBox* chkIndPos = nullptr;
    QCheckBox* chkIndCat = nullptr;
    QPushButton* btnExecAction = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillPickLists();

    AppContext& ctx_;
    ReportCriteriaBox& shared_;
};

// Adds the group below the Reports group, sharing its period, member and rating controls.
EntryActionsGroup* AddEntryActionsGroup(AppContext& ctx, TfrmMain& main, ReportsGroup& reports);

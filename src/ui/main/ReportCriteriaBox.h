#pragma once

#include "reports/ReportSelection.h"

#include <QWidget>

class AppContext;
class QCheckBox;
class QComboBox;

// The period, member and star-rating controls of the reports tab, shared by the reports and the additional
// entry actions: from and to month and year, the member picker (its items keep the MemberID) and the six
// rating boxes.
class ReportCriteriaBox : public QWidget {
    Q_OBJECT
public:
    explicit ReportCriteriaBox(AppContext& ctx, QWidget* parent = nullptr);

    // The club year ending in the current year, every rating ticked, "<All>".
    void SetDefaults();
    // Fills the member picker again, keeping the chosen member when it is still there.
    void FillMembers();
    ReportSelection Selection() const;

    QComboBox* cmbRepActStartMonth = nullptr;
    QComboBox* cmbRepActStartYear = nullptr;
    QComboBox* cmbRepActEndMonth = nullptr;
    QComboBox* cmbRepActEndYear = nullptr;
    QComboBox* cmbRepMember = nullptr;
    QCheckBox* chkRepRating[6] = {}; // 1 .. 5, M

private:
    AppContext& ctx_;
    QList<ReportMemberItem> members_;
};

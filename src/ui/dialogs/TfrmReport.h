#pragma once

#include <QDialog>

class MemberPosSession;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

// "Member Position Reports": the rows of the period in a grid whose eight column panels sort it (an arrow
// on the first sort column, shown bold) and whose boxes choose the columns of the report, and the category
// the rows are narrowed to. "Generate Report" closes it once a column is chosen.
class TfrmReport : public QDialog {
    Q_OBJECT
public:
    TfrmReport(MemberPosSession& session, QWidget* parent = nullptr);

    QTableWidget* grdReports = nullptr;
    QPushButton* pnlMem[8] = {};
    QCheckBox* chkMem[8] = {};
    QComboBox* cmbCategories = nullptr;
    QPushButton* btnReport = nullptr;

    // Shows the session's rows and the sort state.
    void ShowRows();

private:
    void cmbCategoriesChange();
    void chkMemClick(int column, bool ticked);
    void btnReportClick();

    MemberPosSession& session_;
};

#pragma once

#include <QGroupBox>

class AppContext;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class ReportCriteriaBox;
class TfrmMain;

// The "Reports" group of the reports tab: the report pick-list, the shared period, member and rating
// controls, the two category exclusions, the format and what to do with the file, and the button.
class ReportsGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit ReportsGroup(AppContext& ctx, QWidget* parent = nullptr);

    void cmbReportsChange();
    void btnGenerateReportClick();

    QComboBox* cmbReports = nullptr;
    ReportCriteriaBox* criteria = nullptr;
    QCheckBox* chkExcludeCatsNoScore = nullptr;
    QCheckBox* chkExcludeCatsAnon = nullptr;
    QRadioButton* radRepFormatCSV = nullptr;
    QRadioButton* radRepFormatPDF = nullptr;
    QRadioButton* radRepActOpen = nullptr;
    QRadioButton* radRepActSave = nullptr;
    QPushButton* btnGenerateReport = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppContext& ctx_;
};

// Adds the group to the main window's "Entry options / Reports" page.
ReportsGroup* AddReportsGroup(AppContext& ctx, TfrmMain& main);

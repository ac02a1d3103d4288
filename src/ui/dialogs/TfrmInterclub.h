#pragma once

#include "interchange/InterclubFolder.h"

#include <QDialog>

class AppContext;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

// "Inter-club": the formats, the category indicator and the club list, and the grid of a browsed folder of
// delivered files with its four actions. The work itself is InterclubFolder's.
class TfrmInterclub : public QDialog {
    Q_OBJECT
public:
    TfrmInterclub(AppContext& ctx, QWidget* parent = nullptr);

    QLineEdit* edtIntClubEntryFormatStr = nullptr;
    QLineEdit* edtArvelleEntryFormatStr = nullptr;
    QComboBox* cmbCategoryIndicator = nullptr;
    QListWidget* lstClubs = nullptr;
    QCheckBox* chkLowerCaseBrowse = nullptr;
    QCheckBox* chkLowerCaseReFormat = nullptr;
    QTableWidget* grdFiles = nullptr;
    QLabel* lblCount = nullptr;

private:
    void TakeFields();
    void ShowRows();
    void AddClubClick();
    void RemoveClubClick();
    template <class F> void Run(F action);

    AppContext& ctx_;
    InterclubFolder folder_;
    QGroupBox* grpFormats_ = nullptr;
};

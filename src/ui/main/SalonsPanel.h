#pragma once

#include "admin/SubjectPageOrder.h"

#include <QGroupBox>

class AppContext;
class QPushButton;
class QTableView;
class TableModel;

// The salons list of the "Subjects / Categories / Salons" page: name, closing date and participating
// members, with the salon records' buttons and the salon data file.
class SalonsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit SalonsPanel(AppContext& ctx, QWidget* parent = nullptr);

    // Called once the tables are loaded.
    void AttachTables();
    // Shows the table's rows and current salon again.
    void Follow();

    void btnAddSalonClick();
    void btnEditSalonClick();
    void btnDeleteSalonClick();
    void btnReCalcSalonsClick();
    void btnSalonExportClick();
    void btnSalonImportClick();

    QTableView* grdSalons = nullptr;
    QPushButton* btnAddSalon = nullptr;
    QPushButton* btnEditSalon = nullptr;
    QPushButton* btnDeleteSalon = nullptr;
    QPushButton* btnReCalcSalons = nullptr;
    QPushButton* btnSalonExport = nullptr;
    QPushButton* btnSalonImport = nullptr;

Q_SIGNALS:
    // Members' salon totals changed: the member list shows them.
    void memberTotalsChanged();

private:
    void HeaderClicked(int section);

    AppContext& ctx_;
    TableModel* model_ = nullptr;
    SubjectPageOrder order_{QStringLiteral("SalDate"), QStringLiteral("SalName"), SortDirection::Descending};
    bool syncing_ = false;
};

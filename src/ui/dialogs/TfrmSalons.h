#pragma once

#include "admin/SalonRecords.h"

#include <QDialog>

class AppContext;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

// "Add Salon" / "View/Edit Salon": the salon's name and closing date, and (View/Edit only) its member
// results. "Add Member" and "Delete Member" save at once; after either the dialog can only be closed.
class TfrmSalons : public QDialog {
    Q_OBJECT
public:
    TfrmSalons(AppContext& ctx, const SalonForm& form, QWidget* parent = nullptr);

    SalonForm Form() const;

    // Opens the dialog modally; on OK `form` receives the accepted values.
    static bool Execute(AppContext& ctx, SalonForm& form, QWidget* parent);

    QLineEdit* edtName = nullptr;
    QComboBox* cmbDay = nullptr;
    QComboBox* cmbMonth = nullptr;
    QComboBox* cmbYear = nullptr;
    QTreeWidget* lstResults = nullptr;
    QListWidget* lstAvailable = nullptr;
    QPushButton* btnAddMember = nullptr;
    QPushButton* btnDeleteMember = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnAddMemberClick();
    void btnDeleteMemberClick();

public Q_SLOTS:
    void accept() override;

private:
    void FillResults();
    void ResultsChanged();

    AppContext& ctx_;
    SalonForm opened_;
};

#pragma once

#include "admin/CategoryForm.h"

#include <QDialog>

class AppContext;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Category Detail": collects a category's values. OK runs the checks and stays open while they fail;
// the caller writes the accepted values.
class TfrmCategories : public QDialog {
    Q_OBJECT
public:
    TfrmCategories(AppContext& ctx, const CategoryForm& form, QWidget* parent = nullptr);

    // The form as the controls hold it now.
    CategoryForm Form() const;

    // Opens the dialog modally; on OK `form` receives the accepted values.
    static bool Execute(AppContext& ctx, CategoryForm& form, QWidget* parent);

    QLineEdit* edtCatName = nullptr;
    QPlainTextEdit* memDesc = nullptr;
    QLineEdit* edtFolder = nullptr;
    QLineEdit* edtEntryIndicator = nullptr;
    QLineEdit* edtMaxComp = nullptr;
    QComboBox* cmbHotkey = nullptr;
    QCheckBox* chkCompRequired = nullptr;
    QCheckBox* chkSubjectLinked = nullptr;
    QCheckBox* chkMustBeScored = nullptr;
    QCheckBox* chkIncWebExp = nullptr;
    QCheckBox* chkAnonymous = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

public Q_SLOTS:
    void accept() override;

private:
    void LimitDescription();

    AppContext& ctx_;
    CategoryForm opened_;
    QString lastDesc_;
};

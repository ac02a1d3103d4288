#pragma once

#include "admin/SubjectForm.h"

#include <QDialog>

class AppContext;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Add/Edit Subject": the competition month and its subject. OK runs the checks and stays open while
// they fail; the caller writes the accepted values.
class TfrmSubjects : public QDialog {
    Q_OBJECT
public:
    TfrmSubjects(AppContext& ctx, const SubjectForm& form, QWidget* parent = nullptr);

    SubjectForm Form() const;

    // Opens the dialog modally; on OK `form` receives the accepted values.
    static bool Execute(AppContext& ctx, SubjectForm& form, QWidget* parent);

    QComboBox* cmbMonth = nullptr;
    QComboBox* cmbYear = nullptr;
    QLineEdit* edtSubject = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

public Q_SLOTS:
    void accept() override;

private:
    AppContext& ctx_;
    SubjectForm opened_;
};

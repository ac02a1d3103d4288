#pragma once

#include "intake/EntryEdit.h"

#include <QDialog>

class AppContext;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Entry Detail" (caption "View/Edit Entry"): every field of one entry, the editable ones within their
// limits. OK runs the questions and checks of CheckEntryEdit and closes only when the values may be saved.
class TfrmEntry : public QDialog {
    Q_OBJECT
public:
    TfrmEntry(AppContext& ctx, const EntryDetail& detail, QWidget* parent = nullptr);

    EntryEditValues Values() const;

    QLineEdit* edtTitle = nullptr;
    QLineEdit* edtJudge = nullptr;
    QLineEdit* edtScore = nullptr;
    QLineEdit* edtVotes = nullptr;
    QComboBox* cmbPos = nullptr;
    QComboBox* cmbAward = nullptr;
    QLineEdit* edtComment = nullptr;
    QCheckBox* chkFlagged = nullptr;
    QPushButton* btnOpenLocation = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

public Q_SLOTS:
    void accept() override;

private:
    AppContext& ctx_;
    EntryDetail detail_;
};

// Runs the window for EditEntry.
EntryDialogRunner EntryDialog(AppContext& ctx, QWidget* parent);

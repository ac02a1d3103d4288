/*
 * Asks for a competition month, year and subject, with the month and year locked when an existing
 * subject is edited. The dialog keeps the SubjectForm it was opened with, and Form() lays the
 * controls' values over that copy. OK closes the dialog only once ValidateSubjectForm refuses no
 * field, and Execute copies the result back on OK.
 */
#include "ui/dialogs/TfrmSubjects.h"

#include "core/AppContext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSubjects::TfrmSubjects(AppContext& ctx, const SubjectForm& form, QWidget* parent)
    : QDialog(parent), ctx_(ctx), opened_(form) {
    setObjectName(QStringLiteral("frmSubjects"));
    setWindowTitle(form.title);

    cmbMonth = new QComboBox;
    cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    const QLocale locale;
    for (int m = 1; m <= 12; ++m)
        cmbMonth->addItem(locale.monthName(m, QLocale::LongFormat), m);
    // Month m sits at index m - 1 with m as its data. The year box selects the position of
    // form.year in form.years, or nothing if it is absent.
    cmbMonth->setCurrentIndex(form.month - 1);
    cmbYear = new QComboBox;
    cmbYear->setObjectName(QStringLiteral("cmbYear"));
    for (int y : form.years)
        cmbYear->addItem(QString::number(y), y);
    cmbYear->setCurrentIndex(int(form.years.indexOf(form.year)));
    // When editing, the date is fixed and only the subject can change.
    cmbMonth->setEnabled(!form.editing);
    cmbYear->setEnabled(!form.editing);
    auto* date = new QHBoxLayout;
    date->addWidget(cmbMonth);
    date->addWidget(cmbYear);
    date->addStretch();

    edtSubject = new QLineEdit(form.subject);
    edtSubject->setObjectName(QStringLiteral("edtSubject"));
    edtSubject->setMaxLength(kSubjectMaxLength);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Competition Date:"), date);
    fields->addRow(QStringLiteral("Subject:"), edtSubject);

    btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSubjects::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSubjects::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(480, sizeHint().height());
    // The month is usually right already: typing goes straight into the subject, Enter is OK.
    edtSubject->setFocus();
}

SubjectForm TfrmSubjects::Form() const {
    // Copying the opened form keeps the fields the dialog does not show. Month and year are read
    // from item data.
    SubjectForm form = opened_;
    form.month = cmbMonth->currentData().toInt();
    form.year = cmbYear->currentData().toInt();
    form.subject = edtSubject->text();
    return form;
}

void TfrmSubjects::accept() {
    // A refused field gets the focus and the dialog stays open; only None closes it.
    switch (ValidateSubjectForm(ctx_, Form())) {
    case SubjectField::None:
        QDialog::accept();
        return;
    case SubjectField::Month:
        cmbMonth->setFocus();
        return;
    case SubjectField::Subject:
        edtSubject->setFocus();
        return;
    }
}

// The caller's form changes only when the dialog is accepted.
bool TfrmSubjects::Execute(AppContext& ctx, SubjectForm& form, QWidget* parent) {
    TfrmSubjects dlg(ctx, form, parent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    form = dlg.Form();
    return true;
}

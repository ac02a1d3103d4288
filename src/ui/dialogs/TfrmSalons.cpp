/*
 * Edits a salon's name and closing date and, for an existing salon, its member results. The dialog
 * keeps the SalonForm it was opened with, and Form() lays the current control values over that
 * copy. OK closes the dialog only when ValidateSalonForm refuses no field. Adding or deleting a
 * member result is saved at once through AddSalonMemberClick or DeleteSalonMemberClick;
 * FillResults then reloads both lists and the dialog can only be closed. Execute runs the dialog
 * modally and hands back the form on OK.
 */
#include "ui/dialogs/TfrmSalons.h"

#include "core/AppContext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Item data role that holds the record id behind each list entry: the salon-member id for a result
// row, the member id for an available entry.
constexpr int kIdRole = Qt::UserRole + 1;

// The button is made without a parent; the layout it is added to gives it one once the layout is
// set on the dialog.
QPushButton* Button(const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}
} // namespace

TfrmSalons::TfrmSalons(AppContext& ctx, const SalonForm& form, QWidget* parent)
    : QDialog(parent), ctx_(ctx), opened_(form) {
    setObjectName(QStringLiteral("frmSalons"));
    setWindowTitle(form.title);

    edtName = new QLineEdit(form.name);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setMaxLength(kSalonNameMaxLength);

    cmbDay = new QComboBox;
    cmbDay->setObjectName(QStringLiteral("cmbDay"));
    for (int d = 1; d <= 31; ++d)
        cmbDay->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')), d);
    // Day d is stored at index d - 1 with d as its data, so day 7 selects "07". A day of 0 gives
    // index -1, which selects nothing.
    cmbDay->setCurrentIndex(form.day - 1);
    cmbMonth = new QComboBox;
    cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    const QLocale locale;
    for (int m = 1; m <= 12; ++m)
        cmbMonth->addItem(locale.monthName(m, QLocale::LongFormat), m);
    cmbMonth->setCurrentIndex(form.month - 1);
    cmbYear = new QComboBox;
    cmbYear->setObjectName(QStringLiteral("cmbYear"));
    for (int y : form.years)
        cmbYear->addItem(QString::number(y), y);
    // indexOf gives -1 when form.year is not in form.years. That leaves the year box empty, and
    // Form() then reads year 0.
    cmbYear->setCurrentIndex(int(form.years.indexOf(form.year)));
    auto* date = new QHBoxLayout;
    date->addWidget(cmbDay);
    date->addWidget(cmbMonth);
    date->addWidget(cmbYear);
    date->addStretch();

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Salon Name:"), edtName);
    fields->addRow(QStringLiteral("Salon Closing Date:"), date);

    lstResults = new QTreeWidget;
    lstResults->setObjectName(QStringLiteral("lstResults"));
    lstResults->setHeaderLabels(
        {QStringLiteral("Member"), QStringLiteral("Accepts"), QStringLiteral("Merits")});
    lstResults->setRootIsDecorated(false);
    lstResults->header()->setStretchLastSection(false);
    // The member name takes the spare width, while the two count columns stay at 60 pixels.
    lstResults->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstResults->setColumnWidth(1, 60);
    lstResults->setColumnWidth(2, 60);
    lstAvailable = new QListWidget;
    lstAvailable->setObjectName(QStringLiteral("lstAvailable"));
    btnAddMember = Button(QStringLiteral("btnAddMember"), QStringLiteral("Add Member"));
    btnDeleteMember = Button(QStringLiteral("btnDeleteMember"), QStringLiteral("Delete Member"));
    auto* members = new QGridLayout;
    members->addWidget(new QLabel(QStringLiteral("Member Results:")), 0, 0);
    members->addWidget(new QLabel(QStringLiteral("Available Members:")), 0, 1);
    members->addWidget(lstResults, 1, 0);
    members->addWidget(lstAvailable, 1, 1);
    auto* memberButtons = new QHBoxLayout;
    memberButtons->addWidget(btnDeleteMember);
    memberButtons->addStretch();
    memberButtons->addWidget(btnAddMember);
    members->addLayout(memberButtons, 2, 0, 1, 2);
    members->setColumnStretch(0, 3);
    members->setColumnStretch(1, 2);

    btnOK = Button(QStringLiteral("btnOK"), QStringLiteral("OK"));
    btnOK->setDefault(true);
    btnCancel = Button(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSalons::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSalons::reject);
    connect(btnAddMember, &QPushButton::clicked, this, &TfrmSalons::btnAddMemberClick);
    connect(btnDeleteMember, &QPushButton::clicked, this, &TfrmSalons::btnDeleteMemberClick);
    // A double-click on an available member adds it as the button does. The slot reads the current
    // item, not the clicked one passed by the signal.
    connect(lstAvailable, &QListWidget::itemDoubleClicked, this, &TfrmSalons::btnAddMemberClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(members, 1);
    layout->addLayout(buttons);
    resize(620, 440);
    FillResults();
    edtName->setFocus();
}

void TfrmSalons::FillResults() {
    lstResults->clear();
    lstAvailable->clear();
    // A new salon has no results yet: they are added through View/Edit.
    if (opened_.editing) {
        for (const SalonResultRow& r : SalonResultRows(ctx_, opened_.salonId)) {
            auto* item = new QTreeWidgetItem(
                lstResults, {r.member, QString::number(r.acceptances), QString::number(r.merits)});
            // This id is what DeleteSalonMemberClick is given; an available entry carries the
            // member id that AddSalonMemberClick needs.
            item->setData(0, kIdRole, r.salonMemId);
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        }
        for (const SalonMemberChoice& c : AvailableSalonMembers(ctx_, opened_.salonId)) {
            auto* item = new QListWidgetItem(c.text, lstAvailable);
            item->setData(kIdRole, c.memberId);
        }
    }
    // The first entry of each list is made current, so Add and Delete have a target without a
    // click.
    if (lstResults->topLevelItemCount() > 0)
        lstResults->setCurrentItem(lstResults->topLevelItem(0));
    if (lstAvailable->count() > 0)
        lstAvailable->setCurrentRow(0);
    lstResults->setEnabled(opened_.editing);
    lstAvailable->setEnabled(opened_.editing);
    // Each button is enabled only when editing and when its source list has an entry.
    btnAddMember->setEnabled(opened_.editing && lstAvailable->count() > 0);
    btnDeleteMember->setEnabled(opened_.editing && lstResults->topLevelItemCount() > 0);
}

void TfrmSalons::ResultsChanged() {
    FillResults();
    // What was saved cannot be taken back by Cancel any more.
    btnOK->hide();
    // Close becomes the default button, so Enter now closes through reject. Execute then returns
    // false, and name or date edits are not handed back.
    btnCancel->setText(QStringLiteral("Close"));
    btnCancel->setToolTip(QStringLiteral("Close"));
    btnCancel->setDefault(true);
}

void TfrmSalons::btnAddMemberClick() {
    const QListWidgetItem* item = lstAvailable->currentItem();
    if (!opened_.editing || !item)
        return;
    // The lists are rebuilt only when the add reports success; otherwise they stay as they were.
    if (AddSalonMemberClick(ctx_, opened_.salonId, item->data(kIdRole).toLongLong()))
        ResultsChanged();
}

void TfrmSalons::btnDeleteMemberClick() {
    const QTreeWidgetItem* item = lstResults->currentItem();
    if (!opened_.editing || !item)
        return;
    // As with adding, nothing is refreshed unless the delete reports success.
    if (DeleteSalonMemberClick(ctx_, item->data(0, kIdRole).toLongLong()))
        ResultsChanged();
}

SalonForm TfrmSalons::Form() const {
    // Starting from the opened form keeps the fields the dialog does not show, such as the salon
    // id and the editing flag. Day, month and year come from item data, not from the displayed
    // text.
    SalonForm form = opened_;
    form.name = edtName->text();
    form.day = cmbDay->currentData().toInt();
    form.month = cmbMonth->currentData().toInt();
    form.year = cmbYear->currentData().toInt();
    return form;
}

void TfrmSalons::accept() {
    // ValidateSalonForm names the field it refuses. The focus moves to that control and the dialog
    // stays open; only None closes it.
    switch (ValidateSalonForm(ctx_, Form())) {
    case SalonField::None:
        QDialog::accept();
        return;
    case SalonField::Day:
        cmbDay->setFocus();
        return;
    case SalonField::Name:
        edtName->setFocus();
        return;
    }
}

// form is overwritten only on OK; Cancel or Close leaves the caller's values untouched.
bool TfrmSalons::Execute(AppContext& ctx, SalonForm& form, QWidget* parent) {
    TfrmSalons dlg(ctx, form, parent);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    form = dlg.Form();
    return true;
}

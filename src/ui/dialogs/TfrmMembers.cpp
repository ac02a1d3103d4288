/*
 * Builds the add/edit member dialog from a MemberDialogSession: personal fields on the left, the
 * membership fee group on the right, and, when editing, a lower panel with last entry, salon
 * acceptances, cameras and salon results. Show puts MemberValues into the controls and Values
 * reads them back. RunMemberDialog returns those values only after accept has passed
 * CheckMemberDialog. Unless the session's entry-name format is 2, the entry name is recomputed
 * whenever the last or first name changes. The button handlers at the end either pass
 * RunMemberDialog as the dialog runner to AddMember or EditMember, or call DeleteMember directly.
 */
#include "ui/dialogs/TfrmMembers.h"
#include "db/FieldNames.h"

#include "admin/MemberDelete.h"
#include "admin/MemberDialogLists.h"
#include "admin/MemberEntryNames.h"
#include "admin/MemberRecords.h"
#include "core/AppContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The order matters. Show looks up the first character of the stored rating in "12345M", so index
// k must be the rating starting with that character; Values stores the first character of the
// chosen item.
const QStringList kRatings{"1 Star", "2 Star", "3 Star", "4 Star", "5 Star", "Master"};

QLineEdit* Edit(const char* name, int maxLength, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

// The validator accepts from zero up to `digits` digits, so an empty field is also allowed.
void DigitsOnly(QLineEdit* e, int digits) {
    e->setMaxLength(digits);
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), e));
}

QDateEdit* PaidDate(const char* name, QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    d->setCalendarPopup(true);
    // EarliestPaidDate is the lowest date these pickers accept; Show also uses it in place of an
    // invalid date.
    d->setMinimumDate(EarliestPaidDate());
    return d;
}

QTreeWidget* List(const char* name, const QStringList& headings, QWidget* parent) {
    auto* t = new QTreeWidget(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setRootIsDecorated(false);
    t->setHeaderLabels(headings);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}
} // namespace

TfrmMembers::TfrmMembers(AppContext& ctx, const MemberDialogSession& session, QWidget* parent)
    : QDialog(parent), ctx_(ctx), session_(session) {
    setObjectName(QStringLiteral("frmMembers"));
    setWindowTitle(session.editing ? QStringLiteral("View/Edit Member") : QStringLiteral("Add Member"));

    lblMemberNo = new QLabel(this);
    lblMemberNo->setObjectName(QStringLiteral("lblMemberNo"));
    edtLastName = Edit("edtLastName", 40, this);
    edtFirstName = Edit("edtFirstName", 40, this);
    edtEntryName = Edit("edtEntryName", 70, this);
    edtEMail = Edit("edtEMail", 100, this);
    edtPhoneCell = Edit("edtPhoneCell", 10, this);
    // Edit has already set the length; DigitsOnly sets it again together with the digits-only
    // validator.
    DigitsOnly(edtPhoneCell, 10);
    edtPhoneAlt = Edit("edtPhoneAlt", 10, this);
    DigitsOnly(edtPhoneAlt, 10);
    cmbRating = new QComboBox(this);
    cmbRating->setObjectName(QStringLiteral("cmbRating"));
    cmbRating->addItems(kRatings);

    chkMembershipPD = new QCheckBox(QStringLiteral("Membership Fee Paid:"), this);
    chkMembershipPD->setObjectName(QStringLiteral("chkMembershipPD"));
    // Right-to-left places the box after its caption, which lines it up with the form's labels.
    chkMembershipPD->setLayoutDirection(Qt::RightToLeft);
    lblMemShipFeeAmount = new QLabel(QStringLiteral("Membership Fee:"), this);
    valMemShipFeeAmount = new QDoubleSpinBox(this);
    valMemShipFeeAmount->setObjectName(QStringLiteral("valMemShipFeeAmount"));
    valMemShipFeeAmount->setRange(0, 999999.99);
    valMemShipFeeAmount->setDecimals(2);
    btnLoadDefaultFee = new QPushButton(QStringLiteral("Load Default Fee"), this);
    btnLoadDefaultFee->setObjectName(QStringLiteral("btnLoadDefaultFee"));
    lblMemShipDatePaid = new QLabel(QStringLiteral("Date Paid:"), this);
    dtMemShipDatePaid = PaidDate("dtMemShipDatePaid", this);
    lblMemShipDateExp = new QLabel(QStringLiteral("Membership Paid Until:"), this);
    dtMemShipDateExp = PaidDate("dtMemShipDateExp", this);
    chkApplyToAll = new QCheckBox(QStringLiteral("Apply to Filtered Members"), this);
    chkApplyToAll->setObjectName(QStringLiteral("chkApplyToAll"));
    chkCommittee = new QCheckBox(QStringLiteral("Committee Member:"), this);
    chkCommittee->setObjectName(QStringLiteral("chkCommittee"));
    chkCommittee->setLayoutDirection(Qt::RightToLeft);
    edtUsername = Edit("edtUsername", 40, this);
    edtWebID = Edit("edtWebID", 4, this);
    DigitsOnly(edtWebID, 4);

    cmbBirthDayDay = new QComboBox(this);
    cmbBirthDayDay->setObjectName(QStringLiteral("cmbBirthDayDay"));
    // The empty first item makes each index equal the day number: index 0 means no day, and index
    // 5 is "05".
    cmbBirthDayDay->addItem(QString());
    for (int d = 1; d <= 31; ++d)
        cmbBirthDayDay->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    cmbBirthDayMonth = new QComboBox(this);
    cmbBirthDayMonth->setObjectName(QStringLiteral("cmbBirthDayMonth"));
    // Likewise, index 0 means no month and index m is month m, named by the current locale.
    cmbBirthDayMonth->addItem(QString());
    for (int m = 1; m <= 12; ++m)
        cmbBirthDayMonth->addItem(QLocale().monthName(m));

    // Left: the member's details.
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Member No:"), lblMemberNo);
    form->addRow(QStringLiteral("Last Name:"), edtLastName);
    form->addRow(QStringLiteral("First Name:"), edtFirstName);
    form->addRow(QStringLiteral("Entry Name:"), edtEntryName);
    form->addRow(QStringLiteral("Email Address:"), edtEMail);
    form->addRow(QStringLiteral("Mobile:"), edtPhoneCell);
    form->addRow(QStringLiteral("Phone Alt:"), edtPhoneAlt);
    form->addRow(QStringLiteral("Rating:"), cmbRating);
    form->addRow(QStringLiteral("Username:"), edtUsername);
    form->addRow(QStringLiteral("Website ID:"), edtWebID);
    auto* birthday = new QHBoxLayout;
    birthday->addWidget(cmbBirthDayDay);
    birthday->addWidget(cmbBirthDayMonth, 1);
    form->addRow(QStringLiteral("Date Of Birth:"), birthday);
    form->addRow(QString(), chkCommittee);
    // When adding, the member number's caption is hidden here; the number label itself is hidden
    // further down.
    if (!session.editing)
        form->labelForField(lblMemberNo)->hide();

    // Right: the membership fee.
    auto* feeBox = new QGroupBox(QStringLiteral("Membership"), this);
    auto* fee = new QGridLayout(feeBox);
    fee->addWidget(chkMembershipPD, 0, 0, 1, 2, Qt::AlignLeft);
    fee->addWidget(lblMemShipFeeAmount, 1, 0);
    fee->addWidget(valMemShipFeeAmount, 1, 1);
    fee->addWidget(btnLoadDefaultFee, 2, 1);
    fee->addWidget(lblMemShipDatePaid, 3, 0);
    fee->addWidget(dtMemShipDatePaid, 3, 1);
    fee->addWidget(lblMemShipDateExp, 4, 0);
    fee->addWidget(dtMemShipDateExp, 4, 1);
    fee->addWidget(chkApplyToAll, 5, 1);
    // The stretch on row 6 keeps the fee rows packed at the top of the group.
    fee->setRowStretch(6, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(form, 3);
    top->addWidget(feeBox, 2);

    // Lower part: last entry, salon acceptances, cameras and salon results.
    pnlDetail = new QWidget(this);
    pnlDetail->setObjectName(QStringLiteral("pnlDetail"));
    edtSalonAcc = new QLineEdit(pnlDetail);
    edtSalonAcc->setObjectName(QStringLiteral("edtSalonAcc"));
    edtSalonAcc->setReadOnly(true);
    edtSalonAcc->setMaximumWidth(80);
    cmbLastEntryMonth = new QComboBox(pnlDetail);
    cmbLastEntryMonth->setObjectName(QStringLiteral("cmbLastEntryMonth"));
    // The empty first item means setCurrentIndex(month) selects that month directly.
    cmbLastEntryMonth->addItem(QString());
    for (int m = 1; m <= 12; ++m)
        cmbLastEntryMonth->addItem(QLocale().monthName(m));
    // The last-entry combos are display-only; the year combo gets at most the one year added
    // below.
    cmbLastEntryMonth->setEnabled(false);
    cmbLastEntryYear = new QComboBox(pnlDetail);
    cmbLastEntryYear->setObjectName(QStringLiteral("cmbLastEntryYear"));
    cmbLastEntryYear->setEnabled(false);
    lstCameras = List("lstCameras", {"Camera Make", "Camera Model", "Use Count"}, pnlDetail);
    lstSalons = List("lstSalons", {"Date", "Salon Name", "Acc", "Mer"}, pnlDetail);
    lstSalons->header()->setSectionsClickable(true);
    for (QTreeWidget* t : {lstCameras, lstSalons}) {
        t->header()->setStretchLastSection(false);
        t->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    }
    lstCameras->setColumnWidth(2, 70);
    // The signal is emitted only when editing, and carries the member id with the row's make and
    // model.
    connect(lstCameras, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item && session_.editing)
            Q_EMIT CameraDoubleClicked(session_.memberId, item->text(0), item->text(1));
    });
    lstSalons->setColumnWidth(2, 45);
    lstSalons->setColumnWidth(3, 45);
    // Heading clicks go to SalonHeaderClicked, which sorts by date or salon name.
    connect(lstSalons->header(), &QHeaderView::sectionClicked, this, &TfrmMembers::SalonHeaderClicked);

    auto* detail = new QGridLayout(pnlDetail);
    detail->setContentsMargins(0, 0, 0, 0);
    auto* lastEntry = new QHBoxLayout;
    lastEntry->addWidget(new QLabel(QStringLiteral("Last Entry:"), pnlDetail));
    lastEntry->addWidget(cmbLastEntryMonth);
    lastEntry->addWidget(cmbLastEntryYear);
    lastEntry->addSpacing(20);
    lastEntry->addWidget(new QLabel(QStringLiteral("Salon Acceptances:"), pnlDetail));
    lastEntry->addWidget(edtSalonAcc);
    lastEntry->addStretch(1);
    detail->addLayout(lastEntry, 0, 0, 1, 2);
    detail->addWidget(new QLabel(QStringLiteral("Cameras:"), pnlDetail), 1, 0);
    detail->addWidget(new QLabel(QStringLiteral("Salons:"), pnlDetail), 1, 1);
    detail->addWidget(lstCameras, 2, 0);
    detail->addWidget(lstSalons, 2, 1);
    // The whole lower panel is hidden when adding a member.
    pnlDetail->setVisible(session.editing);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pnlDetail, 1);
    layout->addLayout(buttons);

    // Only free text lets the user type the entry name; otherwise it follows the names.
    edtEntryName->setReadOnly(session.entryNameFormat != 2);
    connect(edtLastName, &QLineEdit::textChanged, this, &TfrmMembers::NameChanged);
    connect(edtFirstName, &QLineEdit::textChanged, this, &TfrmMembers::NameChanged);
    connect(chkMembershipPD, &QCheckBox::toggled, this, &TfrmMembers::MembershipPaidChanged);
    connect(btnLoadDefaultFee, &QPushButton::clicked, this,
            [this] { valMemShipFeeAmount->setValue(ctx_.settings.DefaultMemberFee); });
    connect(btnOK, &QPushButton::clicked, this, &TfrmMembers::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmMembers::reject);

    // Show runs after the name signals are connected, so setting the names calls NameChanged. The
    // entry name is set after both names, so the stored entry name is what ends up shown.
    Show(session.values);
    if (session.editing) {
        lblMemberNo->setText(QString::number(session.memberId));
        edtSalonAcc->setText(QString::number(session.salonAcc));
        if (session.lastEntry.isValid()) {
            // Because item 0 is empty, the month number is the index. Only that one year is added,
            // so it becomes the current year item.
            cmbLastEntryMonth->setCurrentIndex(session.lastEntry.month());
            cmbLastEntryYear->addItem(QString::number(session.lastEntry.year()));
        }
        FillCameras();
        FillSalons();
    } else {
        lblMemberNo->hide();
    }
    // The editing layout is larger because it includes the lower panel.
    resize(session.editing ? 760 : 700, session.editing ? 640 : 380);
}

void TfrmMembers::Show(const MemberValues& v) {
    edtLastName->setText(v.lastName);
    edtFirstName->setText(v.firstName);
    edtEntryName->setText(EntryNameShown(v.entryName, ctx_.settings.AllowedEntryNameCase));
    edtEMail->setText(v.email);
    edtPhoneCell->setText(v.phoneCell);
    edtPhoneAlt->setText(v.phoneAlt);
    // QString::indexOf returns 0 for an empty string, so without the isEmpty check an empty rating
    // would select "1 Star". A character not in the string gives -1. For example, "3 Star" gives
    // '3', which is index 2.
    const int rating = QStringLiteral("12345M").indexOf(v.rating.left(1));
    cmbRating->setCurrentIndex(v.rating.isEmpty() ? -1 : rating);
    chkMembershipPD->setChecked(v.membershipPaid);
    valMemShipFeeAmount->setValue(v.fee.ToDouble());
    // Invalid dates are shown as EarliestPaidDate.
    dtMemShipDatePaid->setDate(v.datePaid.isValid() ? v.datePaid : EarliestPaidDate());
    dtMemShipDateExp->setDate(v.dateExp.isValid() ? v.dateExp : EarliestPaidDate());
    chkCommittee->setChecked(v.committee);
    edtUsername->setText(v.username);
    edtWebID->setText(v.siteId);
    cmbBirthDayDay->setCurrentIndex(v.birthDay);
    cmbBirthDayMonth->setCurrentIndex(v.birthMonth);
    chkApplyToAll->setChecked(v.applyToAll);
    // setChecked emits toggled only when the state changes, so the fee controls are enabled or
    // disabled explicitly here.
    MembershipPaidChanged();
}

MemberValues TfrmMembers::Values() const {
    MemberValues v;
    v.lastName = edtLastName->text();
    v.firstName = edtFirstName->text();
    v.entryName = edtEntryName->text();
    v.email = edtEMail->text();
    v.phoneCell = edtPhoneCell->text();
    v.phoneAlt = edtPhoneAlt->text();
    const int rating = cmbRating->currentIndex();
    // Only the first character is stored; for example, "Master" gives "M". With no current item,
    // the rating is empty.
    v.rating = rating >= 0 ? cmbRating->itemText(rating).left(1) : QString();
    v.membershipPaid = chkMembershipPD->isChecked();
    // The fee goes through a double because the spin box holds one.
    v.fee = Money::FromDouble(valMemShipFeeAmount->value());
    v.datePaid = dtMemShipDatePaid->date();
    v.dateExp = dtMemShipDateExp->date();
    v.committee = chkCommittee->isChecked();
    v.username = edtUsername->text();
    v.siteId = edtWebID->text();
    // qMax turns -1 (no current item) into 0, the same value as the empty first item.
    v.birthDay = qMax(0, cmbBirthDayDay->currentIndex());
    v.birthMonth = qMax(0, cmbBirthDayMonth->currentIndex());
    v.applyToAll = chkApplyToAll->isChecked();
    return v;
}

// Maps the field that a failed check reports to its widget. None, and any field without a case
// here, gives nullptr, so focus does not move.
QWidget* TfrmMembers::FieldWidget(MemberField field) const {
    switch (field) {
    case MemberField::LastName:
        return edtLastName;
    case MemberField::FirstName:
        return edtFirstName;
    case MemberField::EntryName:
        return edtEntryName;
    case MemberField::EMail:
        return edtEMail;
    case MemberField::PhoneCell:
        return edtPhoneCell;
    case MemberField::PhoneAlt:
        return edtPhoneAlt;
    case MemberField::Rating:
        return cmbRating;
    case MemberField::WebID:
        return edtWebID;
    case MemberField::BirthDay:
        return cmbBirthDayDay;
    case MemberField::None:
        break;
    }
    return nullptr;
}

void TfrmMembers::NameChanged() {
    // Format 2 is free text, so what the user typed is left alone.
    if (session_.entryNameFormat == 2)
        return;
    // The current entry name is passed along with both names.
    const QString name = EntryNameFormat(session_.entryNameFormat, edtLastName->text(), edtFirstName->text(),
                                         edtEntryName->text());
    // The result goes through EntryNameShown with the same case setting that Show uses.
    edtEntryName->setText(EntryNameShown(name, ctx_.settings.AllowedEntryNameCase));
}

void TfrmMembers::MembershipPaidChanged() {
    const bool paid = chkMembershipPD->isChecked();
    // Every fee control follows the paid box. chkApplyToAll is not in this list, so it stays
    // enabled either way.
    for (QWidget* w : std::initializer_list<QWidget*>{lblMemShipFeeAmount, valMemShipFeeAmount,
                                                      btnLoadDefaultFee, lblMemShipDatePaid,
                                                      dtMemShipDatePaid, lblMemShipDateExp, dtMemShipDateExp})
        w->setEnabled(paid);
}

qint64 TfrmMembers::MemberId() const {
    return session_.memberId;
}

void TfrmMembers::FillCameras() {
    lstCameras->clear();
    // Rows come from MemberCameraRows for this session's member id. The use count is right-aligned
    // as a number.
    for (const MemberCameraRow& row : MemberCameraRows(ctx_, session_.memberId)) {
        auto* item = new QTreeWidgetItem(lstCameras, {row.make, row.model, QString::number(row.useCount)});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    lstCameras->resizeColumnToContents(0);
}

void TfrmMembers::FillSalons() {
    lstSalons->clear();
    for (const MemberSalonRow& row : MemberSalonRows(ctx_)) {
        auto* item = new QTreeWidgetItem(lstSalons,
                                         {QLocale().toString(row.date, QStringLiteral("dd MMM yyyy")),
                                          row.salonName, QString::number(row.acc), QString::number(row.mer)});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The sorted heading is bold and carries the direction arrow.
    const QString field = MemberSalonSortField(ctx_);
    // The sort field maps to column 0 for date and 1 for salon name; any other field gives -1,
    // which leaves no heading bold and no indicator shown.
    const int sorted = field.compare(FieldName::SalDate, Qt::CaseInsensitive) == 0   ? 0
                       : field.compare(FieldName::SalName, Qt::CaseInsensitive) == 0 ? 1
                                                                                     : -1;
    QTreeWidgetItem* heading = lstSalons->headerItem();
    for (int c = 0; c < 4; ++c) {
        QFont f = lstSalons->font();
        f.setBold(c == sorted);
        heading->setFont(c, f);
    }
    lstSalons->header()->setSortIndicatorShown(sorted >= 0);
    // The indicator's direction comes from the stored descending flag, not from the header's own
    // click state.
    if (sorted >= 0)
        lstSalons->header()->setSortIndicator(sorted, MemberSalonSortDescending(ctx_) ? Qt::DescendingOrder
                                                                                      : Qt::AscendingOrder);
    lstSalons->resizeColumnToContents(0);
}

// Only columns 0 (date) and 1 (salon name) sort. A click passes the matching field to
// SortMemberSalons, and FillSalons then redraws the rows and headings from the stored sort state.
void TfrmMembers::SalonHeaderClicked(int column) {
    if (column != 0 && column != 1) {
        FillSalons(); // other headings do not sort; put the indicator back
        return;
    }
    SortMemberSalons(ctx_, column == 0 ? FieldName::SalDate : FieldName::SalName);
    FillSalons();
}

void TfrmMembers::accept() {
    // If the check fails, focus moves to the reported field and the dialog stays open.
    const MemberCheckResult check = CheckMemberDialog(ctx_, session_, Values());
    if (!check.accepted) {
        if (QWidget* w = FieldWidget(check.focus))
            w->setFocus();
        return;
    }
    QDialog::accept();
}

std::optional<MemberValues> RunMemberDialog(AppContext& ctx, const MemberDialogSession& session,
                                            QWidget* parent) {
    TfrmMembers dialog(ctx, session, parent);
    // Cancel, Escape or closing the window gives nullopt; otherwise the caller receives the values
    // as accept checked them.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Values();
}

bool btnAddMemClick(AppContext& ctx, QWidget* parent, const MemberListHooks& hooks) {
    // The lambda is the dialog runner. AddMember decides the session and what is done with the
    // returned values, and its result is passed straight back.
    return AddMember(
        ctx, [&](const MemberDialogSession& s) { return RunMemberDialog(ctx, s, parent); }, hooks);
}

bool btnEditMemClick(AppContext& ctx, QWidget* parent, const MemberListHooks& hooks) {
    return EditMember(
        ctx, [&](const MemberDialogSession& s) { return RunMemberDialog(ctx, s, parent); }, hooks);
}

bool btnDelMemClick(AppContext& ctx, const MemberListHooks& hooks) {
    // No dialog is opened here; deletion is left entirely to DeleteMember with the list hooks.
    return DeleteMember(ctx, hooks);
}

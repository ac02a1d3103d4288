#pragma once

#include "admin/MemberChecks.h"
#include "admin/MemberListHooks.h"
#include "admin/MemberValues.h"

#include <QDialog>

#include <optional>

class AppContext;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

// "Member Detail": adds or edits one member. OK runs the member checks and closes only when they pass;
// the caller writes the values (AddMember / EditMember).
class TfrmMembers : public QDialog {
    Q_OBJECT
public:
    TfrmMembers(AppContext& ctx, const MemberDialogSession& session, QWidget* parent = nullptr);

    qint64 MemberId() const;

    // The values as the controls hold them now.
    MemberValues Values() const;
    // The control a check's refusal puts the focus on.
    QWidget* FieldWidget(MemberField field) const;

    QLabel* lblMemberNo = nullptr;
    QLineEdit* edtLastName = nullptr;
    QLineEdit* edtFirstName = nullptr;
    QLineEdit* edtEntryName = nullptr;
    QLineEdit* edtEMail = nullptr;
    QLineEdit* edtPhoneCell = nullptr;
    QLineEdit* edtPhoneAlt = nullptr;
    QComboBox* cmbRating = nullptr;
    QCheckBox* chkMembershipPD = nullptr;
    QLabel* lblMemShipFeeAmount = nullptr;
    QDoubleSpinBox* valMemShipFeeAmount = nullptr;
    QPushButton* btnLoadDefaultFee = nullptr;
    QLabel* lblMemShipDatePaid = nullptr;
    QDateEdit* dtMemShipDatePaid = nullptr;
    QLabel* lblMemShipDateExp = nullptr;
    QDateEdit* dtMemShipDateExp = nullptr;
    QCheckBox* chkApplyToAll = nullptr;
    QCheckBox* chkCommittee = nullptr;
    QLineEdit* edtUsername = nullptr;
    QLineEdit* edtWebID = nullptr;
    QComboBox* cmbBirthDayDay = nullptr;
    QComboBox* cmbBirthDayMonth = nullptr;
    QWidget* pnlDetail = nullptr; // last entry, cameras, salon acceptances, salon list: editing only
    QLineEdit* edtSalonAcc = nullptr;
    QComboBox* cmbLastEntryMonth = nullptr;
    QComboBox* cmbLastEntryYear = nullptr;
    QTreeWidget* lstCameras = nullptr;
    QTreeWidget* lstSalons = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

public Q_SLOTS:
    void accept() override;

Q_SIGNALS:
    // A camera row was double-clicked: its make and model as listed ("UNKNOWN" for none).
    void CameraDoubleClicked(qint64 memberId, const QString& make, const QString& model);

private:
    void Show(const MemberValues& v);
    void NameChanged();
    void MembershipPaidChanged();
    void FillCameras();
    void FillSalons();
    void SalonHeaderClicked(int column);

    AppContext& ctx_;
    MemberDialogSession session_;
};

// Opens the dialog modally; the values once OK passed the checks, nothing on Cancel.
std::optional<MemberValues> RunMemberDialog(AppContext& ctx, const MemberDialogSession& session,
                                            QWidget* parent);

// The "Club Members" page's actions through this dialog ("View/Edit" is also the list's double-click).
bool btnAddMemClick(AppContext& ctx, QWidget* parent, const MemberListHooks& hooks = {});
bool btnEditMemClick(AppContext& ctx, QWidget* parent, const MemberListHooks& hooks = {});
bool btnDelMemClick(AppContext& ctx, const MemberListHooks& hooks = {});

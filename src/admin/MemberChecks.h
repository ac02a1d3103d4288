#pragma once

#include "admin/MemberValues.h"

class AppContext;

// The dialog's fields a refused check puts the focus on.
enum class MemberField {
    None,
    LastName,
    FirstName,
    EntryName,
    EMail,
    PhoneCell,
    PhoneAlt,
    Rating,
    WebID,
    BirthDay
};

struct MemberCheckResult {
    bool accepted = false;
    // The field to focus when refused with a message; None when the user answered No to a question.
    MemberField focus = MemberField::None;
};

// The member dialog's checks on OK, in their order, each refusal with its message through ctx.ui.
// Duplicate searches run over the whole member list and never count the member being edited.
MemberCheckResult CheckMemberDialog(AppContext& ctx, const MemberDialogSession& session,
                                    const MemberValues& values);

// A phone number as the member list accepts it: ten digits beginning with "0".
bool IsValidPhoneNumber(const QString& number);
// An e-mail address with an at sign and a full stop.
bool IsValidEmail(const QString& email);

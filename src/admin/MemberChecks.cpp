/*
 * Checks the member dialog's values when OK is pressed, in a fixed order. It asks for confirmation
 * first, then checks the required names, the e-mail address, the phone numbers and the rating,
 * then searches other members for duplicates, and finally checks the date of birth. Every failed
 * check shows a warning through Refuse and returns the field to focus. A No answer returns the
 * default result instead: not accepted, with no focus. Duplicate searches go through
 * AnotherMember, which clears the members' filter inside a TableWalk so that members hidden from
 * the list are searched too.
 */
#include "admin/MemberChecks.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "db/TableWalk.h"

#include <functional>

namespace {

// Shows the warning with no title and returns a refusal naming the field for the dialog to focus.
MemberCheckResult Refuse(AppContext& ctx, const QString& message, MemberField focus) {
    ctx.ui.ShowMessage(message, QString(), MsgIcon::Warning);
    return {false, focus};
}

// No is the default button, and only an explicit Yes confirms.
bool Confirm(AppContext& ctx, const QString& question) {
    return ctx.ui.Ask(question, QStringLiteral("Confirm Update"), MsgButtons::YesNo, MsgButton::No,
                      MsgIcon::Question) == MsgButton::Yes;
}

// Whether a member other than `self` matches, searched in the whole (unfiltered) member list.
bool AnotherMember(AppContext& ctx, qint64 self, const std::function<bool(const Table&, int)>& matches) {
    Table& members = ctx.db.members;
    if (!members.IsDefined())
        return false;
    TableWalk walk(members);
    // Clearing the filter means a member hidden by the list's filter still counts as a duplicate.
    members.ClearFilter();
    const int idField = members.FieldIndex(FieldName::MemberID);
    for (int r = 0; r < members.RecordCount(); ++r) {
        // Only the row whose MemberID equals self is skipped; when adding, self is 0, so no row is
        // skipped.
        if (self > 0 && members.GetValue(r, idField).AsInt() == self)
            continue;
        if (matches(members, r))
            return true;
    }
    return false;
}

// The stored value is trimmed and compared case-insensitively with text that callers have already
// trimmed, so a stored " Smith" matches "smith".
bool SameText(const Table& t, int row, const QString& field, const QString& text) {
    return t.GetValue(row, field).AsString().trimmed().compare(text, Qt::CaseInsensitive) == 0;
}
} // namespace

// "0821234567" passes; "821234567" fails on its length; "08212345ab" passes the length and
// leading-0 tests but fails in the digit loop.
bool IsValidPhoneNumber(const QString& number) {
    if (number.size() != 10 || !number.startsWith(QLatin1Char('0')))
        return false;
    for (QChar c : number) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool IsValidEmail(const QString& email) {
    // Only checks that an '@' and a '.' appear somewhere, in any order, so "a.b@c" passes.
    return email.contains(QLatin1Char('@')) && email.contains(QLatin1Char('.'));
}

MemberCheckResult CheckMemberDialog(AppContext& ctx, const MemberDialogSession& session,
                                    const MemberValues& v) {
    const QString last = v.lastName.trimmed();
    const QString first = v.firstName.trimmed();
    const QString entryName = v.entryName.trimmed();
    // Format 2 is the free-text entry name: the first name becomes optional and the entry name
    // becomes required.
    const bool freeText = session.entryNameFormat == 2;
    const QString applyQuestion =
        QStringLiteral("The selected \"Membership Paid Until\" date will be applied to all "
                       "Filtered Members. Are you sure you?");

    // When editing, the question comes before any check, so a No answer ends the checks with the
    // default result.
    if (session.editing) {
        if (!Confirm(ctx, QStringLiteral("Are you sure you want to update the member data for ") + first +
                              QLatin1Char(' ') + last + QLatin1Char('?')))
            return {};
    }
    // Adding asks the same before it touches other members.
    if (v.applyToAll && !Confirm(ctx, applyQuestion))
        return {};

    if (last.isEmpty())
        return Refuse(ctx, QStringLiteral("Please capture a Last Name."), MemberField::LastName);
    if (!freeText && first.isEmpty())
        return Refuse(ctx, QStringLiteral("Please capture a First Name."), MemberField::FirstName);
    if (freeText && entryName.isEmpty())
        return Refuse(ctx, QStringLiteral("Please capture a Entry Name."), MemberField::EntryName);
    const QString email = v.email.trimmed();
    if (!email.isEmpty() && !IsValidEmail(email))
        return Refuse(ctx, QStringLiteral("Please capture a valid Email Address."), MemberField::EMail);
    const QString cell = v.phoneCell.trimmed();
    if (!cell.isEmpty() && !IsValidPhoneNumber(cell))
        return Refuse(ctx, QStringLiteral("Please capture a valid Mobile Phone Number."),
                      MemberField::PhoneCell);
    const QString alt = v.phoneAlt.trimmed();
    if (!alt.isEmpty() && !IsValidPhoneNumber(alt))
        return Refuse(ctx, QStringLiteral("Please capture a valid Alternative Phone Number."),
                      MemberField::PhoneAlt);
    // Only the first character is checked, case-sensitively, so any rating starting with 1 to 5 or
    // "M" passes, and "m" does not.
    if (v.rating.isEmpty() || !QStringLiteral("12345M").contains(v.rating.left(1)))
        return Refuse(ctx, QStringLiteral("Please select a Rating."), MemberField::Rating);

    // When adding, self is 0, so the duplicate searches below skip no member.
    const qint64 self = session.editing ? session.memberId : 0;
    const qint64 siteId = v.SiteIdNumber();
    // The Website ID is searched only when it is positive and, when editing, differs from the
    // stored one; an unchanged ID is not searched again.
    if (siteId > 0 && (!session.editing || siteId != session.storedSiteId)) {
        const bool used = AnotherMember(ctx, self, [siteId](const Table& t, int r) {
            return t.GetValue(r, FieldName::SiteID).AsInt() == siteId;
        });
        if (used)
            return Refuse(ctx, QStringLiteral("The selected Website ID is already in use."),
                          MemberField::WebID);
    }
    // The name pair is searched only when the trimmed first or last name differs from the value
    // the dialog opened with.
    if (first != session.initialFirstName || last != session.initialLastName) {
        const bool used = AnotherMember(ctx, self, [&](const Table& t, int r) {
            return SameText(t, r, FieldName::FirstName, first) && SameText(t, r, FieldName::LastName, last);
        });
        if (used)
            return Refuse(ctx,
                          QStringLiteral("The entered First Name / Last Name combination is already in use."),
                          MemberField::LastName);
    }
    // The entry name is searched only in free-text format and only when it has changed.
    if (freeText && entryName != session.initialEntryName) {
        const bool used = AnotherMember(ctx, self, [&](const Table& t, int r) {
            return SameText(t, r, FieldName::EntryName, entryName);
        });
        if (used)
            return Refuse(ctx, QStringLiteral("The entered Entry Name is already in use."),
                          MemberField::EntryName);
    }
    // The date is checked only when a day or month is set, so an empty date of birth is accepted.
    if ((v.birthDay > 0 || v.birthMonth > 0) && !v.BirthDayDate().isValid())
        return Refuse(ctx, QStringLiteral("Please capture a valid Date Of Birth."), MemberField::BirthDay);
    return {true, MemberField::None};
}

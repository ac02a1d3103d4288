#pragma once

#include "admin/SalonForm.h"

#include <QStringList>
#include <functional>

class AppContext;

// The salons and the members' salon results. A salon's MemCnt is the number of its result rows; a
// member's SalonAcc is the sum of AccCnt + MerCnt over its rows; a row copies the salon's name and date
// and the member's display name. Every change is saved at once.

// Shows the salon dialog filled from `form`; true on OK once the checks passed (`form` then holds the
// accepted values). While a View/Edit dialog is open its "Add Member" and "Delete Member" call
// AddSalonMemberClick and DeleteSalonMemberClick.
using SalonDialog = std::function<bool(SalonForm& form)>;

// One row of the dialog's "Member Results:".
struct SalonResultRow {
    qint64 salonMemId = 0;
    qint64 memberId = 0;
    QString member;
    qint64 acceptances = 0;
    qint64 merits = 0;
};

// The salon's result rows, ordered by member name.
QList<SalonResultRow> SalonResultRows(AppContext& ctx, qint64 salonId);
// One member of "Available Members:", shown as "Last, First".
struct SalonMemberChoice {
    qint64 memberId = 0;
    QString text;
};

// "Available Members:": every member in last- and first-name order, without the placeholder member and
// those already in the salon.
QList<SalonMemberChoice> AvailableSalonMembers(AppContext& ctx, qint64 salonId);

// The page's "Add", "View/Edit" and "Delete". True when the tables changed.
bool AddSalonClick(AppContext& ctx, const SalonDialog& dialog);
bool EditSalonClick(AppContext& ctx, const SalonDialog& dialog);
bool DeleteSalonClick(AppContext& ctx);

// "Add Member" in the dialog: asks the acceptances and the awards, then AddSalonResult for the chosen
// member (nothing when the member is gone meanwhile). False when nothing was added.
bool AddSalonMemberClick(AppContext& ctx, qint64 salonId, qint64 memberId);
// "Delete Member" on one result row, after "Are you sure ...". False when nothing was deleted.
bool DeleteSalonMemberClick(AppContext& ctx, qint64 salonMemId);

// A result row added or deleted with the member's total and the salon's count kept up to date. A member
// already in the salon is refused. False (after a message and a log line on failure) when nothing changed.
bool AddSalonResult(AppContext& ctx, qint64 salonId, qint64 memberId, qint64 acceptances, qint64 merits);
bool DeleteSalonResult(AppContext& ctx, qint64 salonMemId);

// Changes a salon's name and date as the dialog's OK does: the result rows follow. `name` is trimmed and
// checked as the dialog checks it.
bool StoreSalon(AppContext& ctx, qint64 salonId, const QString& name, const QDate& date);
// Appends a salon with MemCnt 0; the new key, or 0 when refused.
qint64 AppendSalon(AppContext& ctx, const QString& name, const QDate& date);

// "Re-calculate Member Salon Entries": after the question, every member's SalonAcc becomes the sum of
// its rows. True when the totals were saved.
bool RecalculateSalonEntriesClick(AppContext& ctx);
// The same without the question.
bool RecalculateMemberSalonTotals(AppContext& ctx);

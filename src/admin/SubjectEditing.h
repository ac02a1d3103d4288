#pragma once

#include "admin/SubjectForm.h"

#include <functional>

class AppContext;

// Shows the "Add/Edit Subject" dialog filled from `form`. Returns true when the user chose OK and the
// checks passed (the dialog runs ValidateSubjectForm on OK and stays open while it fails); `form` then
// holds the accepted values. False when cancelled.
using SubjectDialog = std::function<bool(SubjectForm& form)>;

// The year picker's items: from two years before to five after `today`'s year, plus `alsoYear` when it
// lies outside (a subject of an older or later month must still show its own year).
QList<int> SubjectYears(const QDate& today, int alsoYear = 0);

// The dialog's values for adding (the entries page's month while it has no subject; otherwise the month
// after the newest subject's month, or after the current month when there is none) and for viewing or
// editing the current subject.
SubjectForm NewSubjectForm(const AppContext& ctx);
SubjectForm CurrentSubjectForm(const AppContext& ctx);

// Write an accepted form: append CompDate and the trimmed subject, or store the trimmed subject of the
// month the form names (its month never changes). Save; the subject becomes current. On a table error: a
// message and a log line, the table as it was; false.
bool AppendSubject(AppContext& ctx, const SubjectForm& form);
bool StoreSubject(AppContext& ctx, const SubjectForm& form);

// The page's buttons "Add", "View/Edit" and "Delete" of the subjects. True when the table changed.
bool AddSubjectClick(AppContext& ctx, const SubjectDialog& dialog);
bool EditSubjectClick(AppContext& ctx, const SubjectDialog& dialog);
// "Add Entries" for a month without a subject: the "Add Subject" dialog with that month fixed, then the new
// subject. False when cancelled, when the month already has one, or when it could not be saved.
bool AddSubjectForMonth(AppContext& ctx, const QDate& month, const SubjectDialog& dialog);
bool DeleteSubjectClick(AppContext& ctx);

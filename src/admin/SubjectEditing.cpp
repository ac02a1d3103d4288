/*
 * Builds the subject dialog's starting values, runs the dialog through a SubjectDialog callback,
 * and writes accepted forms into ctx.db.subjects, saving the table file after each change. Each
 * click handler follows one path: fill a SubjectForm with NewSubjectForm or CurrentSubjectForm,
 * let the dialog edit it, then hand it to AppendSubject or StoreSubject. A table error is caught,
 * any open Append or Edit is cancelled, and Failed shows and logs the operation's name with the
 * error text. Save runs only after Post succeeded, so a failed write returns false with the change
 * still in the table in memory.
 */
#include "admin/SubjectEditing.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "db/Table.h"
#include "db/TableError.h"

#include <algorithm>

namespace {
// One text feeds both the message box and the log, so they always read alike, e.g. "Add Subject -
// " followed by the table's error message.
void Failed(AppContext& ctx, const QString& operation, const QString& message) {
    const QString text = operation + QStringLiteral(" - ") + message;
    ctx.ui.ShowError(text);
    ctx.LogError(text);
}

// False (after the message and log line) when the file could not be written.
bool Save(AppContext& ctx, const QString& operation) {
    try {
        ctx.db.subjects.Save(TablePath(ctx, TableId::Subjects));
        return true;
    } catch (const TableError& e) {
        Failed(ctx, operation, e.Message());
        return false;
    }
}
} // namespace

QList<int> SubjectYears(const QDate& today, int alsoYear) {
    QList<int> years;
    // For a today year Y the list holds Y-2 through Y+5, eight years in ascending order.
    for (int y = today.year() - 2; y <= today.year() + 5; ++y)
        years << y;
    // The default alsoYear of 0 adds nothing; a year outside the range is appended and the list
    // re-sorted so the picker stays ascending.
    if (alsoYear > 0 && !years.contains(alsoYear)) {
        years << alsoYear;
        std::sort(years.begin(), years.end());
    }
    return years;
}

SubjectForm NewSubjectForm(const AppContext& ctx) {
    const Table& subjects = ctx.db.subjects;
    QDate newest;
    if (subjects.IsDefined()) {
        const int f = subjects.FieldIndex(FieldName::CompDate);
        // Reads rows by index instead of moving through the table, so the current subject stays
        // where it was; rows with an invalid date are skipped.
        for (int r = 0; r < subjects.RecordCount(); ++r) {
            const QDate d = subjects.GetValue(r, f).AsDate();
            if (d.isValid() && (!newest.isValid() || d > newest))
                newest = d;
        }
    }
    const QDate from = newest.isValid() ? newest : ctx.clock.Today();
    // The first day of the month after the newest subject (or after today's month); addMonths
    // carries a December into January of the next year.
    QDate preset = QDate(from.year(), from.month(), 1).addMonths(1);
    // The month the entries page shows comes first while it has no subject: "Add Entries" needs it there.
    const QDate pageMonth = ctx.state.entryFilter.month;
    // The preset is a month the entries page needs, so it wins over the newest-plus-one month.
    if (pageMonth.isValid() && !SubjectExists(subjects, pageMonth))
        preset = QDate(pageMonth.year(), pageMonth.month(), 1);
    SubjectForm form;
    form.title = QStringLiteral("Add Subject");
    form.month = preset.month();
    form.year = preset.year();
    // Built from the preset's year so that year is always in the picker, even past today's range.
    form.years = SubjectYears(ctx.clock.Today(), preset.year());
    return form;
}

SubjectForm CurrentSubjectForm(const AppContext& ctx) {
    const Table& subjects = ctx.db.subjects;
    // Reads the current row, so callers must make sure the table holds a record; EditSubjectClick
    // checks this first.
    const QDate d = subjects.AsDate(FieldName::CompDate);
    SubjectForm form;
    form.title = QStringLiteral("View/Edit Subject");
    form.editing = true;
    form.month = d.month();
    form.year = d.year();
    form.subject = subjects.AsString(FieldName::Subject);
    form.years = SubjectYears(ctx.clock.Today(), d.year());
    return form;
}

bool AppendSubject(AppContext& ctx, const SubjectForm& form) {
    Table& subjects = ctx.db.subjects;
    const QDate date = SubjectFormDate(form);
    try {
        subjects.Append();
        subjects.SetValue(FieldName::CompDate, date);
        subjects.SetValue(FieldName::Subject, form.subject.trimmed());
        subjects.Post();
    } catch (const TableError& e) {
        // After a failed Append or Edit the half-written row is discarded, leaving the table as it
        // was before the call.
        if (subjects.State() != TableState::Browse)
            subjects.Cancel();
        Failed(ctx, QStringLiteral("Add Subject"), e.Message());
        return false;
    }
    const bool saved = Save(ctx, QStringLiteral("Add Subject"));
    // Finding the row by its month makes the new subject the current row whether or not the file
    // was saved.
    subjects.Locate({{FieldName::CompDate, date}});
    return saved;
}

bool StoreSubject(AppContext& ctx, const SubjectForm& form) {
    Table& subjects = ctx.db.subjects;
    const QDate date = SubjectFormDate(form);
    try {
        // The row is found by month, not taken from the current row; a missing month becomes a
        // TableError so it takes the same message-and-log path.
        if (!subjects.Locate({{FieldName::CompDate, date}}))
            throw TableError(QStringLiteral("There is no subject for ") +
                             date.toString(QStringLiteral("MMM yyyy")) + QStringLiteral("."));
        subjects.Edit();
        subjects.SetValue(FieldName::Subject, form.subject.trimmed());
        subjects.Post();
    } catch (const TableError& e) {
        if (subjects.State() != TableState::Browse)
            subjects.Cancel();
        Failed(ctx, QStringLiteral("View/Edit Subject"), e.Message());
        return false;
    }
    return Save(ctx, QStringLiteral("View/Edit Subject"));
}

bool AddSubjectClick(AppContext& ctx, const SubjectDialog& dialog) {
    SubjectForm form = NewSubjectForm(ctx);
    if (!dialog(form))
        return false;
    return AppendSubject(ctx, form);
}

bool AddSubjectForMonth(AppContext& ctx, const QDate& month, const SubjectDialog& dialog) {
    // Refused before any dialog shows, so the user is never asked for a month that cannot be
    // added.
    if (!month.isValid() || SubjectExists(ctx.db.subjects, month))
        return false;
    SubjectForm form = NewSubjectForm(ctx);
    form.month = month.month();
    form.year = month.year();
    form.years = SubjectYears(ctx.clock.Today(), month.year());
    // The month is the one asked for: shown, not chosen.
    form.editing = true;
    if (!dialog(form))
        return false;
    // Written again after the dialog so the appended subject always has the month that was asked
    // for.
    form.month = month.month();
    form.year = month.year();
    return AppendSubject(ctx, form);
}

bool EditSubjectClick(AppContext& ctx, const SubjectDialog& dialog) {
    if (!ctx.db.subjects.IsDefined() || ctx.db.subjects.IsEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("No Subject to View/Edit."));
        return false;
    }
    SubjectForm form = CurrentSubjectForm(ctx);
    // The opened values are kept apart from the form the dialog may change.
    const SubjectForm opened = form;
    if (!dialog(form))
        return false;
    // Editing never moves a subject to another month.
    form.month = opened.month;
    form.year = opened.year;
    return StoreSubject(ctx, form);
}

bool DeleteSubjectClick(AppContext& ctx) {
    Table& subjects = ctx.db.subjects;
    if (!subjects.IsDefined() || subjects.IsEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("No Subject to Delete."));
        return false;
    }
    // No is the default button, so a hasty Enter keeps the subject.
    if (!ctx.ui.AskYesNo(QStringLiteral("Are you sure you want to delete the selected Subject?"),
                         QStringLiteral("Confirm Delete"), MsgButton::No))
        return false;
    try {
        // Deletes the table's current row, the subject selected on the page.
        subjects.Delete();
    } catch (const TableError& e) {
        Failed(ctx, QStringLiteral("Delete Subject"), e.Message());
        return false;
    }
    return Save(ctx, QStringLiteral("Delete Subject"));
}

/*
 * Turns the subject dialog's month and year into a competition date and checks a form against the
 * subjects table before it is written. CheckSubjectForm only inspects and returns the first
 * problem it finds; ValidateSubjectForm adds the message box and passes back which field to focus.
 */
#include "admin/SubjectForm.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "db/Table.h"

QDate SubjectFormDate(const SubjectForm& form) {
    // Always day 1; a month outside 1..12 gives an invalid QDate, which CheckSubjectForm reports
    // as a Month problem.
    return QDate(form.year, form.month, 1);
}

bool SubjectExists(const Table& subjects, const QDate& compDate) {
    if (!subjects.IsDefined() || !compDate.isValid())
        return false;
    const int f = subjects.FieldIndex(FieldName::CompDate);
    for (int r = 0; r < subjects.RecordCount(); ++r) {
        const QDate d = subjects.GetValue(r, f).AsDate();
        // Only year and month are compared, so a stored date on any day of that month counts as a
        // match.
        if (d.year() == compDate.year() && d.month() == compDate.month())
            return true;
    }
    return false;
}

SubjectProblem CheckSubjectForm(const Table& subjects, const SubjectForm& form) {
    const QDate date = SubjectFormDate(form);
    if (!date.isValid())
        return {QStringLiteral("Unable to encode the date - please verify the date and try again."),
                SubjectField::Month};
    // Skipped while editing because the month is then fixed to a subject that already exists.
    if (!form.editing && SubjectExists(subjects, date))
        return {QStringLiteral("A subject for the selected date already exists."), SubjectField::Month};
    const QString subject = form.subject.trimmed();
    if (subject.isEmpty())
        return {QStringLiteral("Please capture a subject for the selected date."), SubjectField::Subject};
    // The length is that of the trimmed text, so surrounding spaces never count against the limit.
    if (subject.size() > kSubjectMaxLength)
        return {QStringLiteral("The Subject may not be longer than ") + QString::number(kSubjectMaxLength) +
                    QStringLiteral(" characters."),
                SubjectField::Subject};
    // An empty message with field None, which Ok() reads as accepted.
    return {};
}

SubjectField ValidateSubjectForm(AppContext& ctx, const SubjectForm& form) {
    const SubjectProblem problem = CheckSubjectForm(ctx.db.subjects, form);
    if (!problem.Ok())
        ctx.ui.ShowMessage(problem.message);
    return problem.field;
}

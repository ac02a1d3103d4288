/*
 * Offers the years that the salon dialog's year picker lists and checks the salon dialog's fields.
 * CheckSalonForm tests, in this order, that the date forms a real day, that the name is not empty
 * and that no other salon uses the name. ValidateSalonForm shows the first failure and returns the
 * field it concerns.
 */
#include "admin/SalonForm.h"

#include "core/AppContext.h"
#include "db/FieldNames.h"
#include "db/Table.h"

#include <algorithm>

QList<int> SalonYears(const QDate& today, int alsoYear) {
    QList<int> years;
    // Eight years: from five before today's year up to two after it.
    for (int y = today.year() - 5; y <= today.year() + 2; ++y)
        years << y;
    // A year outside that range, such as a stored salon's older year, is added and the list sorted
    // again, so the picker can show it. Zero means no extra year.
    if (alsoYear > 0 && !years.contains(alsoYear)) {
        years << alsoYear;
        std::sort(years.begin(), years.end());
    }
    return years;
}

QDate SalonFormDate(const SalonForm& form) {
    // A combination that names no day, such as day 31 with month 2, gives an invalid QDate.
    return QDate(form.year, form.month, form.day);
}

bool SalonNameTaken(const Table& salons, const QString& name, qint64 exceptId) {
    if (!salons.IsDefined())
        return false;
    const int nameField = salons.FieldIndex(FieldName::SalName);
    const int idField = salons.FieldIndex(FieldName::SalonID);
    // Stored names are trimmed before the comparison, which ignores case. The caller passes `name`
    // already trimmed.
    for (int r = 0; r < salons.RecordCount(); ++r)
        if (salons.GetValue(r, idField).AsInt() != exceptId &&
            salons.GetValue(r, nameField).AsString().trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

SalonProblem CheckSalonForm(const Table& salons, const SalonForm& form) {
    if (!SalonFormDate(form).isValid())
        return {QStringLiteral("Unable to encode the date - please verify the date and try again."),
                SalonField::Day};
    const QString name = form.name.trimmed();
    if (name.isEmpty())
        return {QStringLiteral("Please capture a name for the salon for the selected date."),
                SalonField::Name};
    // The uniqueness check is skipped when the name equals the one the dialog opened with,
    // compared with case. A change of case only, such as "open" to "Open", is still checked, but
    // with the salon's own ID excluded.
    if (name != form.initialName.trimmed() && SalonNameTaken(salons, name, form.editing ? form.salonId : 0))
        return {
            QStringLiteral("The entered Salon Name already exists - please enter a different Salon Name."),
            SalonField::Name};
    return {};
}

// The message is shown only on failure; an accepted form returns SalonField::None without showing
// anything.
SalonField ValidateSalonForm(AppContext& ctx, const SalonForm& form) {
    const SalonProblem p = CheckSalonForm(ctx.db.salons, form);
    if (!p.Ok())
        ctx.ui.ShowMessage(p.message);
    return p.field;
}

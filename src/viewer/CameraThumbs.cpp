/*
 * Narrows the entries table to one member's entries taken with one camera make and model, then
 * puts the earlier filter back. Only the first FilterOn since the last Restore saves the filter,
 * so picking a second camera still returns to the original one.
 */
#include "viewer/CameraThumbs.h"

#include "core/AppContext.h"

void CameraThumbs::FilterOn(qint64 memberId, const QString& make, const QString& model) {
    Table& e = ctx_.db.entries;
    if (!e.IsDefined())
        return;
    if (!filtered_) {
        filtered_ = true;
        before_ = e.Filter();
    }
    // Make and model are matched as "Unknown" only when both read "UNKNOWN"; one alone is matched
    // as given.
    const bool unknown = make == QLatin1String("UNKNOWN") && model == QLatin1String("UNKNOWN");
    e.SetFilter(Predicate::Eq(QStringLiteral("MemberID"), memberId) &&
                Predicate::Eq(QStringLiteral("CamMake"), unknown ? QStringLiteral("Unknown") : make) &&
                Predicate::Eq(QStringLiteral("CamModel"), unknown ? QStringLiteral("Unknown") : model));
    e.First();
}

bool CameraThumbs::Restore() {
    if (!filtered_)
        return false;
    filtered_ = false;
    // Restore clears the flag before putting the saved filter back, so a second call returns
    // false.
    ctx_.db.entries.SetFilter(before_);
    ctx_.db.entries.First();
    return true;
}

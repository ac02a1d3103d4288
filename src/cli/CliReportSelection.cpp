/*
 * Maps the reports tab's shared options onto a ReportSelection.
 */
#include "cli/CliReportSelection.h"

bool ParseCliRatings(const QString& text, QString& ratings, QString& problem) {
    QString picked;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString r = part.trimmed().toUpper();
        // Each part must be a single character found in kAllRatings after upper-casing, so "m" is
        // taken as "M" and "12" is refused.
        if (r.size() != 1 || !kAllRatings.contains(r)) {
            problem = QStringLiteral("Invalid rating: ") + part;
            return false;
        }
        picked += r;
    }
    // Box order, whatever order they were typed in.
    ratings.clear();
    // "M,1,1" gives picked "M11", then one copy of each rating in kAllRatings order, so duplicates
    // collapse.
    for (QChar c : kAllRatings)
        if (picked.contains(c))
            ratings += c;
    return true;
}

void SelectCliMember(AppContext& ctx, ReportSelection& selection, qint64 memberId) {
    selection.memberIndex = 2;
    selection.memberId = memberId;
    for (const ReportMemberItem& item : ReportMemberItems(ctx))
        if (item.memberId == memberId && item.memberId != 0)
            selection.memberText = item.text;
}

/*
 * Builds the award box text shown over a picture and how long it stays. A non-blank message wins
 * and stays until the next image. Otherwise the score, award and member name each go in when their
 * option is on and their value is usable. The name is left out for anonymous categories and for
 * members not found. Both lookups clear the table filter under a TableWalk.
 */
#include "viewer/AwardBoxText.h"

#include "core/AppContext.h"
#include "db/TableWalk.h"

namespace {
bool IsYes(const QString& v) {
    return v.compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0;
}

// A category is anonymous when its Anonymous field reads "yes" in any letter case. An undefined
// table or a name not found counts as not anonymous.
bool AnonymousCategory(AppContext& ctx, const QString& category) {
    Table& c = ctx.db.categories;
    if (!c.IsDefined())
        return false;
    TableWalk walk(c);
    c.ClearFilter();
    return c.Locate({{QStringLiteral("CatName"), category}}) &&
           IsYes(c.AsString(QStringLiteral("Anonymous")));
}

// The member's name, looked up past the member list's filter; empty when there is no such member.
QString MemberName(AppContext& ctx, int memberId, bool* found) {
    *found = false;
    Table& m = ctx.db.members;
    if (!m.IsDefined())
        return {};
    TableWalk walk(m);
    m.ClearFilter();
    if (!m.Locate({{QStringLiteral("MemberID"), qint64(memberId)}}))
        return {};
    *found = true;
    return m.AsString(QStringLiteral("FirstName")) + QLatin1Char(' ') +
           m.AsString(QStringLiteral("LastName"));
}
} // namespace

AwardBoxText MakeAwardBoxText(AppContext& ctx, int memberId, int score, const QString& message,
                              const QString& award, const QString& category) {
    AwardBoxText r;
    // The trimmed message is shown by itself, and display time -1 keeps it until the next image.
    if (!message.trimmed().isEmpty()) {
        r.text = message.trimmed();
        r.displayTime = -1;
        return r;
    }
    const Settings& st = ctx.settings;
    r.displayTime = st.TitleDisplayTime;
    // A score counts only within 0..MaxScore, so -1 (none) or 25 with MaxScore 20 is left out.
    const bool s = st.AwardIncludeScore && score >= 0 && score <= st.MaxScore;
    const bool a = st.AwardIncludeAward && !award.trimmed().isEmpty();
    const bool m = st.AwardIncludeMemberName && memberId > 0;
    const QString sc = QString::number(score);

    bool found = false;
    // The member table is searched only when the name option is on and an id is given.
    const QString name = m ? MemberName(ctx, memberId, &found) : QString();
    QString text;
    // Example with score 18 and award "Gold": "18 Gold awarded to <name>"; with no award, "Score
    // of 18 awarded to <name>"; with neither, "Photographer: <name>".
    if (!AnonymousCategory(ctx, category) && m && found) {
        if (!s)
            text =
                a ? award + QStringLiteral(" awarded to ") + name : QStringLiteral("Photographer: ") + name;
        else
            text = a ? sc + QLatin1Char(' ') + award + QStringLiteral(" awarded to ") + name
                     : QStringLiteral("Score of ") + sc + QStringLiteral(" awarded to ") + name;
    } else if (!s) {
        // With no name, no usable score and no award, the text stays empty and no box is shown.
        text = a ? award + QStringLiteral(" awarded") : QString();
    } else {
        text = a ? sc + QLatin1Char(' ') + award + QStringLiteral(" awarded")
                 : QStringLiteral("Score of ") + sc + QStringLiteral(" awarded");
    }
    // Collapses double blanks, e.g. from an empty first name. One pass turns three blanks into
    // two.
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    r.text = text;
    return r;
}

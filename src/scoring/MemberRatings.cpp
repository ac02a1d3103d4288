#include "scoring/MemberRatings.h"

#include "db/FieldNames.h"
#include "db/TableWalk.h"

#include <QHash>

// Copies MemberID to Rating for every row into a hash that the returned lookup owns. A repeated ID
// keeps the later row's rating, and an undefined table gives a lookup that finds nothing.
RatingLookup MemberRatingsOf(Table& members) {
    QHash<int, QString> ratings;
    if (members.IsDefined()) {
        TableWalk walk(members);
        members.ClearFilter();
        for (members.First(); !members.Eof(); members.Next())
            ratings.insert(int(members.AsInt(FieldName::MemberID)), members.AsString(FieldName::Rating));
    }
    return [ratings](int memberId) -> std::optional<QString> {
        const auto it = ratings.constFind(memberId);
        if (it == ratings.constEnd())
            return std::nullopt;
        return *it;
    };
}

#pragma once

#include "db/Table.h"

#include <QStringList>

// The members of a large club as the table benchmarks fill them: names with apostrophes, accents and
// particles, every rating, all paid up.
inline void AddBenchMembers(Table& members, int count) {
    const QStringList last = {"Smith", "O'Brien", "Ødegaard", "van der Merwe", "Nkosi", "Müller", "Naidoo"};
    for (int i = 0; i < count; ++i) {
        const QString ln = last[i % last.size()] + QString::number(i / last.size());
        const QString fn = QStringLiteral("Member%1").arg(i);
        members.Append();
        members.SetValue("LastName", ln);
        members.SetValue("FirstName", fn);
        members.SetValue("EntryName", (ln + QLatin1Char(' ') + fn).toLower());
        members.SetValue("Rating", QString::number(i % 5 + 1));
        members.SetValue("MembershipPD", "Yes");
        members.SetValue("Committee", "No");
        members.SetValue("MFAmount", Money::FromDouble(350.5));
        members.Post();
    }
}

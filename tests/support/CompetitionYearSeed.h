#pragma once

#include <QDate>

class AppContext;

// A club's competition data for reports and statistics: five categories ("Set Subject" linked to the
// subject, "Open", "Monochrome", "Nature" judged anonymously, "Beginners" not scored), members of every
// star rating, a subject per month, and scored entries with judges, awards and the three monthly
// positions. The values follow a fixed pseudo-random sequence, so every run gets the same club.
struct CompetitionYearSeed {
    QDate firstMonth = QDate(2025, 4, 1);
    int months = 12;
    int members = 40;
    int entriesPerMonth = 50;
    // Also the award points table: Gold 5, Silver 3, Bronze 1, monthly places 5, 3 and 1.
    void Seed(AppContext& ctx) const;
};

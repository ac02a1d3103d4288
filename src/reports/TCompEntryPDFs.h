#pragma once

#include "reports/TCommonPDF.h"

// The month's entry list for the judges and the club's records: a header with the club logo, then per
// category a box with its heading and description and a table of the entries (number, title, an empty
// comments column and, for a category that must be scored, the score).
class TCompEntryPDFs : public TCommonPDF {
public:
    using TCommonPDF::TCommonPDF;

    // Title, margins, the first page and the header: logo, club name, "Competition Entries", the month.
    void SetupPage(const QString& logo, const QString& compDate, const QString& clubName);
    // The title column fits the widest of these titles as the table prints them.
    void TestTableStringWidth(const QStringList& titles);
    // The category's box: the marked-up heading and the description ("<BR>" breaks its lines).
    void AddCategory(const QString& catName, const QString& catDesc);
    // The entries table; the score column (captioned with maxScore) only when mustScore.
    void AddTable(const QList<EntryRow>& entries, bool addScores, bool mustScore, int maxScore);

    double MaxTitleLen() const { return FMaxTitleLen; }
};

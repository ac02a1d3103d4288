#pragma once

#include <QString>
#include <QStringList>

class AppContext;

// "Verify Scores": compares the website's points sheet for the selected month with the month's scored
// entries. Each side is reduced to keys (member number, category, score, title, award, position,
// judge, lowercased, joined by "^"); every key found on one side only is a difference. Equal keys pair
// off one for one, so an entry twice on one side and once on the other leaves one difference.

enum class VerifyOutcome {
    Done,    // compared: `differences` is the answer
    Stopped, // the month is not ready, the user declined or chose no file (the user was told why)
    Failed,  // unreadable, unconvertible or foreign file, or a table error (reported)
};

struct VerifyResult {
    VerifyOutcome outcome = VerifyOutcome::Stopped;
    int verified = 0;        // website lines compared
    QStringList differences; // sorted, each "• ..." as shown (with "|" for "^")
};

inline const QString kVerifyConvertError =
    QStringLiteral("Error converting PHP file to csv file - Scores detail could not be verified");
inline const QString kVerifyFormatError =
    QStringLiteral("The selected file is empty or the data is not in the preferred format.");
inline const QString kVerifyMissingScores = QStringLiteral(
    "One or more entries do(es) not have scores - please capture scores for all entries for the "
    "selected month.");
inline const QString kVerifyMissingWinners =
    QStringLiteral("None or not all winners were found - please update the winners for the selected month.");
inline const QString kPointsSheetMarker = QStringLiteral("Quillon Photographic Club Points");

// The question before a month is verified, for a month picked as "March" and "2026".
QString VerifyConfirmText(const QString& monthText, const QString& yearText);

// The comparison key of one entry or website line, lowercased.
QString VerifyKey(const QStringList& parts);

// Month 1..12 of year.
VerifyResult VerifyScores(AppContext& ctx, int year, int month);

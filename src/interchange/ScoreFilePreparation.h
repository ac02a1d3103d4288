#pragma once

#include "interchange/InterchangeFileChoice.h"

#include <QDate>
#include <QString>

class AppContext;

// What "Export Scores" and "Import Scores" share before they touch a file: the entry list shows the
// whole selected month, the month must hold entries, and the user confirms the month.

enum class ScoreFileDirection { Export, Import };

// The confirmation question for a month picked as "March" and "2026".
QString ConfirmEntryDateText(const QString& monthText, const QString& yearText, ScoreFileDirection direction);
inline const QString kConfirmEntryDateCaption = QStringLiteral("Confirm Entry Date");
inline const QString kNoEntriesForMonthText =
    QStringLiteral("No entries found - please select a month with entries.");
inline const QString kUnableToEncodeDateText =
    QStringLiteral("Unable to encode date using the selected values - please verify and try again.");

// Shows the selected month (month 1..12 of year) in the entry list and asks the user to confirm it.
// Returns its first day, or a null date when the operation has to stop (the user has been told why).
QDate PrepareScoreFileMonth(AppContext& ctx, int year, int month, ScoreFileDirection direction);

// The folder remembered for score files ("LastImpExpScoreDir"), written to the settings file at once.
RememberedFolder ScoreFileFolder(AppContext& ctx);

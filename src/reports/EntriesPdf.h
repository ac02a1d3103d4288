#pragma once

#include <QDate>
#include <QString>

class AppContext;

// Builds the month's entries document and writes it to fileName (replacing the file only once the whole
// document is written). Entries of each category in viewing order (SizeB, FileName), the title column as
// wide as the widest title of all months; scores printed only with addScores. A failure is shown and
// logged and returns false. The entry list's view is left as it was.
bool CreateJudgePDF(AppContext& ctx, const QString& fileName, const QDate& compDate, const QString& subject,
                    bool addScores);

// True when an entry of the month has a Mark of 1 or more.
bool MonthHasScores(AppContext& ctx, const QDate& compDate);

enum class EntriesPdfOutcome {
    Nothing,   // the month has no entries
    Cancelled, // No to the date, or the save dialog cancelled
    Stopped,   // no subject or no valid month (the message was shown)
    Written,
    Failed, // the document could not be made or saved (shown and logged)
};

// "Entries PDF" (btnEntriesPDFClick) for the selected month: confirms the date, finds the month's subject,
// asks where to save (remembered in LastEntriesPDFExpDir) and writes the document, with the scores once
// some entry is scored (unless allowScores is off).
EntriesPdfOutcome ExportEntriesPdf(AppContext& ctx, bool allowScores = true);

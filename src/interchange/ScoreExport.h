#pragma once

#include <QStringList>

class AppContext;
class Table;

// The competition-data file: one row per entry of a month with its judge, score, votes, position and
// award, read back by ImportScores here or on another installation.

inline const QString kCompetitionDataHeader = QStringLiteral("Filename,Judge,Score,Votes,MonthPos,Award");
inline const QString kScoreExportCompleteText = QStringLiteral("Score Export complete.");

enum class ScoreFileOutcome {
    Done,    // the file was written or read through
    Stopped, // the user declined or cancelled, or the month had no entries
    Failed,  // the file could not be written or read, or is of neither kind (reported)
};

// The header and one line per entry of the table's view, in its order; the cursor stays where it was.
QStringList CompetitionDataLines(Table& entries);

// "Export Scores": the selected month (1..12 of year) to a file the user chooses.
ScoreFileOutcome ExportScores(AppContext& ctx, int year, int month);

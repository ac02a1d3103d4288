#pragma once

#include "interchange/ScoreExport.h"

#include <QLocale>
#include <QString>
#include <QStringList>

class AppContext;

// "Import Scores" reads one of two kinds of file into the selected month's entries:
// - a points sheet from the scoring laptop (first line holds "Top scorers"; data from line 12: category
//   code, member entry name, title, score), which sets scores (and the awards that follow from them);
// - a competition-data file written by ExportScores (first line holds "Filename"), which sets judge,
//   score, votes, position and award.
// Competition data finds its entry by file name first, then (like a points sheet) by member, title and
// category (ScoreFileEntries); members by entry name folded as entry filenames are (EntryNamesMatch).
// Lines whose code names no category are skipped; every other line that changes nothing is reported,
// among them a line that matches several entries or one an earlier line already set.

enum class ScoreFileKind { Unknown, PointsSheet, CompetitionData };

// The kind of file from its first line.
ScoreFileKind ScoreFileKindOf(const QStringList& lines);

inline const QString kScoreFileFormatText = QStringLiteral(
    "The file does not contain \"Top scorers\" or \"Filename\" in Cell A1 in the sheet (csv) - "
    "please verify that the correct file is used.");
inline const QString kImportScoresErrorsCaption = QStringLiteral("\"Import Scores\" errors");

struct ScoreImportOptions {
    // Score cells are decimals in this notation.
    QLocale locale = QLocale::system();
};

struct ScoreImportResult {
    ScoreFileOutcome outcome = ScoreFileOutcome::Stopped;
    ScoreFileKind kind = ScoreFileKind::Unknown;
    int updated = 0;
    QStringList errorLines; // as reported, each beginning "• "
};

// The closing message when every line was applied, and the report heading otherwise.
QString ScoreImportDoneText(ScoreFileKind kind, int updated);
QString ScoreImportErrorsHeading(ScoreFileKind kind, int errorCount);

// "Import Scores": a file the user chooses into the selected month (1..12 of year). The entries table is
// saved afterwards.
ScoreImportResult ImportScores(AppContext& ctx, int year, int month, const ScoreImportOptions& options = {});

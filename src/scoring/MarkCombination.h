#pragma once

#include <QList>
#include <QString>

struct ScoringOptions;

// Judges' marks are whole or half points, weights whole percents; the combined score is kept as an exact
// fraction so that equal marks always give that mark back (a binary running total drifted above it and was
// then rounded up a whole point).
struct ExactScore {
    qint64 numerator = 0;
    qint64 denominator = 1; // > 0

    // The smallest whole number not below the value.
    qint64 RoundedUp() const;
    // Rounded half away from zero.
    qint64 RoundedHalfAway() const;
    qint64 Rounded(bool roundUpwards) const { return roundUpwards ? RoundedUp() : RoundedHalfAway(); }
    double ToDouble() const { return double(numerator) / double(denominator); }
};

// A mark as half points: "7" -> 14, "7.5" -> 15, ".5" -> 1; no value for anything else (including texts with
// more than one ".", other fractions, or signs).
bool MarkToHalfPoints(const QString& text, int& halfPoints);

// Combines the marks of judges 1..n (in half points; an empty row is 0):
//   adding: their sum; with drop-lowest the first of the lowest marks is left out;
//   averaged: the sum of mark x weight / 100.
ExactScore CombineMarks(const QList<int>& halfPoints, const QList<int>& weights,
                        const ScoringOptions& options);

// The combined score rounded as the options say.
int CombinedScore(const QList<int>& halfPoints, const QList<int>& weights, const ScoringOptions& options);

#pragma once

#include <QString>
#include <optional>

// The entry being scored and what scoring needs to know about its member. The table-backed implementation
// edits the current entry row; Save() posts it and writes the entries file, and must have done so before it
// returns, so that a stored score survives the program being killed right after Enter.
class ScoreTarget {
public:
    virtual ~ScoreTarget() = default;

    virtual int MemberID() const = 0;
    // Trimmed first name, one blank, trimmed last name; empty when the member cannot be found.
    virtual QString MemberName() const = 0;
    // A member's star rating by id (any member filter lifted); no value when not found.
    virtual std::optional<QString> MemberRating(int memberId) const = 0;

    virtual int Mark() const = 0;
    // A final score is stored (a deleted score reads 0 and counts as stored).
    virtual bool HasMark() const { return Mark() != 0; }
    virtual void SetMark(int mark) = 0;
    virtual QString Award() const = 0;
    virtual void SetAward(const QString& award) = 0;
    virtual QString Judge() const = 0;
    virtual void SetJudge(const QString& judge) = 0;

    // Per-judge names and marks J1..J7 / M1..M7 (judge 1..7); an empty mark has no value. Every capture
    // keeps each judge's mark there as it is entered (scoring/JudgeMarks.h).
    virtual QString JudgeName(int judge) const = 0;
    virtual void SetJudgeName(int judge, const QString& name) = 0;
    virtual std::optional<double> JudgeMark(int judge) const = 0;
    virtual void SetJudgeMark(int judge, std::optional<double> mark) = 0;

    // Posts the record and saves the entries file. Returns false when that failed (already reported).
    virtual bool Save() = 0;
    // Saves a judge's mark before the final score exists; the same save as Save() unless told apart.
    virtual bool SaveJudgeMarks() { return Save(); }
};

#pragma once

#include "db/Value.h"
#include "scoring/ScoreTarget.h"

#include <QtGlobal>

class AppContext;

// The entry being scored, in the entries table. Changes edit the entry's row (found by its EntryID, so
// the user's view and cursor may move meanwhile); Save() posts the row and writes the entries file before
// it returns. Members are looked up with any member filter lifted and restored afterwards.
class TableScoreTarget : public ScoreTarget {
public:
    TableScoreTarget(AppContext& ctx, qint64 entryId);
    // The current row of the entries table.
    explicit TableScoreTarget(AppContext& ctx);

    qint64 EntryID() const { return entryId_; }
    // The entry exists in the table.
    bool Found() const;

    int MemberID() const override;
    QString MemberName() const override;
    std::optional<QString> MemberRating(int memberId) const override;

    int Mark() const override;
    bool HasMark() const override;
    void SetMark(int mark) override;
    QString Award() const override;
    void SetAward(const QString& award) override;
    QString Judge() const override;
    void SetJudge(const QString& judge) override;

    QString JudgeName(int judge) const override;
    void SetJudgeName(int judge, const QString& name) override;
    std::optional<double> JudgeMark(int judge) const override;
    void SetJudgeMark(int judge, std::optional<double> mark) override;

    bool Save() override;
    // A save of this target failed since it was made (the file still holds an older score).
    bool SaveFailed() const { return saveFailed_; }

private:
    Value Get(const QString& field) const;
    void Set(const QString& field, const Value& value);
    // Makes the entry's row current, locating it in the view or, failing that, with the filter lifted.
    bool Locate() const;

    AppContext& ctx_;
    qint64 entryId_ = 0;
    bool saveFailed_ = false;
};

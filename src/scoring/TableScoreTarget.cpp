/*
 * Binds scoring to one row of the entries table, found by its EntryID so that the cursor may move
 * between calls. Reads go through Get, which uses the current row when it is this entry or is
 * being edited, and otherwise a temporary EntryID filter. Writes go through Set, which moves onto
 * the row and starts an edit that stays open until Save posts it and writes the entries file.
 */
#include "scoring/TableScoreTarget.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "db/TableWalk.h"
#include "scoring/SaveEntriesTable.h"

namespace {

// Clamps the judge to 1..7 before naming the field: JudgeField('M', 9) gives "M7", JudgeField('J',
// 0) gives "J1".
QString JudgeField(QChar prefix, int judge) {
    return prefix + QString::number(qBound(1, judge, 7));
}
} // namespace

TableScoreTarget::TableScoreTarget(AppContext& ctx, qint64 entryId) : ctx_(ctx), entryId_(entryId) {}

TableScoreTarget::TableScoreTarget(AppContext& ctx)
    : ctx_(ctx), entryId_(ctx.db.entries.IsEmpty() ? 0 : ctx.db.entries.AsInt(FieldName::EntryID)) {}

bool TableScoreTarget::Locate() const {
    Table& entries = ctx_.db.entries;
    if (!entries.IsDefined())
        return false;
    // While a row is being edited or inserted the cursor is not moved; the entry counts as located
    // only when the row under edit carries its id.
    if (entries.State() != TableState::Browse)
        return entries.GetValue(FieldName::EntryID).AsInt() == entryId_;
    if (!entries.Eof() && entries.AsInt(FieldName::EntryID) == entryId_)
        return true;
    if (entries.Locate({{FieldName::EntryID, entryId_}}))
        return true;
    // Scoring an entry the list does not show: lift the filter rather than score the wrong row.
    entries.ClearFilter();
    // The filter stays lifted after this call, whether or not the entry is then found.
    return entries.Locate({{FieldName::EntryID, entryId_}});
}

bool TableScoreTarget::Found() const {
    const Table& entries = ctx_.db.entries;
    if (!entries.IsDefined())
        return false;
    TableWalk walk(ctx_.db.entries);
    ctx_.db.entries.SetFilter(Predicate::Eq(FieldName::EntryID, entryId_));
    return !ctx_.db.entries.IsEmpty();
}

Value TableScoreTarget::Get(const QString& field) const {
    Table& entries = ctx_.db.entries;
    if (!entries.IsDefined())
        return Value();
    // During an edit the edited row's value is returned as it stands, so unposted changes are read
    // back.
    if (entries.State() != TableState::Browse ||
        (!entries.Eof() && entries.AsInt(FieldName::EntryID) == entryId_))
        return entries.GetValue(field);
    TableWalk walk(entries);
    entries.SetFilter(Predicate::Eq(FieldName::EntryID, entryId_));
    // An entry missing from the table reads as a null Value, which HasMark and JudgeMark take as
    // no value.
    return entries.IsEmpty() ? Value() : entries.GetValue(field);
}

void TableScoreTarget::Set(const QString& field, const Value& value) {
    Table& entries = ctx_.db.entries;
    if (entries.State() == TableState::Browse) {
        // Set never creates a row: an entry not found even with the filter lifted throws
        // TableError.
        if (!Locate())
            throw TableError(QStringLiteral("Entry %1 not found").arg(entryId_));
        entries.Edit();
    }
    entries.SetValue(field, value);
}

int TableScoreTarget::MemberID() const {
    return int(Get(FieldName::MemberID).AsInt());
}

QString TableScoreTarget::MemberName() const {
    Table& members = ctx_.db.members;
    if (!members.IsDefined())
        return QString();
    TableWalk walk(members);
    members.SetFilter(Predicate::Eq(FieldName::MemberID, MemberID()));
    if (members.IsEmpty())
        return QString();
    return members.AsString(FieldName::FirstName).trimmed() + QLatin1Char(' ') +
           members.AsString(FieldName::LastName).trimmed();
}

std::optional<QString> TableScoreTarget::MemberRating(int memberId) const {
    Table& members = ctx_.db.members;
    if (!members.IsDefined())
        return std::nullopt;
    TableWalk walk(members);
    members.SetFilter(Predicate::Eq(FieldName::MemberID, memberId));
    if (members.IsEmpty())
        return std::nullopt;
    return members.AsString(FieldName::Rating);
}

int TableScoreTarget::Mark() const {
    return int(Get(FieldName::Mark).AsInt());
}
// Only a null field means no score; a stored 0 still counts, unlike the base rule Mark() != 0.
bool TableScoreTarget::HasMark() const {
    return !Get(FieldName::Mark).IsNull();
}
void TableScoreTarget::SetMark(int mark) {
    Set(FieldName::Mark, mark);
}
QString TableScoreTarget::Award() const {
    return Get(FieldName::Award).AsString();
}
void TableScoreTarget::SetAward(const QString& award) {
    Set(FieldName::Award, award);
}
QString TableScoreTarget::Judge() const {
    return Get(FieldName::Judge).AsString();
}
void TableScoreTarget::SetJudge(const QString& judge) {
    Set(FieldName::Judge, judge);
}
QString TableScoreTarget::JudgeName(int judge) const {
    return Get(JudgeField(QLatin1Char('J'), judge)).AsString();
}
void TableScoreTarget::SetJudgeName(int judge, const QString& name) {
    Set(JudgeField(QLatin1Char('J'), judge), name);
}
std::optional<double> TableScoreTarget::JudgeMark(int judge) const {
    const Value v = Get(JudgeField(QLatin1Char('M'), judge));
    if (v.IsNull())
        return std::nullopt;
    return v.AsFloat();
}
void TableScoreTarget::SetJudgeMark(int judge, std::optional<double> mark) {
    Set(JudgeField(QLatin1Char('M'), judge), mark ? Value(*mark) : Value());
}

bool TableScoreTarget::Save() {
    Table& entries = ctx_.db.entries;
    try {
        entries.Post();
    } catch (const TableError& e) {
        // The failed edit is cancelled, so the row's unposted changes are dropped before the error
        // is logged and shown.
        entries.Cancel();
        ctx_.LogError(QStringLiteral("Score - Error: ") + e.Message());
        ctx_.ui.ShowError(QStringLiteral("Error: ") + e.Message());
        saveFailed_ = true;
        return false;
    }
    if (!SaveEntriesTable(ctx_, QStringLiteral("Score")))
        saveFailed_ = true;
    // saveFailed_ is never reset: after one failure every later Save returns false even when it
    // succeeded.
    return !saveFailed_;
}

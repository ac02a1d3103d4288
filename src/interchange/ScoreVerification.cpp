/*
 * Compares the selected month's entries with a website export file. Each program entry becomes a
 * lowercased key of site ID, category, mark, title, award, position and judge joined by '^'. Each
 * website line is parsed into the same kind of key from cells counted after the star rating.
 * Program keys are counted in a hash and each website line consumes one count. Whatever is left at
 * the end, plus every website line that found no count, becomes a sorted list of differences.
 * VerifyScores first checks the month (entries present, all scored, exactly one of each of the
 * first three positions) and restores the lists on every return.
 */
#include "interchange/ScoreVerification.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/CompetitionMonth.h"
#include "core/ListFilters.h"
#include "core/StripUnderScoreCnt.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "interchange/CommaScanner.h"
#include "interchange/CsvTrim.h"
#include "interchange/InterchangeDialogs.h"
#include "interchange/ScoreFilePreparation.h"
#include "interchange/ScoredCategories.h"
#include "interchange/WebsiteExportFile.h"

#include <QHash>

namespace {

// Prefix of every logged error of the verification; it is also handed to LoadWebsiteExport.
const QString kLogPrefix = QStringLiteral("btnVerifyScoresClick - Error while updating member data: ");

// What the website's side goes through before it is compared (FoldQuotes): no quote characters, and "~"
// for a comma inside a quoted cell. The program's side is folded the same way, so that a title or a name
// holding a comma or a quote compares equal on both sides.
QString FoldText(QString text) {
    text.remove(QLatin1Char('"'));
    text.replace(QLatin1Char(','), QLatin1Char('~'));
    return text;
}

// One member's fields as the keys and the report use them; siteId is empty when the member's site
// ID is null.
struct MemberInfo {
    QString siteId;
    QString lastName;
    QString firstName;
};

// The members as the verification looks them up: by exact surname and first names, and by member number.
class MemberLookup {
public:
    // The filter is cleared so every member row is read. In each of the three maps the first row
    // with a given key wins and later duplicates are dropped. Members with an empty site ID are
    // left out of bySite_.
    explicit MemberLookup(Table& members) {
        if (!members.IsDefined())
            return;
        TableWalk walk(members);
        members.ClearFilter();
        for (int row = 0; row < members.RecordCount(); ++row) {
            const Value site = members.GetValue(row, FieldName::SiteID);
            const MemberInfo info{site.IsNull() ? QString() : site.AsString(),
                                  members.GetValue(row, FieldName::LastName).AsString(),
                                  members.GetValue(row, FieldName::FirstName).AsString()};
            const qint64 id = members.GetValue(row, FieldName::MemberID).AsInt();
            if (!byId_.contains(id))
                byId_.insert(id, info);
            // The name key joins folded surname and first names with a NUL character, so
            // "Ann"+"Lee" and "AnnL"+"ee" stay distinct keys.
            const QString name = FoldText(info.lastName) + QChar(0) + FoldText(info.firstName);
            if (!byName_.contains(name))
                byName_.insert(name, info);
            if (!info.siteId.isEmpty() && !bySite_.contains(info.siteId))
                bySite_.insert(info.siteId, info);
        }
    }

    const MemberInfo* ById(qint64 id) const { return Find(byId_, id); }
    // Callers pass parts already folded the way FoldText folds them (the website line has been
    // through FoldQuotes); the lookup is exact and case-sensitive.
    const MemberInfo* ByName(const QString& last, const QString& first) const {
        return Find(byName_, last + QChar(0) + first);
    }
    const MemberInfo* BySite(const QString& site) const { return Find(bySite_, site); }

private:
    // Returns a pointer into the hash, which stays valid because the maps are only filled in the
    // constructor.
    template <typename K> static const MemberInfo* Find(const QHash<K, MemberInfo>& map, const K& key) {
        const auto it = map.constFind(key);
        return it == map.constEnd() ? nullptr : &*it;
    }

    QHash<qint64, MemberInfo> byId_;
    QHash<QString, MemberInfo> byName_;
    QHash<QString, MemberInfo> bySite_;
};

// Removes the quote characters of a line and turns each comma between a pair of quotes into "~".
QString FoldQuotes(const QString& line) {
    // Example: a,"Smith, John",b becomes a,Smith~ John,b. After an unmatched quote, every later
    // comma becomes '~'.
    QString out;
    out.reserve(line.size());
    bool inside = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"'))
            inside = !inside;
        else
            out += inside && c == QLatin1Char(',') ? QLatin1Char('~') : c;
    }
    return out;
}

// Gives "1", "2" or "3" for a cell starting with "1st place", "2nd place" or "3rd place" in any
// case, and an empty string otherwise, so it compares with the program's MonthPos text.
QString PositionDigit(const QString& cell) {
    const QString lower = cell.toLower();
    for (const char* place : {"1st place", "2nd place", "3rd place"})
        if (lower.startsWith(QLatin1String(place)))
            return lower.left(1);
    return {};
}

class Verification {
public:
    Verification(AppContext& ctx, VerifyResult& result)
        : ctx_(ctx), result_(result), members_(ctx.db.members) {}

    // Entries whose member id has no member are skipped and appear in no report. The category is
    // cut to its first eight characters, and the title loses what StripUnderScoreCnt removes,
    // before folding. After sorting, unmatched_ holds a count per key, so two identical entries
    // give a count of 2.
    void CollectEntries() {
        Table& entries = ctx_.db.entries;
        for (int row = 0; row < entries.RecordCount(); ++row) {
            const MemberInfo* member = members_.ById(entries.GetValue(row, FieldName::MemberID).AsInt());
            if (!member)
                continue;
            appKeys_ << VerifyKey(
                {member->siteId, FoldText(entries.GetValue(row, FieldName::Category).AsString().left(8)),
                 entries.GetValue(row, FieldName::Mark).AsString(),
                 FoldText(StripUnderScoreCnt(entries.GetValue(row, FieldName::Title).AsString())),
                 FoldText(entries.GetValue(row, FieldName::Award).AsString()),
                 entries.GetValue(row, FieldName::MonthPos).AsString(),
                 FoldText(entries.GetValue(row, FieldName::Judge).AsString())});
        }
        appKeys_.sort();
        for (const QString& key : std::as_const(appKeys_))
            ++unmatched_[key];
    }

    void CompareLine(const QString& rawLine) {
        // Only lines holding a quote are folded; a line without one is used as it stands.
        const QString line = rawLine.contains(QLatin1Char('"')) ? FoldQuotes(rawLine) : rawLine;
        CommaScanner first(line);
        first.Next();
        const QString rest = first.Rest();
        // The surname ends at the first '~', where FoldQuotes put the comma inside a quoted name
        // cell. With no '~' the surname is empty and fromFirstNames is the whole rest.
        const qsizetype tilde = rest.indexOf(QLatin1Char('~'));
        const QString surname = tilde < 0 ? QString() : CsvTrim(rest.left(tilde));
        const QString fromFirstNames = rest.mid(tilde + 1);
        const qsizetype comma = fromFirstNames.indexOf(QLatin1Char(','));
        const QString firstNames = CsvTrim(comma < 0 ? fromFirstNames : fromFirstNames.left(comma));

        const MemberInfo* member = members_.ByName(surname, firstNames);
        // A line whose names match no member is still counted as verified.
        if (!member) {
            records_ << QStringLiteral("• Unable to locate member - ") + CsvTrim(fromFirstNames);
            Count();
            return;
        }

        // The cells are counted from the star rating; without one, from the first names on.
        QString afterRating = comma < 0 ? QString() : fromFirstNames.mid(comma + 1);
        // The first marker in this list that occurs wins. Both of its commas are consumed, so
        // byOffset[1] is the cell right after the rating; for example ",1 Star," skips 8
        // characters.
        for (const char* rating : {",1 Star,", ",2 Star,", ",3 Star,", ",4 Star,", ",5 Star,", ",Master,"}) {
            const qsizetype at = fromFirstNames.indexOf(QLatin1String(rating));
            if (at >= 0) {
                afterRating = fromFirstNames.mid(at + qsizetype(qstrlen(rating)));
                break;
            }
        }
        CommaScanner cells(afterRating);
        // Offset 0 is a placeholder so that list indices equal cell offsets.
        QStringList byOffset{QString()}; // byOffset[n]: n cells after the rating
        for (int n = 1; n <= 12; ++n)
            byOffset << cells.Next();
        // Offsets 1, 3, 5, 8, 9 and 12 line up with the program side's category, mark, title,
        // award, position and judge, in the order CollectEntries builds its keys.
        const QString key = VerifyKey({member->siteId, byOffset[1], byOffset[3], byOffset[5], byOffset[8],
                                       PositionDigit(byOffset[9]), CsvTrim(byOffset[12])});
        // Each key of the program's side is matched once: a count per key, not a search of the list.
        const auto left = unmatched_.find(key);
        // Example: a key counted 2 is consumed by two website lines; a third identical line finds
        // 0 and is reported as only in the web export.
        if (left != unmatched_.end() && *left > 0)
            --*left;
        else
            records_ << QStringLiteral("• ") + key + QStringLiteral(" (") + firstNames + QLatin1Char(' ') +
                            surname + QStringLiteral(") (only in web exp)");
        Count();
    }

    // Walks the sorted program keys, duplicates included, and reports each key as often as its
    // count remains. A key counted 2 with one website match yields one "only in app DB" record.
    // The site ID used for the name is the key's first '^' section.
    void Finish() {
        for (const QString& key : std::as_const(appKeys_)) {
            int& left = unmatched_[key];
            if (left == 0)
                continue;
            --left;
            const MemberInfo* member = members_.BySite(key.section(QLatin1Char('^'), 0, 0));
            records_ << (member
                             ? QStringLiteral("• ") + key + QStringLiteral(" (") + member->firstName +
                                   QLatin1Char(' ') + member->lastName + QStringLiteral(") (only in app DB)")
                             : QStringLiteral("• ") + key + QStringLiteral(" (only in app DB)"));
        }
        // Sorting happens before '^' becomes '|', so the order follows the keys as built.
        records_.sort(Qt::CaseInsensitive);
        for (QString& record : records_)
            record.replace(QLatin1Char('^'), QLatin1Char('|'));
        result_.differences = records_;
    }

private:
    // Runs once per compared line, matched or not, which is what the final "verified" count
    // reports.
    void Count() {
        ++result_.verified;
        ctx_.ui.SetProgress(QStringLiteral("Verified: ") + QString::number(result_.verified));
        ctx_.ui.ProcessEvents();
    }

    AppContext& ctx_;
    VerifyResult& result_;
    MemberLookup members_;
    QStringList appKeys_;
    QHash<QString, int> unmatched_; // program keys not yet matched by a website line
    QStringList records_;
};

// Counts the entries in the current view whose MonthPos text equals position exactly.
int CountPosition(Table& entries, const QString& position) {
    int n = 0;
    for (int row = 0; row < entries.RecordCount(); ++row)
        n += entries.GetValue(row, FieldName::MonthPos).AsString() == position;
    return n;
}

// False as soon as one entry in the current view has no Mark.
bool AllScored(Table& entries) {
    for (int row = 0; row < entries.RecordCount(); ++row)
        if (entries.GetValue(row, FieldName::Mark).IsNull())
            return false;
    return true;
}

// Applies the month view, then narrows it to scored categories; used both for the prechecks and
// again before the comparison.
void ShowMonthView(AppContext& ctx) {
    ResetToMonthView(ctx);
    RestrictToScoredCategories(ctx);
}

// The lists as they were: the member list's filter and member, the entry list's month filter, counts
// and current entry.
class ListsRestored {
public:
    // Remembers the current member and entry ids; each stays -1 when its table is undefined or has
    // no current row.
    explicit ListsRestored(AppContext& ctx) : ctx_(ctx) {
        Table& members = ctx.db.members;
        if (members.IsDefined() && !members.Eof())
            memberId_ = members.AsInt(FieldName::MemberID);
        Table& entries = ctx.db.entries;
        if (entries.IsDefined() && !entries.Eof() && !entries.IsEmpty())
            entryId_ = entries.AsInt(FieldName::EntryID);
    }
    // Runs on every return of VerifyScores, error paths included. The filters are reapplied from
    // the state in ctx and the remembered rows are located again.
    ~ListsRestored() {
        ApplyMemberFilter(ctx_);
        ApplyEntryDateFilter(ctx_);
        Table& members = ctx_.db.members;
        if (memberId_ >= 0 && members.IsDefined())
            members.Locate({{FieldName::MemberID, Value(memberId_)}});
        Table& entries = ctx_.db.entries;
        if (entryId_ >= 0 && entries.IsDefined())
            entries.Locate({{FieldName::EntryID, Value(entryId_)}});
        ctx_.ui.SetProgress(QStringLiteral("Count: ") +
                            QString::number(entries.IsDefined() ? entries.RecordCount() : 0));
        SetFlaggedCountCaption(ctx_);
    }
    ListsRestored(const ListsRestored&) = delete;
    ListsRestored& operator=(const ListsRestored&) = delete;

private:
    AppContext& ctx_;
    qint64 memberId_ = -1;
    qint64 entryId_ = -1;
};

} // namespace

QString VerifyConfirmText(const QString& monthText, const QString& yearText) {
    return QStringLiteral("Is the selected Date: \"") + monthText + QLatin1Char(' ') + yearText +
           QStringLiteral("\", the correct date to be used when verifying website export data to application "
                          "database?");
}

QString VerifyKey(const QStringList& parts) {
    // Lowercasing makes the comparison ignore case: parts {"A1", "Portrait", "8"} give
    // "a1^portrait^8".
    return parts.join(QLatin1Char('^')).toLower();
}

VerifyResult VerifyScores(AppContext& ctx, int year, int month) {
    VerifyResult result;
    // Constructed first so that its destructor restores the lists whichever return is taken.
    ListsRestored restore(ctx);
    const QDate first = month >= 1 && month <= 12 ? QDate(year, month, 1) : QDate();
    Table& entries = ctx.db.entries;
    const QString monthText = first.isValid() ? LongMonthNames().value(month - 1) : QString();
    if (first.isValid()) {
        // Only the month is set here; unlike PrepareScoreFileMonth, the other entry filters are
        // left as they are.
        ctx.state.entryFilter.month = first;
        ShowMonthView(ctx);
        if (!entries.IsDefined() || entries.IsEmpty()) {
            ctx.ui.ShowMessage(kNoEntriesForMonthText);
            return result;
        }
    }
    if (!ctx.ui.AskYesNo(VerifyConfirmText(monthText, QString::number(year)), kConfirmEntryDateCaption))
        return result;
    // A month outside 1..12 reaches this point after a question with an empty month name.
    if (!first.isValid()) {
        ctx.ui.ShowMessage(kUnableToEncodeDateText);
        return result;
    }
    if (!AllScored(entries)) {
        ctx.ui.ShowMessage(kVerifyMissingScores);
        return result;
    }
    // Positions "1", "2" and "3" must each be held by exactly one entry; none or two of any stops
    // the verification.
    if (CountPosition(entries, QStringLiteral("1")) != 1 ||
        CountPosition(entries, QStringLiteral("2")) != 1 ||
        CountPosition(entries, QStringLiteral("3")) != 1) {
        ctx.ui.ShowMessage(kVerifyMissingWinners);
        return result;
    }

    BusyState busy(ctx.ui);
    try {
        // The month view is applied again and the member filter cleared before the file is chosen
        // and read.
        ShowMonthView(ctx);
        ctx.db.members.ClearFilter();

        const QString path =
            ChooseInterchangeFile(ctx.ui, ctx.workFolder, ScoreVerificationDialog(), VerifyScoresFolder(ctx));
        if (path.isEmpty())
            return result;
        QStringList lines;
        if (!LoadWebsiteExport(ctx, path, kLogPrefix, kVerifyConvertError, lines)) {
            result.outcome = VerifyOutcome::Failed;
            return result;
        }
        // The first line must carry the points-sheet marker. Comparison starts at index 2,
        // skipping the first two lines, and blank lines are neither compared nor counted.
        if (lines.isEmpty() || !lines.first().contains(kPointsSheetMarker)) {
            ctx.ui.ShowMessage(kVerifyFormatError);
            result.outcome = VerifyOutcome::Failed;
            return result;
        }

        Verification verification(ctx, result);
        verification.CollectEntries();
        for (int i = 2; i < lines.size(); ++i)
            if (!CsvTrim(lines.at(i)).isEmpty())
                verification.CompareLine(lines.at(i));
        verification.Finish();
    } catch (const TableError& e) {
        // The busy state is ended before the error is shown.
        busy.End();
        ctx.ui.ShowError(e.Message());
        ctx.LogError(kLogPrefix + e.Message());
        result.outcome = VerifyOutcome::Failed;
        return result;
    }

    busy.End();
    result.outcome = VerifyOutcome::Done;
    if (result.differences.isEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("The comparisons for ") + QString::number(result.verified) +
                           QStringLiteral(" entries verified successful."));
        return result;
    }
    const QString caption = QStringLiteral("\"Score Verification\" errors for ") + monthText +
                            QLatin1Char(' ') + QString::number(year);
    // When ShowReport returns true, the caption, a blank line and the differences are put on the
    // clipboard joined by CRLF.
    if (ctx.ui.ShowReport(
            caption, QStringLiteral("The following comparisons failed - please refer to the detail below:"),
            result.differences)) {
        QStringList text{caption, QString()};
        text += result.differences;
        ctx.ui.SetClipboardText(text.join(QStringLiteral("\r\n")));
    }
    return result;
}

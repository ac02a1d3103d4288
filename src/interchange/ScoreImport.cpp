#include "interchange/ScoreImport.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/EntryNameMatch.h"
#include "core/ListFilters.h"
#include "core/NameText.h"
#include "core/TablePaths.h"
#include "core/TitleCase.h"
#include "db/TableWalk.h"
#include "interchange/CommaScanner.h"
#include "interchange/CsvTextFile.h"
#include "interchange/CsvTrim.h"
#include "interchange/CsvValues.h"
#include "interchange/InterchangeDialogs.h"
#include "interchange/ScoreFileEntries.h"
#include "interchange/ScoreFilePreparation.h"
#include "interchange/SplitCsvLine.h"
#include "scoring/AwardLookup.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace {

const QString kLogPrefix = QStringLiteral("btnImportScoresClick - Error while importing scores: ");

// Points sheets carry a title block: their data begins on line 12.
constexpr int kPointsSheetFirstDataLine = 11;

struct MemberRow {
    int id = -1;
    QString rating;
};

// Members by folded entry name (the first of equal names wins), read once per import.
class MemberIndex {
public:
    explicit MemberIndex(Table& members) {
        if (!members.IsDefined())
            return;
        TableWalk walk(members);
        members.ClearFilter();
        for (members.First(); !members.Eof(); members.Next()) {
            const MemberRow row{int(members.AsInt(FieldName::MemberID)), members.AsString(FieldName::Rating)};
            const QString name = FoldEntryName(members.AsString(FieldName::EntryName));
            if (!byName_.contains(name))
                byName_.insert(name, row.id);
            ratings_.insert(row.id, row.rating);
        }
    }

    // -1 when no member has the name.
    int IdOf(const QString& entryName) const {
        if (entryName.isEmpty())
            return -1;
        return byName_.value(FoldEntryName(entryName), -1);
    }

    std::optional<QString> RatingOf(int id) const {
        const auto it = ratings_.constFind(id);
        if (it == ratings_.constEnd())
            return std::nullopt;
        return *it;
    }

private:
    QHash<QString, int> byName_;
    QHash<int, QString> ratings_;
};

struct CategoryRow {
    QString indicator;
    QString name;
};

// The category whose entry indicator starts the line, ignoring case. With indicators "c" and "cm" the
// longer one wins, so a "cm" line is not filed under "c".
class CategoryIndex {
public:
    explicit CategoryIndex(Table& categories) {
        if (!categories.IsDefined())
            return;
        TableWalk walk(categories);
        categories.ClearFilter();
        for (categories.First(); !categories.Eof(); categories.Next()) {
            const QString indicator = CsvTrim(categories.AsString(FieldName::EntryInd));
            if (!indicator.isEmpty())
                rows_.append({indicator, categories.AsString(FieldName::CatName)});
        }
    }

    const CategoryRow* Of(const QString& line) const {
        const CategoryRow* best = nullptr;
        for (const CategoryRow& row : rows_)
            if (line.startsWith(row.indicator, Qt::CaseInsensitive) &&
                (!best || row.indicator.size() > best->indicator.size()))
                best = &row;
        return best;
    }

private:
    QList<CategoryRow> rows_;
};

// Keeps bound grids from repainting for every posted line.
class ControlsDisabled {
public:
    explicit ControlsDisabled(Table& table) : table_(table) { table_.DisableControls(); }
    ~ControlsDisabled() { table_.EnableControls(); }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    Table& table_;
};

QString WithoutJpg(QString text) {
    return CsvTrim(text.remove(QStringLiteral(".jpg"), Qt::CaseInsensitive));
}

QString Quoted(const QString& text) {
    return QLatin1Char('"') + TitleCase(text) + QLatin1Char('"');
}

// A vote count of the competition-data file: below 1 means none.
Value CountOrUnset(int value) {
    return value < 1 ? Value() : Value(value);
}

// A mark of the competition-data file: an empty cell is no mark, 0 is a mark of 0.
Value MarkOrUnset(const QString& cell, const QLocale& locale) {
    bool readable = false;
    const int mark = TruncateToInt(ReadDecimal(cell, locale, &readable));
    return readable && mark >= 0 ? Value(mark) : Value();
}

class ScoreLineReader {
public:
    ScoreLineReader(AppContext& ctx, const ScoreImportOptions& options)
        : ctx_(ctx), entries_(ctx.db.entries), options_(options), members_(ctx.db.members),
          categories_(ctx.db.categories), month_(ctx) {}

    void Read(const QStringList& lines, ScoreFileKind kind, ScoreImportResult& result) {
        ControlsDisabled quiet(entries_);
        const int first = kind == ScoreFileKind::PointsSheet ? kPointsSheetFirstDataLine : 1;
        for (int i = first; i < lines.size(); ++i) {
            const QString& line = lines.at(i);
            const CategoryRow* category = categories_.Of(line);
            if (category) {
                pendingError_ = QStringLiteral("• ") + line;
                try {
                    if (kind == ScoreFileKind::PointsSheet)
                        ReadPointsLine(line, i + 1, *category, result);
                    else
                        ReadCompetitionDataLine(line, i + 1, *category, result);
                } catch (const TableError& e) {
                    // One bad line (a value too long for its field) must not stop the rest.
                    if (entries_.State() != TableState::Browse)
                        entries_.Cancel();
                    ctx_.LogError(kLogPrefix + e.Message());
                    result.errorLines << pendingError_;
                }
            }
            ctx_.ui.SetProgress(QStringLiteral("Updated: ") + QString::number(result.updated));
            ctx_.ui.ProcessEvents();
        }
    }

private:
    QList<qint64> ByMemberTitle(int memberId, const QString& category, const QString& title,
                                const QString& code) const {
        if (memberId < 0)
            return {};
        return month_.ByMemberTitle(memberId, category, title, code);
    }

    // Makes the one entry the line names current. A line that names no entry, several entries, or an
    // entry an earlier line of the file already set is reported and changes nothing: two lines must
    // never land on one entry, and a guess between two entries would put a result on the wrong one.
    bool TakeEntry(const QList<qint64>& ids, int lineNumber, ScoreImportResult& result) {
        QString problem;
        if (ids.size() > 1)
            problem =
                QStringLiteral(" - matches ") + QString::number(ids.size()) + QStringLiteral(" entries");
        else if (ids.size() == 1 && updated_.contains(ids.first()))
            problem = QStringLiteral(" - entry already updated by an earlier line");
        else if (ids.isEmpty() || !entries_.Locate({{FieldName::EntryID, Value(ids.first())}})) {
            result.errorLines << pendingError_;
            return false;
        }
        if (!problem.isEmpty()) {
            result.errorLines << pendingError_ + problem;
            ctx_.LogError(QStringLiteral("btnImportScoresClick - Line ") + QString::number(lineNumber) +
                          problem + QStringLiteral(": nothing changed"));
            return false;
        }
        updated_.insert(ids.first());
        return true;
    }

    void ReadPointsLine(const QString& line, int lineNumber, const CategoryRow& category,
                        ScoreImportResult& result) {
        CommaScanner cells(line);
        const QString code = CsvTrim(cells.Next()); // indicator and entry number: "o2"
        const QString entryName = cells.Next();
        const QString title = WithoutJpg(cells.Next());
        const QString scoreCell = cells.Next();
        bool readable = false;
        const int score = TruncateToInt(ReadDecimal(scoreCell, options_.locale, &readable));

        const QString errorStart = QStringLiteral("• ") + Quoted(title) + QStringLiteral(" by ") +
                                   Quoted(entryName) + QStringLiteral(" and score: ");
        pendingError_ = errorStart + (readable ? QString::number(score) : CsvTrim(scoreCell));
        // A blank or "DNS" score is no score: the entry keeps what it had.
        if (!readable) {
            result.errorLines << pendingError_;
            return;
        }
        // The sheet's name is compared as it stands: one with a space before or after it names nobody.
        const int memberId = CsvTrim(entryName) == entryName ? members_.IdOf(entryName) : -1;
        if (!TakeEntry(ByMemberTitle(memberId, category.name, title, code), lineNumber, result))
            return;
        const QString award = GetAward(
            ctx_.awards, memberId, score, ctx_.settings.MaxScore,
            [this](int id) { return members_.RatingOf(id); }, &ctx_.log);
        entries_.Edit();
        entries_.SetValue(FieldName::Mark, Value(score));
        entries_.SetValue(FieldName::Award, Value(award));
        entries_.Post();
        ++result.updated;
    }

    void ReadCompetitionDataLine(const QString& line, int lineNumber, const CategoryRow& category,
                                 ScoreImportResult& result) {
        CommaScanner cells(line);
        const QString fileName = CsvTrim(cells.NextCell());

        // "o1-smith john-sunset.jpg": indicator, entry number and separator, then name and title.
        const QString named = fileName.mid(3);
        const qsizetype dash = named.indexOf(QLatin1Char('-'));
        const QString entryName = dash < 0 ? QString() : CsvTrim(named.left(dash));
        const QString title = WithoutJpg(dash < 0 ? named : named.mid(dash + 1));

        const QString judge = NameText(CsvCellText(cells.NextCell()));
        const Value mark = MarkOrUnset(cells.NextCell(), options_.locale);
        const int votes = TruncateToInt(ReadDecimal(cells.NextCell(), options_.locale));
        const QString position = CsvCellText(cells.NextCell());
        const QString award = CsvCellText(cells.RestCell());

        pendingError_ = QStringLiteral("• ") + Quoted(title) + QStringLiteral(" by ") + Quoted(entryName) +
                        QStringLiteral(" with score: ") + (mark.IsNull() ? QString() : mark.AsString()) +
                        QStringLiteral(" and award: ") + award;
        // The file name is unique in the month; member, title and category serve files from elsewhere.
        QList<qint64> ids = month_.ByFileName(fileName);
        if (ids.isEmpty())
            ids = ByMemberTitle(members_.IdOf(entryName), category.name, title, month_.CodeOf(fileName));
        if (!TakeEntry(ids, lineNumber, result))
            return;
        // A line without a cell for a result the entry holds would clear what it does not set: a line cut
        // short reads so (a line break inside a name splits it in two). The whole file is refused then; an
        // empty cell that is there clears its result as the file asks.
        const qsizetype cellCount = SplitCsvLine(line).size();
        if ((cellCount < 3 && !entries_.IsNull(FieldName::Mark)) ||
            (cellCount < 5 && !entries_.AsString(FieldName::MonthPos).isEmpty()) ||
            (cellCount < 6 && !entries_.AsString(FieldName::Award).isEmpty())) {
            clearing_ << QStringLiteral("line ") + QString::number(lineNumber) + QStringLiteral(": \"") +
                             line + QLatin1Char('"');
            return;
        }
        entries_.Edit();
        entries_.SetValue(FieldName::Judge, Value(judge));
        entries_.SetValue(FieldName::Mark, mark);
        entries_.SetValue(FieldName::Votes, CountOrUnset(votes));
        entries_.SetValue(FieldName::MonthPos, Value(position));
        entries_.SetValue(FieldName::Award, Value(award));
        entries_.Post();
        ++result.updated;
    }

    AppContext& ctx_;
    Table& entries_;
    const ScoreImportOptions& options_;
    MemberIndex members_;
    CategoryIndex categories_;
    ScoreFileEntries month_;
    QSet<qint64> updated_; // entries set by an earlier line of the file
    QString pendingError_; // the report line of the line being read

public:
    QStringList clearing_; // lines that would empty results without setting them
};

void ReportImport(AppContext& ctx, const ScoreImportResult& result) {
    if (result.errorLines.isEmpty()) {
        ctx.ui.ShowMessage(ScoreImportDoneText(result.kind, result.updated));
        return;
    }
    ShowReportList(ctx.ui, kImportScoresErrorsCaption,
                   ScoreImportErrorsHeading(result.kind, int(result.errorLines.size())), result.errorLines);
}

// The closing steps, run however the import ended; false when the entries could not be saved.
bool FinishImport(AppContext& ctx) {
    Table& entries = ctx.db.entries;
    ApplyEntryDateFilter(ctx);
    if (!entries.IsDefined())
        return true;
    entries.First();
    bool saved = true;
    try {
        entries.Save(TablePath(ctx, TableId::Entries));
    } catch (const TableError& e) {
        saved = false;
        ctx.LogError(kLogPrefix + e.Message());
        ctx.ui.ShowError(QStringLiteral("Error while saving the imported scores: ") + e.Message());
    }
    ctx.ui.SetProgress(QStringLiteral("Count: ") + QString::number(entries.RecordCount()));
    return saved;
}

} // namespace

ScoreFileKind ScoreFileKindOf(const QStringList& lines) {
    if (lines.isEmpty())
        return ScoreFileKind::Unknown;
    const QString& first = lines.first();
    if (first.contains(QStringLiteral("Top scorers")))
        return ScoreFileKind::PointsSheet;
    if (first.contains(QStringLiteral("Filename")))
        return ScoreFileKind::CompetitionData;
    return ScoreFileKind::Unknown;
}

QString ScoreImportDoneText(ScoreFileKind kind, int updated) {
    const QString n = QString::number(updated);
    if (kind == ScoreFileKind::PointsSheet)
        return QStringLiteral("The scores for ") + n + QStringLiteral(" entries were updated.");
    return QStringLiteral("The Competition Data for ") + n + QStringLiteral(" entries were updated.");
}

QString ScoreImportErrorsHeading(ScoreFileKind kind, int errorCount) {
    const QString tail = QStringLiteral(" could not be updated - please refer to the detail below:");
    if (kind == ScoreFileKind::PointsSheet)
        return errorCount == 1 ? QStringLiteral("The score for 1 entry") + tail
                               : QStringLiteral("The scores for ") + QString::number(errorCount) +
                                     QStringLiteral(" entries") + tail;
    return errorCount == 1 ? QStringLiteral("The Competition Data for 1 entry") + tail
                           : QStringLiteral("The Competition Data for ") + QString::number(errorCount) +
                                 QStringLiteral(" entries") + tail;
}

ScoreImportResult ImportScores(AppContext& ctx, int year, int month, const ScoreImportOptions& options) {
    ScoreImportResult result;
    const QDate first = PrepareScoreFileMonth(ctx, year, month, ScoreFileDirection::Import);
    if (!first.isValid())
        return result;

    BusyState busy(ctx.ui);
    const QString path =
        ChooseInterchangeFile(ctx.ui, ctx.workFolder, ScoreImportDialog(), ScoreFileFolder(ctx));
    if (path.isEmpty()) {
        FinishImport(ctx);
        return result;
    }

    QStringList lines;
    QString error;
    if (!ReadTextLines(path, lines, &error)) {
        ctx.LogError(kLogPrefix + error);
        ctx.ui.ShowError(QStringLiteral("Error while importing scores: ") + error);
        result.outcome = ScoreFileOutcome::Failed;
        FinishImport(ctx);
        return result;
    }

    result.kind = ScoreFileKindOf(lines);
    if (result.kind == ScoreFileKind::Unknown) {
        ctx.ui.ShowMessage(kScoreFileFormatText);
        result.outcome = ScoreFileOutcome::Failed;
        FinishImport(ctx);
        return result;
    }

    ScoreLineReader reader(ctx, options);
    try {
        reader.Read(lines, result.kind, result);
    } catch (const TableError& e) {
        // Tables not set up as expected: what was posted stays and is saved below.
        ctx.LogError(kLogPrefix + e.Message());
    }
    if (!reader.clearing_.isEmpty()) {
        // Nothing of the file is kept: the entries go back to what their file holds.
        Table& entries = ctx.db.entries;
        try {
            entries.Load(entries.BoundPath());
        } catch (const TableError& e) {
            ctx.LogError(kLogPrefix + e.Message());
        }
        const QString text =
            QStringLiteral("The file was not imported: ") + QString::number(reader.clearing_.size()) +
            QStringLiteral(" of its lines would clear the score, position or award of an entry without "
                           "setting them (the file may be cut, or a name in it may hold a line break). "
                           "Nothing was changed. First: ") +
            reader.clearing_.first();
        ctx.LogError(kLogPrefix + text);
        ctx.ui.ShowError(text);
        result.updated = 0;
        result.outcome = ScoreFileOutcome::Failed;
        FinishImport(ctx);
        return result;
    }
    result.outcome = ScoreFileOutcome::Done;
    ReportImport(ctx, result);
    if (!FinishImport(ctx))
        result.outcome = ScoreFileOutcome::Failed; // what was read is not in the file
    return result;
}

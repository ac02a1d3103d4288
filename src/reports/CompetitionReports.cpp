/*
 * Carries out "Generate Report". GenerateReport checks the request and period and keeps the entry
 * and member views under TableWalk. It picks a target path, then hands over to RunSummary or
 * RunPositions. These filter the entries and build a PDF through TStatsPDFs or CSV lines, then
 * write the file. A destructor writes the report settings on each exit after a report was chosen.
 * MemberPosSession holds the category, rows and sort for the options window, which the caller
 * supplies as a callback.
 */
#include "reports/CompetitionReports.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/SettingsFile.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "interchange/CsvCells.h"
#include "interchange/CsvTextFile.h"
#include "reports/ChartLabels.h"
#include "reports/CompetitionSummary.h"
#include "reports/TStatsPDFs.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>
#include <exception>

namespace {

const QString kNoRecords =
    QStringLiteral("No records found - please check your selected period and/or member(s)");
const QString kNoPositionRecords = QStringLiteral("No records found - please check your selected period");
const QString kSummaryPdfError =
    QStringLiteral("Error occured while trying to create the Stats PDF (option 1/2): ");
const QString kSummaryCsvError =
    QStringLiteral("Error occured while trying to create the Stats .csv (option 1/2): ");
const QString kPositionsPdfError = QStringLiteral("Error occured while trying to create the Stats PDF (3): ");
const QString kPositionsCsvError =
    QStringLiteral("Error occured while trying to create the Stats .csv (option 3): ");

// The log line carries the action's name as a prefix; the user sees only the message.
void Fail(AppContext& ctx, const QString& message) {
    ctx.LogError(QStringLiteral("btnGenerateReportClick - ") + message);
    ctx.ui.ShowError(message);
}

// The document whole or nothing under the chosen name: an older file stays when writing fails.
bool WriteBytes(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // Qt reports a write that fails only when its buffer is flushed through flush() alone: unchecked,
    // commit() would put a cut or empty file in place of the old one.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit())
        return true;
    *error = QStringLiteral("Unable to write ") + QDir::toNativeSeparators(path) + QStringLiteral(": ") +
             file.errorString();
    // Drops the unfinished save. The error text is read before this call.
    file.cancelWriting();
    return false;
}

// One month gives a single month text. A range joins two month texts with " to ".
QString PeriodText(const QDate& start, const QDate& end) {
    QString text = LongMonthText(start);
    if (start != end)
        text += QStringLiteral(" to ") + LongMonthText(end);
    return text;
}

QString TemporaryReportPath(const QString& ext) {
    const QString folder = QDir::tempPath() + QLatin1Char('/');
    for (;;) {
        // The first 8 of the UUID's 32 hex digits, upper-cased. The loop draws again only while
        // that name is already taken.
        const QString name = QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper();
        const QString path = folder + name + QLatin1Char('.') + ext;
        if (!QFileInfo::exists(path))
            return path;
    }
}

QString ChooseTarget(AppContext& ctx, const ReportRequest& r) {
    const QString ext = r.pdf ? QStringLiteral("pdf") : QStringLiteral("csv");
    // Opening a temporary file skips the save dialog and leaves LastStatsDir unchanged.
    if (r.openFile)
        return TemporaryReportPath(ext);
    FileChoice choice;
    choice.title = QStringLiteral("Export stats");
    const QString last = ctx.settings.LastStatsDir;
    // Falls back to the work folder when the remembered folder is empty or no longer a folder.
    choice.initialFolder = !last.isEmpty() && QFileInfo(last).isDir() ? last : ctx.workFolder;
    choice.defaultName =
        ReportFileBaseName(r.report, r.selection.start, r.selection.end) + QLatin1Char('.') + ext;
    choice.defaultExt = ext;
    choice.filter = r.pdf ? QStringLiteral("Portable Document Format files|*.pdf|All files|*.*")
                          : QStringLiteral("Comma Delimited files|*.csv|All files|*.*");
    const QString path = ctx.ui.ChooseSaveFile(choice);
    if (!path.isEmpty()) {
        // Stored with forward slashes and a trailing slash. It reaches the settings file only
        // through WriteReportSettings.
        QString folder = QDir::fromNativeSeparators(QFileInfo(path).absolutePath());
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        ctx.settings.LastStatsDir = folder;
    }
    return path;
}

void AppendDistribution(QStringList& lines, const ScoreBins& bins) {
    QStringList counts;
    for (int c : bins.counts)
        counts << QString::number(c);
    // Four lines: the heading, the bin labels, the counts and a blank line.
    lines << QuotedLine({QStringLiteral("Score Distribution:")}) << QuotedLine(bins.labels)
          << QuotedLine(counts) << QString();
}

QStringList SummaryCsv(AppContext& ctx, const CompetitionSummary& s, const ReportRequest& r) {
    const Settings& st = ctx.settings;
    QStringList lines;
    try {
        lines << QuotedLine({st.ClubName + QStringLiteral(" - Competition Summary Report: ") +
                             PeriodText(r.selection.start, r.selection.end)})
              << QString();
        // An index of 2 or above marks one member, the same test RunSummary uses for `single`.
        if (r.selection.memberIndex >= 2)
            lines << QuotedLine({QStringLiteral("Member: ") + r.selection.memberText}) << QString();
        for (const SummaryBlock& m : s.months) {
            lines << QuotedLine({QStringLiteral("Competition Results for ") + LongMonthText(m.month)})
                  << QString();
            lines << QuotedLine({QStringLiteral("Entries"), QStringLiteral("Average"),
                                 QStringLiteral("Judge(s)"), QStringLiteral("Set-subject for the month")})
                  << QuotedLine({QString::number(m.count), BlockAverageText(m), m.judges, m.subject})
                  << QString();
            QStringList cells;
            for (qsizetype i = 0; i < m.catCounts.size(); ++i)
                cells << CategoryCellText(m.catCounts[i], m.catSums[i]);
            lines << QuotedLine(s.categories) << QuotedLine(cells) << QString();
            AppendDistribution(lines, BinScores(m.dist, st.GraphLow, st.GraphHigh, st.MaxScore));
            lines << QString() << QString();
        }
        // Totals for the whole period follow only when more than one month was summarised. The
        // heading line is omitted when empty.
        if (s.moreThanOneMonth) {
            if (!s.periodHeading.isEmpty())
                lines << QuotedLine({s.periodHeading});
            QStringList captions{QStringLiteral("Entries"), QStringLiteral("Average")};
            QStringList cells{QString::number(PeriodEntries(s.period)), PeriodAverageText(s.period)};
            for (qsizetype i = 0; i < s.period.catCounts.size(); ++i)
                cells << CategoryCellText(s.period.catCounts[i], s.period.catSums[i]);
            // The two captions come before the category names so the header lines up with the
            // cells.
            lines << QuotedLine(captions + s.categories) << QuotedLine(cells) << QString();
            AppendDistribution(lines, BinScores(s.period.dist, st.GraphLow, st.GraphHigh, st.MaxScore));
        }
    } catch (const std::exception& e) {
        // What was built so far is still saved.
        ctx.LogError(QStringLiteral("btnGenerateReportClick - AddCSVSummary: ") +
                     QString::fromLocal8Bit(e.what()));
    }
    return lines;
}

QList<SummaryEntry> SortedEntries(Table& entries) {
    QList<SummaryEntry> list;
    const int date = entries.FieldIndex(FieldName::CompDate);
    const int judge = entries.FieldIndex(FieldName::Judge);
    const int mark = entries.FieldIndex(FieldName::Mark);
    const int cat = entries.FieldIndex(FieldName::Category);
    list.reserve(entries.RecordCount());
    // Rows are read in view order, which RunSummary sets to date, then judge.
    for (int r = 0; r < entries.RecordCount(); ++r)
        list.append({entries.GetValue(r, date).AsDate(), entries.GetValue(r, judge).AsString(),
                     int(entries.GetValue(r, mark).AsInt()), entries.GetValue(r, cat).AsString()});
    return list;
}

ReportOutcome RunSummary(AppContext& ctx, const ReportRequest& r, const QString& path) {
    ReportOutcome out;
    Table& entries = ctx.db.entries;
    const ReportSelection& sel = r.selection;
    const std::optional<Predicate> member = ReportMemberCondition(ctx, sel);
    // No member condition means no member matched the selection, which counts as no records.
    if (!member || !entries.IsDefined()) {
        ctx.ui.ShowMessage(kNoRecords);
        return out;
    }
    QList<Predicate> parts{ReportPeriodCondition(sel.start, sel.end), *member};
    // Excluded categories are filtered out by not-equal clauses. With categories A, B and C and
    // kept A and C, the clause Category != B is added.
    if (r.excludeNoScore || r.excludeAnon) {
        const QStringList kept = SummaryCategoryOrder(ctx.db.categories, r.excludeNoScore, r.excludeAnon);
        for (const QString& name : SummaryCategoryOrder(ctx.db.categories, false, false))
            if (!kept.contains(name))
                parts << Predicate::Ne(FieldName::Category, name);
    }
    entries.SetView(Predicate::And(parts), QStringLiteral("CompDate;Judge__IdxA"));
    if (entries.IsEmpty()) {
        ctx.ui.ShowMessage(kNoRecords);
        return out;
    }
    SummaryOptions options;
    options.start = sel.start;
    options.end = sel.end;
    options.maxScore = ctx.settings.MaxScore;
    // Only the period is summarised for the SummaryPeriod report or when start and end are the
    // same date.
    options.periodOnly = r.report == ReportKind::SummaryPeriod || sel.start == sel.end;
    const bool single = sel.memberIndex >= 2;
    const QList<SummaryEntry> sorted = SortedEntries(entries);
    const QHash<QDate, QString> subjects = SubjectsByMonth(ctx.db.subjects);

    QString error;
    if (r.pdf) {
        // The PDF leaves the excluded categories out of its tables.
        const QStringList cats = SummaryCategoryOrder(ctx.db.categories, r.excludeNoScore, r.excludeAnon);
        const CompetitionSummary s = SummariseEntries(sorted, cats, subjects, options);
        TStatsPDFs doc(ctx);
        doc.AddImageFile(ctx.settings.ClubLogoFilename, QStringLiteral("ClubLogo"));
        doc.SetupPage(QStringLiteral("ClubLogo"),
                      QStringLiteral("Competition Summary Report<BR>") + PeriodText(sel.start, sel.end),
                      ctx.settings.ClubName);
        doc.AddSummaryTable(s, sel.memberText, single,
                            {ctx.settings.GraphLow, ctx.settings.GraphHigh, ctx.settings.MaxScore});
        const std::optional<QByteArray> bytes =
            doc.ProducePage(r.report == ReportKind::SummaryWithMonths && sel.start != sel.end, true);
        // No bytes and a failed write both end in Fail with their reason.
        if (!bytes)
            error = QStringLiteral("the document could not be written");
        else if (WriteBytes(path, *bytes, &error))
            out.written = true;
        if (!out.written)
            Fail(ctx, kSummaryPdfError + error);
    } else {
        // The CSV lists every category in order. Entries of excluded categories were already
        // filtered out of the view.
        const QStringList cats = SummaryCategoryOrder(ctx.db.categories, false, false);
        const CompetitionSummary s = SummariseEntries(sorted, cats, subjects, options);
        if (WriteTextLines(path, SummaryCsv(ctx, s, r), &error))
            out.written = true;
        else
            Fail(ctx, kSummaryCsvError + error);
    }
    // The path is set even on failure; `written` tells whether the file is usable.
    out.path = path;
    return out;
}

ReportOutcome RunPositions(AppContext& ctx, const ReportRequest& r, const QString& path,
                           const MemberPosDialog& dialog) {
    ReportOutcome out;
    Table& entries = ctx.db.entries;
    const ReportSelection& sel = r.selection;
    // The view is limited to the period only, with no member condition.
    if (entries.IsDefined())
        entries.SetView(ReportPeriodCondition(sel.start, sel.end), QString());
    if (!entries.IsDefined() || entries.IsEmpty()) {
        ctx.ui.ShowMessage(kNoPositionRecords);
        return out;
    }
    MemberPosSession session(ctx, sel.start, sel.end);
    // Without a dialog, or when it is cancelled, there is no report and the outcome's path stays
    // empty.
    if (!dialog || !dialog(session))
        return out;
    const QString category = session.Category();
    QString error;
    // An exception in either format is logged and shown as a general error. The path is still set
    // afterwards.
    try {
        if (r.pdf) {
            TStatsPDFs doc(ctx);
            doc.AddImageFile(ctx.settings.ClubLogoFilename, QStringLiteral("ClubLogo"));
            QString text = QStringLiteral("Member Position Report<BR>") + PeriodText(sel.start, sel.end);
            // Under SplitCellLines' rules the space keeps an empty line before the category,
            // whereas "<BR><BR>" would collapse into one break.
            if (!category.isEmpty())
                text += QStringLiteral("<BR> <BR>Category: ") + category;
            doc.SetupPage(QStringLiteral("ClubLogo"), text, ctx.settings.ClubName);
            doc.AddMemberPosTable(session.Rows(), session.include);
            const std::optional<QByteArray> bytes = doc.ProducePage(false, true);
            if (!bytes)
                error = QStringLiteral("the document could not be written");
            else if (WriteBytes(path, *bytes, &error))
                out.written = true;
            if (!out.written)
                Fail(ctx, kPositionsPdfError + error);
        } else {
            const QStringList lines = MemberPosCsvLines(ctx.settings.ClubName, PeriodText(sel.start, sel.end),
                                                        category, session.Rows(), session.include);
            if (WriteTextLines(path, lines, &error))
                out.written = true;
            else
                Fail(ctx, kPositionsCsvError + error);
        }
    } catch (const std::exception& e) {
        const QString what = QString::fromLocal8Bit(e.what());
        ctx.LogError(QStringLiteral("btnGenerateReportClick - General Error occured: ") + what);
        ctx.ui.ShowError(QStringLiteral("Error occured: ") + what);
    }
    out.path = path;
    return out;
}

void WriteReportSettings(AppContext& ctx, const ReportRequest& r) {
    // The exclusion flags are remembered only for the two summary reports. The other settings are
    // remembered for every report.
    if (r.report == ReportKind::SummaryWithMonths || r.report == ReportKind::SummaryPeriod) {
        RememberSetting(ctx, &Settings::ReportExcludeCatsNoScore, r.excludeNoScore);
        RememberSetting(ctx, &Settings::ReportExcludeCatsAnon, r.excludeAnon);
    }
    RememberSetting(ctx, &Settings::ReportFormatPDF, r.pdf);
    RememberSetting(ctx, &Settings::ReportActionOpen, r.openFile);
    RememberSetting(ctx, &Settings::LastStatsDir, ctx.settings.LastStatsDir);
}

} // namespace

QStringList ReportPickItems() {
    // The order matches the ReportKind values 0 to 2.
    return {QStringLiteral("Competition Summary Report (Montly stats included)"),
            QStringLiteral("Competition Summary Report"),
            QStringLiteral("Member Position Reports (Applicable to All members)")};
}

QString ReportFileBaseName(ReportKind report, const QDate& start, const QDate& end) {
    const QString name = report == ReportKind::MemberPositions ? QStringLiteral("Member Position Report")
                                                               : QStringLiteral("Competition Summary Report");
    const QString s = start.toString(QStringLiteral("yyyyMM"));
    // Whole dates are compared. Two different days of one month therefore give "from X to X", with
    // the same month twice.
    if (start == end)
        return name + QStringLiteral(" for ") + s;
    return name + QStringLiteral(" from ") + s + QStringLiteral(" to ") +
           end.toString(QStringLiteral("yyyyMM"));
}

MemberPosSession::MemberPosSession(AppContext& ctx, QDate start, QDate end)
    : ctx_(ctx), start_(start), end_(end) {
    // The pick-all item comes first, then the names in the order of the CatName index.
    categories_ << kPickAll;
    QStringList names;
    Table& cats = ctx.db.categories;
    if (cats.IsDefined()) {
        TableWalk walk(cats);
        cats.SetView(Predicate(), QStringLiteral("CatName__IdxA"));
        for (int r = 0; r < cats.RecordCount(); ++r)
            names << cats.GetValue(r, FieldName::CatName).AsString();
    }
    categories_ << names;
    // The first fill covers every category.
    ChooseCategory(QString());
}

void MemberPosSession::ChooseCategory(const QString& category) {
    // The pick-all item and an empty text both mean no category filter.
    category_ = category == kPickAll ? QString() : category;
    Table& entries = ctx_.db.entries;
    rows_.clear();
    if (!entries.IsDefined())
        return;
    TableWalk walk(entries);
    Predicate filter = ReportPeriodCondition(start_, end_);
    if (!category_.isEmpty())
        filter = filter && Predicate::Eq(FieldName::Category, category_);
    entries.SetView(filter, QString());
    rows_ = PopulateReportTableData(ctx_);
    // Sorting is skipped only for total mark descending with member id second. In that one sort
    // state the rows stay as PopulateReportTableData returns them.
    if (sort_.col1 != MpTotMark || !sort_.byMemberIdSecond || !sort_.descending)
        sort_.Apply(rows_);
}

void MemberPosSession::SortBy(int column) {
    // The click updates the sort state, and the rows are re-sorted at once.
    sort_.Click(column);
    sort_.Apply(rows_);
}

bool MemberPosSession::AnyIncluded() const {
    return std::any_of(std::begin(include), std::end(include), [](bool b) { return b; });
}

ReportOutcome GenerateReport(AppContext& ctx, const ReportRequest& request, const MemberPosDialog& dialog) {
    ReportOutcome out;
    if (request.report == ReportKind::None) {
        ctx.ui.ShowMessage(QStringLiteral("Please select a report"));
        return out;
    }
    // The destructor runs on every return below, including a failed period check and a missing
    // file name. It does not run on the return for no report selected.
    struct SettingsAtEnd {
        AppContext& ctx;
        const ReportRequest& r;
        ~SettingsAtEnd() { WriteReportSettings(ctx, r); }
    } settingsAtEnd{ctx, request};

    if (CheckReportPeriod(ctx, request.selection.start, request.selection.end) != PeriodCheck::Go)
        return out;

    // The lists' filters, orders and rows come back on every way out.
    TableWalk entriesWalk(ctx.db.entries);
    TableWalk membersWalk(ctx.db.members);
    // The members list's filter is cleared while its view is kept by the walk.
    ctx.db.members.ClearFilter();

    const QString path = ChooseTarget(ctx, request);
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("No Filename specified."));
        return out;
    }
    // The busy state covers the summary run. The member positions path ends it early for its
    // options window.
    BusyState busy(ctx.ui);
    if (request.report == ReportKind::MemberPositions) {
        busy.End(); // the options window is the user's to work in
        out = RunPositions(ctx, request, path, dialog);
    } else {
        out = RunSummary(ctx, request, path);
    }
    busy.End();
    // The file is opened only when it was written, opening was asked for, and the file exists.
    out.open = out.written && request.openFile && QFileInfo::exists(out.path);
    return out;
}

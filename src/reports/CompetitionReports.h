#pragma once

#include "reports/MemberPositions.h"
#include "reports/ReportSelection.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class AppContext;

// The three reports of the reports tab's pick-list, by index.
enum class ReportKind { None = -1, SummaryWithMonths = 0, SummaryPeriod = 1, MemberPositions = 2 };

// The pick-list's texts, in index order.
QStringList ReportPickItems();

// What the reports tab holds when "Generate Report" is clicked.
struct ReportRequest {
    ReportKind report = ReportKind::None;
    ReportSelection selection;
    bool excludeNoScore = false; // "Exclude Entries in Categories NOT set as "Must be scored""
    bool excludeAnon = false;    // "Exclude Entries in Categories set as "Treat Anonymously""
    bool pdf = true;             // PDF file, else .csv file
    bool openFile = true;        // a temporary file opened with the system's viewer, else saved
};

// The member position options window's side of the run: the rows of the period, refilled for a chosen
// category and sorted by the clicked columns.
class MemberPosSession {
public:
    MemberPosSession(AppContext& ctx, QDate start, QDate end);

    // "<All>", then the category names sorted by name.
    const QStringList& Categories() const { return categories_; }
    // Fills the rows again for a category ("<All>" or empty: every category), keeping the sort.
    void ChooseCategory(const QString& category);
    const QString& Category() const { return category_; }
    // A click on a column's panel or arrow.
    void SortBy(int column);
    const MemberPosSort& Sort() const { return sort_; }
    const QList<MemberPosRow>& Rows() const { return rows_; }

    // The include boxes: Last Name and First Name exclude Display Name; initially boxes 2 to 7.
    bool include[MpColumnCount] = {false, false, true, true, true, true, true, true};
    void Tick(int column, bool ticked) { TickMemberPosColumn(include, column, ticked); }
    // "Generate Report" closes the window only when a box is ticked.
    bool AnyIncluded() const;

private:
    AppContext& ctx_;
    QDate start_;
    QDate end_;
    QStringList categories_;
    QString category_;
    MemberPosSort sort_;
    QList<MemberPosRow> rows_;
};

// Shows the options window over the session; false when it was cancelled (no report).
using MemberPosDialog = std::function<bool(MemberPosSession& session)>;

struct ReportOutcome {
    bool written = false;
    QString path;      // the file written
    bool open = false; // open it with the system's default program
};

// "Generate Report" (btnGenerateReportClick): the range check, the target file (a temporary file to open,
// or a save dialog starting in LastStatsDir), then the summary or the member positions, as PDF or CSV,
// written whole through a temporary file. The entry and member lists' views are put back afterwards, and
// the report settings are written at the end of every run that had a report selected.
ReportOutcome GenerateReport(AppContext& ctx, const ReportRequest& request, const MemberPosDialog& dialog);

// The proposed file name without extension ("Competition Summary Report from 202601 to 202612", ...).
QString ReportFileBaseName(ReportKind report, const QDate& start, const QDate& end);

/*
 * Backs the awards dialog, which edits award names, their range grid and point allocations. Names
 * sit in memo_ without the placeholder. The grid sits in rows_, one row per name with six rating
 * columns. Both reach the live lists only through SaveSettings, which runs CheckAwardRanges first.
 * Point allocations are edited in live_ directly, and choices_ lists the names not yet allocated.
 * changed_ marks unsaved name and grid edits for CanClose.
 */
#include "scoring/AwardsEditor.h"

#include "core/Ui.h"
#include "scoring/AwardDefaults.h"
#include "scoring/AwardLookup.h"
#include "scoring/AwardRangeCheck.h"
#include "scoring/AwardSettings.h"

#include <algorithm>

namespace {
constexpr int RatingColumns = 6;

// Both sides are trimmed, so " gold " matches "Gold".
bool ContainsIgnoringCase(const QStringList& list, const QString& name) {
    for (const QString& s : list)
        if (s.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList MonthlyPositionNames() {
    return {QStringLiteral("Monthly 1st Place"), QStringLiteral("Monthly 2nd Place"),
            QStringLiteral("Monthly 3rd Place")};
}
} // namespace

AwardsEditor::AwardsEditor(AwardLists& live, Ui& ui, IniStore& ini, int maxScore, const ErrorLog* log)
    : live_(live), ui_(ui), ini_(ini), maxScore_(maxScore), log_(log) {
    // memo_ starts as the live names after position 0, trimmed, so row r belongs to award position
    // r + 1.
    for (int k = 1; k < live_.AwardStrings.size(); ++k)
        memo_.append(live_.AwardStrings[k].trimmed());
    ResizeRows();
    for (int rating = 1; rating <= RatingColumns; ++rating) {
        int row = 0;
        // Blank pieces are skipped and pieces beyond the number of names are dropped, so rows fill
        // from the top.
        for (const QString& piece : live_.AwardRanges[rating].split(QLatin1Char('|'))) {
            if (piece.trimmed().isEmpty())
                continue;
            if (row >= rows_.size())
                break;
            rows_[row++][rating - 1] = piece.trimmed();
        }
    }
    RebuildChoices();
}

void AwardsEditor::ResizeRows() {
    // Rows are added or removed only at the end, so existing cells keep their row numbers
    // whichever name line was edited.
    while (rows_.size() > memo_.size())
        rows_.removeLast();
    while (rows_.size() < memo_.size())
        rows_.append(QStringList(RatingColumns, QString()));
}

void AwardsEditor::SetMemoLines(const QStringList& lines) {
    memo_ = lines;
    ResizeRows();
    changed_ = true;
}

bool AwardsEditor::AddAward() {
    QString name;
    if (!ui_.InputQuery(QStringLiteral("Please enter an Award"), QStringLiteral("Award:"), name))
        return false;
    name = name.trimmed();
    if (name.isEmpty()) {
        ui_.ShowMessage(QStringLiteral("No Award captured - Use <None> as the \"No Award\" placeholder."));
        return false;
    }
    if (ContainsIgnoringCase(memo_, name)) {
        ui_.ShowMessage(QStringLiteral("Award already exists."));
        return false;
    }
    memo_.append(name);
    ResizeRows();
    changed_ = true;
    return true;
}

bool AwardsEditor::DeleteAward(int line) {
    // An out-of-range line reads as an empty name and is refused like a blank one.
    const QString name = line >= 0 && line < memo_.size() ? memo_[line].trimmed() : QString();
    if (name.isEmpty()) {
        ui_.ShowMessage(QStringLiteral("Select an Award to Delete."));
        return false;
    }
    if (!ui_.AskYesNo(QStringLiteral("A you sure you want to Delete the Award: ") + name +
                          QStringLiteral("?"),
                      QStringLiteral("Delete Award"), MsgButton::No))
        return false;
    memo_.removeAt(line);
    ResizeRows();
    changed_ = true;
    return true;
}

int AwardsEditor::MoveAward(int line, bool up) {
    if (line < 0 || line >= memo_.size())
        return line;
    const int to = up ? line - 1 : line + 1;
    if (to < 0 || to >= memo_.size())
        return line;
    // Only the names swap; the grid rows stay where they are.
    memo_.swapItemsAt(line, to);
    changed_ = true;
    return to;
}

QString AwardsEditor::RowAwardName(int row) const {
    const QString name = row >= 0 && row < memo_.size() ? memo_[row].trimmed() : QString();
    // A blank or missing name shows as the placeholder in prompts.
    return name.isEmpty() ? NoAwardName : name;
}

bool AwardsEditor::AskRangeValue(const QString& caption, const QString& prompt, int preset, int& value) {
    QString text = QString::number(preset);
    if (!ui_.InputQuery(caption, prompt, text))
        return false;
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    // Only whole numbers within 0..maxScore_ pass. On refusal, `value` still holds whatever was
    // parsed and false is returned.
    if (!ok || value < 0 || value > maxScore_) {
        ui_.ShowMessage(
            QStringLiteral("Entered Value must be equal to or more than 0 and less than or equal to "
                           "the maximun allowed Score (currently %1).")
                .arg(maxScore_));
        return false;
    }
    return true;
}

bool AwardsEditor::EditRange(int row, int column) {
    if (row < 0 || row >= rows_.size() || column < 0 || column >= RatingColumns)
        return false;
    const QString where = RowAwardName(row) + QStringLiteral(", ") + RatingColumnName(column + 1);
    const auto current = ParseRangePiece(rows_[row][column]);
    // Unreadable ends (-1) and cells that cannot be parsed preset the prompts to 0.
    const int presetLow = current ? qMax(current->low, 0) : 0;
    const int presetHigh = current ? qMax(current->high, 0) : 0;
    int low = 0;
    int high = 0;
    // Cancelling or refusing the low value stops before the high prompt; the cell changes only
    // when both values pass.
    if (!AskRangeValue(QStringLiteral("Lowest Score for award: ") + where, QStringLiteral("Range Low Value:"),
                       presetLow, low))
        return false;
    if (!AskRangeValue(QStringLiteral("Highest Score for award: ") + where,
                       QStringLiteral("Range High Value:"), presetHigh, high))
        return false;
    // The cell is stored in padded form, so 5 and 12 give "005 - 012".
    rows_[row][column] = RangeCell(low, high);
    changed_ = true;
    return true;
}

// Candidates are the live award names and the three monthly positions. A name already in the point
// list or already chosen is left out, ignoring case.
void AwardsEditor::RebuildChoices() {
    choices_.clear();
    QStringList candidates;
    for (int k = 1; k < live_.AwardStrings.size(); ++k)
        if (!live_.AwardStrings[k].trimmed().isEmpty())
            candidates.append(live_.AwardStrings[k].trimmed());
    candidates += MonthlyPositionNames();
    QStringList taken;
    for (const TAwardPoint& p : live_.AwardPoints)
        taken.append(p.Award);
    for (const QString& c : candidates)
        if (!ContainsIgnoringCase(taken, c) && !ContainsIgnoringCase(choices_, c))
            choices_.append(c);
}

void AwardsEditor::ReorderPoints() {
    // Awards first in award order, then positions and names of removed awards by name.
    QList<TAwardPoint> awards;
    QList<TAwardPoint> others = live_.AwardPoints;
    for (int k = 1; k < live_.AwardStrings.size(); ++k) {
        const QString award = live_.AwardStrings[k].trimmed();
        // The index advances only when nothing is taken, because takeAt shifts the rest down.
        for (int i = 0; i < others.size();) {
            if (!award.isEmpty() && others[i].Award.trimmed().compare(award, Qt::CaseInsensitive) == 0)
                awards.append(others.takeAt(i));
            else
                ++i;
        }
    }
    // stable_sort keeps names that are equal, ignoring case, in their earlier order.
    std::stable_sort(others.begin(), others.end(), [](const TAwardPoint& a, const TAwardPoint& b) {
        return a.Award.compare(b.Award, Qt::CaseInsensitive) < 0;
    });
    // With awards Bronze and Gold and pairs Monthly 1st Place, Gold and Apple, the result is Gold,
    // Apple, Monthly 1st Place.
    live_.AwardPoints = awards + others;
}

bool AwardsEditor::AddPointAllocation(const QString& name) {
    if (name.trimmed().isEmpty()) {
        ui_.ShowMessage(QStringLiteral("Please select an Award."));
        return false;
    }
    QString text = QStringLiteral("1");
    if (!ui_.InputQuery(QStringLiteral("Points allocated to: ") + name, QStringLiteral("Points:"), text))
        return false;
    bool ok = false;
    const int points = text.trimmed().toInt(&ok);
    // Points must be whole numbers from 1 to 1000.
    if (!ok || points < 1 || points > 1000) {
        ui_.ShowMessage(QStringLiteral("Enter a value between 1 and 1000"));
        return false;
    }
    live_.AwardPoints.append({name, points});
    // The new name leaves the choices before the list is reordered.
    RebuildChoices();
    ReorderPoints();
    return true;
}

bool AwardsEditor::DeletePointAllocation(int row) {
    const QString name =
        row >= 0 && row < live_.AwardPoints.size() ? live_.AwardPoints[row].Award : QString();
    if (name.trimmed().isEmpty()) {
        ui_.ShowMessage(QStringLiteral("Select an Award / Point allocation to Delete."));
        return false;
    }
    if (!ui_.AskYesNo(QStringLiteral("A you sure you want to Delete the Award / Point allocation for: ") +
                          name + QStringLiteral("?"),
                      QStringLiteral("Delete Award / Point allocation"), MsgButton::No))
        return false;
    // Removing a pair returns its name to the choices.
    live_.AwardPoints.removeAt(row);
    RebuildChoices();
    return true;
}

bool AwardsEditor::LoadDefaults() {
    if (!ui_.AskYesNo(
            QStringLiteral("Are you sure you want to Load the default values for the Awards, Points "
                           "allocated to Awards as well as the Mark ranges per star rating?"),
            QStringLiteral("Load Default values"), MsgButton::No))
        return false;
    const QStringList awards = DefaultAwardStrings();
    // The name list drops its placeholder to match memo_, and the five default names give five
    // rows.
    memo_ = awards.mid(1);
    ResizeRows();
    // Point defaults go into live_ straight away, before any save.
    live_.AwardPoints = DefaultAwardPoints(awards);
    for (int rating = 1; rating <= RatingColumns; ++rating) {
        const QStringList cells = DefaultRangeCells(rating, maxScore_);
        // Only as many cells are filled as both the rows and the defaults provide.
        for (int row = 0; row < rows_.size() && row < cells.size(); ++row)
            rows_[row][rating - 1] = cells[row];
    }
    RebuildChoices();
    changed_ = true;
    return true;
}

bool AwardsEditor::SaveSettings() {
    // Blank names are dropped and the rest trimmed behind a new placeholder; the grid columns are
    // taken from every row.
    QStringList awardStrings{QString()};
    for (const QString& line : memo_)
        if (!line.trimmed().isEmpty())
            awardStrings.append(line.trimmed());
    QList<QStringList> columns;
    for (int col = 0; col < RatingColumns; ++col) {
        QStringList cells;
        for (const QStringList& row : rows_)
            cells.append(row[col]);
        columns.append(cells);
    }
    // Any coverage or overlap problem stops the save with nothing written, and the whole list is
    // shown in one message.
    const QStringList problems = CheckAwardRanges(awardStrings, columns, maxScore_, log_);
    if (!problems.isEmpty()) {
        ui_.ShowMessage(problems.join(QLatin1Char('\n')));
        return false;
    }
    live_.AwardStrings = awardStrings;
    for (int col = 0; col < RatingColumns; ++col)
        live_.AwardRanges[col + 1] = JoinRangeCells(columns[col]);
    // Names and ranges are written first. The choices and the point order are then rebuilt from
    // the new names, so the points are written last, in their new order.
    WriteAwardStrings(ini_, live_);
    WriteAwardRanges(ini_, live_);
    RebuildChoices();
    ReorderPoints();
    WriteAwardPoints(ini_, live_);
    changed_ = false;
    return true;
}

// With nothing unsaved the dialog closes without asking; otherwise No is the default answer.
bool AwardsEditor::CanClose() {
    if (!changed_)
        return true;
    return ui_.AskYesNo(
        QStringLiteral("Changes were made and not saved.  Are you sure you want to close the screen "
                       "without saving the changes?"),
        QStringLiteral("Close without saving"), MsgButton::No);
}

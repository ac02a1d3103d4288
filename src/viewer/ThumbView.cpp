/*
 * Holds the thumbnail view's state without its window. ShowThumbs resets the state, filters the
 * entries table to a collection through ChooseCollection, picks the columns and calls Plan. Plan
 * walks the table rows into cells with positions and labels until the scroll limit is reached. The
 * window then builds the pictures and reports how many it drew through FinishBuild. Select,
 * VoteKey, ToggleFlag and Photographer act on the selected cell by locating its entry by id, and
 * they report through Say.
 */
#include "viewer/ThumbView.h"

#include "core/AppContext.h"
#include "core/SettingsFile.h"
#include "db/FieldNames.h"
#include "db/TableError.h"
#include "db/TableWalk.h"
#include "scoring/EntryVotes.h"
#include "scoring/SaveEntriesTable.h"
#include "viewer/ViewerHost.h"

#include <QFileInfo>

namespace {
const QString kStopped = QStringLiteral("User intervention - not all Thumbnails were drawn.");
const QString kLimit =
    QStringLiteral("Not all thumbnails could be drawn - try to increase the number of thumbs "
                   "per row or decrease the amount of thumbs to be viewed");

// Surrounding blanks and case are ignored, so " yes " counts as flagged; an empty value does not.
bool IsYes(const QString& s) {
    return s.trimmed().compare(QStringLiteral("Yes"), Qt::CaseInsensitive) == 0;
}
} // namespace

ThumbView::ThumbView(AppContext& ctx, ViewerHost& host) : ctx_(ctx), host_(host) {}

int ThumbView::Columns() const {
    // A value of zero means neither ShowThumbs nor the slider has set the winners' columns, so the
    // setting applies.
    if (Winners())
        return winnerColumns_ > 0 ? winnerColumns_ : ctx_.settings.WinnerThumbsPerRow;
    return ctx_.settings.ThumbsPerRow;
}

ThumbOpenResult ThumbView::ShowThumbs(const ThumbRequest& request) {
    // Every piece of view state is reset, so a selection, caption or typed votes from the previous
    // collection cannot carry over into this one.
    request_ = request;
    cells_.clear();
    selected_ = -1;
    buffer_.Clear();
    caption.clear();
    instruction_ = false;
    aside_.clear();
    winnerColumns_ = 0;
    limitReached_ = false;
    Table& entries = ctx_.db.entries;
    try {
        if (!request.memberDialog) {
            const QString& item = request.selector;
            if (item != kAllMonth && entries.IsDefined() && !entries.IsEmpty())
                host_.SetControlsEnabled(false);
            // order_ is filled here and later handed to RestoreOrder by Close.
            const CollectionOutcome o = ChooseCollection(ctx_, item, order_);
            if (o.kind != CollectionOutcome::Kind::Found) {
                if (o.showEntries)
                    host_.ShowEntriesPage();
                // Any outcome other than Found or Empty is reported as NotFound.
                return o.kind == CollectionOutcome::Kind::Empty ? ThumbOpenResult::Empty
                                                                : ThumbOpenResult::NotFound;
            }
        }
        // Winners are skipped here because their columns come from winnerColumns_. A count that
        // gives n <= 0 keeps the current setting.
        if (request.mustCalcColumns && !Winners()) {
            const int n = ThumbsPerRowForCount(entries.IsDefined() ? entries.RecordCount() : 0);
            if (n > 0)
                ctx_.settings.ThumbsPerRow = n; // for this display only: the file keeps the user's value
        }
        // More columns than the setting when that is what it takes to show every winner at once.
        if (Winners())
            winnerColumns_ = ThumbColumnsToFit(
                request.viewer.width(), request.viewer.height() - kThumbPanelHeight,
                ctx_.settings.WinnerThumbsPerRow, entries.IsDefined() ? entries.RecordCount() : 0);
        // Plan reads Columns(), so winnerColumns_ must be set before this call.
        Plan();
    } catch (const TableError& err) {
        ctx_.ui.ShowError(
            QStringLiteral("Internal error while creating Thumbnails - please close and re-open "
                           "application."));
        ctx_.LogError(QStringLiteral("ShowThumbs - Error while creating Thumbnails: ") + err.Message());
        return ThumbOpenResult::Error;
    }
    return ThumbOpenResult::Opened;
}

void ThumbView::Plan() {
    // walked_ counts every row visited, including rows skipped for a missing file and the row that
    // reaches the limit.
    cells_.clear();
    selected_ = -1;
    limitReached_ = false;
    walked_ = 0;
    Table& e = ctx_.db.entries;
    const int n = Columns();
    const int count = e.IsDefined() ? e.RecordCount() : 0;
    // The geometry is sized from the full record count, even when missing files leave fewer cells.
    // It is set even when the table is undefined, with a count of 0.
    geometry_ =
        ThumbCellGeometry(request_.viewer.width(), request_.viewer.height() - kThumbPanelHeight, n, count);
    if (!e.IsDefined())
        return;
    for (int row = 0; row < count; ++row) {
        ++walked_;
        ThumbCell c;
        c.fileName = e.GetValue(row, FieldName::FileName).AsString().trimmed();
        c.folder = e.GetValue(row, FieldName::DirLocation).AsString().trimmed();
        // The separator is appended so that Path() can simply join the two parts; an empty folder
        // stays empty, and the path is then the bare file name.
        if (!c.folder.isEmpty() && !c.folder.endsWith(QLatin1Char('/')))
            c.folder += QLatin1Char('/');
        if (c.fileName.isEmpty() || !QFileInfo::exists(c.Path()))
            continue;
        // The position comes from the number of cells so far, not from the row, so cells close up
        // over skipped rows.
        c.pos = ThumbCellPosition(int(cells_.size()), geometry_);
        // The first cell that would start at or below the limit ends the whole walk.
        if (c.pos.y() >= kThumbTopLimit) {
            limitReached_ = true;
            break;
        }
        c.entryId = e.GetValue(row, FieldName::EntryID).AsInt();
        c.flagged = IsYes(e.GetValue(row, FieldName::Flagged).AsString());
        c.size = QSize(geometry_.cellWidth, geometry_.cellHeight);
        // The member table is searched only for winners.
        const QString photographer =
            Winners() ? MemberName(int(e.GetValue(row, FieldName::MemberID).AsInt())) : QString();
        c.label = ThumbLabelText(e.GetValue(row, FieldName::Title).AsString(),
                                 e.GetValue(row, FieldName::Mark).AsString(),
                                 e.GetValue(row, FieldName::MonthPos).AsString(), photographer);
        cells_.push_back(c);
    }
}

void ThumbView::FinishBuild(int built, bool userStopped) {
    // A count below the number of planned cells trims the list; a negative count or one at or
    // above the number keeps every cell. With 40 cells and built 25, 25 remain, and a selection at
    // 30 is cleared.
    if (built >= 0 && built < int(cells_.size())) {
        cells_.resize(size_t(built));
        if (selected_ >= built)
            selected_ = -1;
    }
    // The limit warning is shown only when the user did not stop the build and at least one cell
    // was drawn.
    if (!userStopped && limitReached_ && !cells_.empty())
        ctx_.ui.ShowMessage(kLimit);
    if (userStopped)
        caption = kStopped;
    // This runs after the stop message, so a stopped winners build keeps the stop message.
    if (Winners() && !userStopped)
        caption = QStringLiteral("Winners");
}

// For winners the slider changes both the columns on show and the setting. Either value is written
// to the settings file only when ThumbsPerRowRemember is on.
void ThumbView::SliderMoved(int n) {
    if (Winners()) {
        winnerColumns_ = n;
        ctx_.settings.WinnerThumbsPerRow = n;
        if (ctx_.settings.ThumbsPerRowRemember)
            RememberSetting(ctx_, &Settings::WinnerThumbsPerRow, n);
    } else {
        ctx_.settings.ThumbsPerRow = n;
        if (ctx_.settings.ThumbsPerRowRemember)
            RememberSetting(ctx_, &Settings::ThumbsPerRow, n);
    }
}

QString ThumbView::MemberName(int memberId) const {
    Table& m = ctx_.db.members;
    if (!m.IsDefined())
        return QString();
    TableWalk walk(m);
    // The filter is cleared so that any member can be found. A missing first or last name leaves
    // no stray blank because the result is trimmed.
    m.ClearFilter();
    if (!m.Locate({{FieldName::MemberID, memberId}}))
        return QString();
    return (m.AsString(FieldName::FirstName).trimmed() + QLatin1Char(' ') +
            m.AsString(FieldName::LastName).trimmed())
        .trimmed();
}

bool ThumbView::Locate(qint64 entryId) const {
    Table& e = ctx_.db.entries;
    // The entries filter is cleared first, so an entry outside the current filter can still be
    // found.
    e.ClearFilter();
    return e.Locate({{FieldName::EntryID, entryId}});
}

void ThumbView::Select(int index) {
    if (index < 0 || index >= int(cells_.size()))
        return;
    selected_ = index;
    Table& e = ctx_.db.entries;
    TableWalk walk(e);
    // The votes are empty when the entry can no longer be found.
    const QString votes = Locate(cells_[size_t(index)].entryId) ? e.AsString(FieldName::Votes) : QString();
    // While an instruction holds the caption, the votes are shown without it.
    Say(ThumbVotesCaption(instruction_ ? QString() : caption, votes));
    buffer_.Clear();
}

void ThumbView::SetInstruction(const QString& text) {
    QString t = text;
    // Only trailing whitespace is removed; leading blanks stay.
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    caption = t;
    instruction_ = true;
    aside_.clear();
}

void ThumbView::Say(const QString& text) {
    if (instruction_)
        aside_ = text;
    else
        caption = text;
}

bool ThumbView::VoteKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Key_0 to Key_9 are consecutive, so Key_7 gives '7'.
        buffer_.Digit(QChar(QLatin1Char(char('0' + (key - Qt::Key_0)))));
        Say(buffer_.Text());
        return true;
    }
    if (key == Qt::Key_Backspace) {
        buffer_.Backspace();
        Say(buffer_.Text());
        return true;
    }
    // Any other key returns false and is left to the caller.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    const QString typed = buffer_.Text().trimmed();
    // Enter with nothing typed or with no selection is consumed but does nothing, and the buffer
    // is kept.
    if (typed.isEmpty() || selected_ < 0)
        return true;
    // When the entry is not found, the typed votes stay in the buffer and the caption is not
    // changed.
    if (StoreVotes(ctx_, cells_[size_t(selected_)].entryId, typed.toInt(), additionalImages) ==
        StoreVotesResult::NotFound)
        return true;
    Say(ThumbVotesCaption(instruction_ ? QString() : caption, typed));
    buffer_.Clear();
    return true;
}

void ThumbView::ToggleFlag() {
    if (selected_ < 0)
        return;
    ThumbCell& cell = cells_[size_t(selected_)];
    Table& e = ctx_.db.entries;
    bool nowFlagged = false;
    {
        TableWalk walk(e);
        if (!Locate(cell.entryId))
            return;
        // The new state is the inverse of the table's stored value, not of cell.flagged.
        nowFlagged = !IsYes(e.AsString(FieldName::Flagged));
        try {
            e.Edit();
            e.SetValue(FieldName::Flagged, nowFlagged ? QStringLiteral("Yes") : QString());
            e.Post();
        } catch (const TableError& err) {
            // The pending edit is discarded so the table is not left in edit state.
            e.Cancel();
            ctx_.ui.ShowError(QStringLiteral("Error: ") + err.Message());
            ctx_.LogError(QStringLiteral("ToggleFlag - ") + err.Message());
            return;
        }
    }
    // The save is skipped while additionalImages is set.
    if (!additionalImages)
        SaveEntriesTable(ctx_, QStringLiteral("ToggleFlag"));
    cell.flagged = nowFlagged;
    // Only in the flagged collection opened normally does unflagging take the cell out of the
    // view; the remaining cells are then placed again.
    if (!nowFlagged && request_.selector == kFlaggedCollection && !request_.memberDialog) {
        cells_.erase(cells_.begin() + selected_);
        selected_ = -1;
        caption.clear();
        Relayout();
    }
    // Called whether or not the cell was removed.
    host_.FlaggedCountChanged();
}

void ThumbView::Relayout() {
    // The cells keep their size; only their places follow the new count.
    const ThumbGeometry g =
        ThumbCellGeometry(request_.viewer.width(), request_.viewer.height() - kThumbPanelHeight,
                          ctx_.settings.ThumbsPerRow, int(cells_.size()));
    for (size_t i = 0; i < cells_.size(); ++i)
        cells_[i].pos = ThumbCellPosition(int(i), g);
    geometry_.columns = g.columns;
}

void ThumbView::Photographer() {
    if (selected_ < 0)
        return;
    Table& e = ctx_.db.entries;
    int memberId = 0;
    {
        TableWalk walk(e);
        if (!Locate(cells_[size_t(selected_)].entryId))
            return;
        // The walk's scope closes before MemberName searches the members table.
        memberId = int(e.AsInt(FieldName::MemberID));
    }
    // When the name is empty, trimming leaves just "Photographer:".
    Say((QStringLiteral("Photographer: ") + MemberName(memberId)).trimmed());
    buffer_.Clear();
}

void ThumbView::Close() {
    cells_.clear();
    selected_ = -1;
    buffer_.Clear();
    caption.clear();
    instruction_ = false;
    aside_.clear();
    RestoreOrder(ctx_, order_);
}

// Counter trace after Moved: ticks 1 to 5 see 0, 1, 2, 3 and 4. The second tick returns
// Placeholders, the fifth returns Full and stops, and the others return None.
ThumbSliderDelay::Action ThumbSliderDelay::Tick() {
    if (!running_)
        return Action::None;
    if (counter_ == 1) {
        ++counter_;
        return Action::Placeholders;
    }
    if (counter_ > 3) {
        running_ = false;
        return Action::Full;
    }
    ++counter_;
    return Action::None;
}

bool ConfirmThumbnails(AppContext& ctx, const QString& selector) {
    const Table& e = ctx.db.entries;
    // No question is asked for the month selection, with the filter on, for an undefined table, or
    // for 60 or fewer records; 61 records with the filter off do ask.
    if (selector == kAllMonth || ctx.state.entryFilter.applyFilter || !e.IsDefined() || e.RecordCount() <= 60)
        return true;
    return ctx.ui.AskYesNo(
        QStringLiteral("No \"Competition Month\" is selected - Thumbnails for the other selected "
                       "Filter options will be displayed. Continue?"),
        QStringLiteral("Confirm Thumbnail Viewing"), MsgButton::Yes);
}

/*
 * Gathers the month's scored entries into a list and steps through it, copying each entry's mark
 * and then its title in turn for uploading. PreparePointsUpload filters the entries table and
 * checks that there are entries and at least three placed ones. It then asks the user to confirm
 * the sort order and reads the rows, with member names and the month's subject, into UploadEntry
 * values. PointsUpload starts at the table's current row. On each Step it either fills the panel
 * and copies the mark, or copies the title and moves on, passing the new entry's id to onMoved.
 */
#include "interchange/PointsUpload.h"

#include "core/AppContext.h"
#include "core/ListFilters.h"
#include "core/StripUnderScoreCnt.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"
#include "interchange/CsvValues.h"
#include "interchange/ScoredCategories.h"

#include <QHash>

namespace {

// Maps each member number to "LastName, FirstName". The filter is cleared so members outside the
// list's filter are named too, and when a number appears twice the first row wins. The map is
// empty when the table is not loaded.
QHash<qint64, QString> MemberNames(Table& members) {
    QHash<qint64, QString> names;
    if (!members.IsDefined())
        return names;
    TableWalk walk(members);
    members.ClearFilter();
    for (int row = 0; row < members.RecordCount(); ++row) {
        const qint64 id = members.GetValue(row, FieldName::MemberID).AsInt();
        if (!names.contains(id))
            names.insert(id, members.GetValue(row, FieldName::LastName).AsString() + QStringLiteral(", ") +
                                 members.GetValue(row, FieldName::FirstName).AsString());
    }
    return names;
}

// Gives the subject whose CompDate equals month exactly. It returns "Subject unknown" when the
// table is not loaded, the date is invalid or no row has that date.
QString SubjectOf(Table& subjects, const QDate& month) {
    if (!subjects.IsDefined() || !month.isValid())
        return QStringLiteral("Subject unknown");
    TableWalk walk(subjects);
    subjects.ClearFilter();
    if (!subjects.Locate({{FieldName::CompDate, Value(month)}}))
        return QStringLiteral("Subject unknown");
    return subjects.AsString(FieldName::Subject);
}

} // namespace

QString UploadTitle(const QString& title) {
    // Every apostrophe is removed after StripUnderScoreCnt, wherever it stands in the title.
    return StripUnderScoreCnt(title).remove(QLatin1Char('\''));
}

PointsUpload::PointsUpload(std::vector<UploadEntry> entries, int current, QString month, QString subject,
                           std::function<void(const QString&)> copy)
    : entries_(std::move(entries)), pos_(qBound(0, current, int(entries_.size()))), copy_(std::move(copy)) {
    toGo_ = int(entries_.size()) - pos_;
    panel_.month = std::move(month);
    panel_.subject = std::move(subject);
    panel_.countLine = CountText();
    finished_ = toGo_ <= 0;
}

QString PointsUpload::CountText() const {
    return QStringLiteral("Records still to be uploaded: ") + QString::number(toGo_);
}

qint64 PointsUpload::CurrentEntryId() const {
    // 0 once pos_ is past the last entry, as it is for an empty list.
    return pos_ < int(entries_.size()) ? entries_[pos_].entryId : 0;
}

void PointsUpload::Step() {
    // Reached only with an empty list or a start past its end; the panel just reports that no
    // records remain.
    if (pos_ >= int(entries_.size())) {
        panel_.countLine = kNoMoreRecordsText;
        panel_.countLineAlert = true;
        Changed();
        return;
    }
    const UploadEntry& e = entries_[pos_];
    // Each entry takes two Steps: the first fills the panel and copies the mark, the second copies
    // the title. For example, two entries starting at 0 give mark 0, title 0, mark 1, title 1, and
    // the fourth Step finishes.
    if (field_ == Field::Mark) {
        panel_.titleCopied = false;
        panel_.judge = e.judge;
        panel_.countLine = CountText();
        panel_.countLineAlert = false;
        panel_.member = e.member;
        // Compared with the panel's previous category before that value is overwritten.
        panel_.categoryChanged = e.category != panel_.category;
        panel_.category = e.category;
        panel_.points = e.mark;
        copy_(e.mark);
        panel_.markCopied = true;
        panel_.imageName = e.title;
        panel_.position = e.position;
        field_ = Field::Title;
        Changed();
        return;
    }

    panel_.markCopied = false;
    copy_(e.title);
    panel_.titleCopied = true;
    // The end is the list's own end, never a look at the texts: two entries can read the same.
    if (pos_ + 1 >= int(entries_.size())) {
        // pos_ and field_ stay as they are, so CurrentEntryId still names the last entry and a
        // further Step copies its title again.
        finished_ = true;
        panel_.countLine = kNoMoreRecordsText;
        panel_.countLineAlert = true;
    } else {
        ++pos_;
        --toGo_;
        field_ = Field::Mark;
        // onMoved is optional; it gets the id of the entry that is now current.
        if (onMoved)
            onMoved(entries_[pos_].entryId);
    }
    Changed();
}

std::unique_ptr<PointsUpload> PreparePointsUpload(AppContext& ctx, std::function<void(const QString&)> copy) {
    EntryFilterState& filter = ctx.state.entryFilter;
    Table& entries = ctx.db.entries;
    // Remembered before the filters change and located again afterwards, so the upload starts from
    // the same entry if it is still in the filtered list; -1 when there is no current entry.
    const qint64 currentId =
        entries.IsDefined() && !entries.IsEmpty() && !entries.Eof() ? entries.AsInt(FieldName::EntryID) : -1;
    if (!filter.applyFilter) {
        // An unfiltered list is switched to the filter without a date range.
        filter.applyFilter = true;
        filter.dateRange = false;
    }
    ApplyEntryDateFilter(ctx);
    RestrictToScoredCategories(ctx);
    if (currentId >= 0 && entries.IsDefined())
        entries.Locate({{FieldName::EntryID, Value(currentId)}});

    if (!entries.IsDefined() || entries.IsEmpty()) {
        ctx.ui.ShowMessage(kUploadNoEntriesText);
        return nullptr;
    }
    // Counts rows placed 1, 2 or 3; any three such rows pass, whatever places they hold.
    int placed = 0;
    for (int row = 0; row < entries.RecordCount(); ++row) {
        const QString pos = entries.GetValue(row, FieldName::MonthPos).AsString();
        placed += pos == QLatin1String("1") || pos == QLatin1String("2") || pos == QLatin1String("3");
    }
    if (placed < 3) {
        ctx.ui.ShowMessage(kUploadNoWinnersText);
        return nullptr;
    }
    const QString sort = filter.sort.FieldList();
    if (!ctx.ui.AskYesNo(QStringLiteral("Currently the entries are sorted by: \"") + sort +
                             QStringLiteral("\". Continue?"),
                         kConfirmSortOrderCaption))
        return nullptr;

    const QHash<qint64, QString> members = MemberNames(ctx.db.members);
    std::vector<UploadEntry> rows;
    rows.reserve(size_t(entries.RecordCount()));
    for (int row = 0; row < entries.RecordCount(); ++row) {
        UploadEntry e;
        e.entryId = entries.GetValue(row, FieldName::EntryID).AsInt();
        // A member number missing from the members table is shown as "Member unknown".
        e.member = members.value(entries.GetValue(row, FieldName::MemberID).AsInt(),
                                 QStringLiteral("Member unknown"));
        e.category = entries.GetValue(row, FieldName::Category).AsString();
        e.mark = entries.GetValue(row, FieldName::Mark).AsString();
        e.title = UploadTitle(entries.GetValue(row, FieldName::Title).AsString());
        e.position = entries.GetValue(row, FieldName::MonthPos).AsString();
        e.judge = entries.GetValue(row, FieldName::Judge).AsString();
        rows.push_back(e);
    }
    // The row left current by the relocation, kept at 0 or above; the constructor clamps it at the
    // top.
    const int current = qMax(0, entries.RecNo());
    // The month and its subject come from the current row's competition date.
    const QDate month = entries.AsDate(FieldName::CompDate);
    return std::make_unique<PointsUpload>(std::move(rows), current,
                                          CsvDateText(month, CsvDateFormat::MonthYear),
                                          SubjectOf(ctx.db.subjects, month), std::move(copy));
}

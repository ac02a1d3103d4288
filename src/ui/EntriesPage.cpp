/*
 * Builds the Entries page: two rows of filter controls above a table of entries. Each control
 * writes its value into ctx_.state.entryFilter and calls Refresh. Refresh refills the member list,
 * runs ApplyEntryDateFilter, then calls ShowFilterResults, which copies the whole state back into
 * the controls. The showing_ flag makes control signals raised by that copy-back do nothing, so
 * they neither rewrite the state nor start another refresh. AttachTables must run once the tables
 * exist; until then model_ is null and the methods that use it skip that part.
 */
#include "ui/EntriesPage.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "core/ColumnHeaderSort.h"
#include "core/CompetitionMonth.h"
#include "core/DateRangeChoice.h"
#include "core/ListFilters.h"
#include "core/ListPickLists.h"
#include "ui/TableModel.h"
#include "ui/TfrmDateRange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Box indexes 0 to 4 give "1" to "5" and any higher index gives "M". For example, box 2 gives "3"
// and box 5 gives "M". The same texts are stored in the ratings string and searched for in
// ShowStateInControls.
QString RatingText(int box) {
    return box < 5 ? QString::number(box + 1) : QStringLiteral("M");
}
} // namespace

EntriesPage::EntriesPage(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    auto* layout = new QVBoxLayout(this);
    auto* dates = new QHBoxLayout;
    auto* people = new QHBoxLayout;
    layout->addLayout(dates);
    layout->addLayout(people);

    const auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    cmbEntryMonth = new QComboBox(this);
    named(cmbEntryMonth, "cmbEntryMonth");
    cmbEntryMonth->addItems(LongMonthNames());
    cmbEntryYear = new QComboBox(this);
    named(cmbEntryYear, "cmbEntryYear");
    // ShowStateInControls selects a year only if it is in this list, so a stored month whose year
    // is not offered keeps the current year choice.
    for (int year : PickerYears(ctx_.clock.Today()))
        cmbEntryYear->addItem(QString::number(year));
    chkApplyFilter = new QCheckBox(QStringLiteral("Filter"), this);
    named(chkApplyFilter, "chkApplyFilter");
    chkDateRange = new QCheckBox(QStringLiteral("Range"), this);
    named(chkDateRange, "chkDateRange");
    btnSetRange = new QPushButton(QStringLiteral("Set Range"), this);
    named(btnSetRange, "btnSetRange");
    lblDateRange = new QLabel(this);
    named(lblDateRange, "lblDateRange");
    dates->addWidget(new QLabel(QStringLiteral("Month:"), this));
    dates->addWidget(cmbEntryMonth);
    dates->addWidget(cmbEntryYear);
    dates->addWidget(chkApplyFilter);
    dates->addWidget(btnSetRange);
    dates->addWidget(lblDateRange);
    dates->addWidget(chkDateRange);
    dates->addSpacing(12);
    chkFilterFlagged = new QCheckBox(QStringLiteral("Filter on Flagged Entries"), this);
    named(chkFilterFlagged, "chkFilterFlagged");
    dates->addWidget(chkFilterFlagged);
    dates->addStretch(1);
    lblEntryCount = new QLabel(QStringLiteral("Count: 0"), this);
    named(lblEntryCount, "lblEntryCount");
    lblFlaggedCount = new QLabel(QStringLiteral("Flagged: 0"), this);
    named(lblFlaggedCount, "lblFlaggedCount");
    dates->addWidget(lblEntryCount);
    dates->addSpacing(8);
    dates->addWidget(lblFlaggedCount);

    lblMember = new QLabel(QStringLiteral("Member:"), this);
    named(lblMember, "lblMember");
    cmbMember = new QComboBox(this);
    named(cmbMember, "cmbMember");
    cmbMember->setMinimumContentsLength(18);
    lblJudge = new QLabel(QStringLiteral("Judge:"), this);
    named(lblJudge, "lblJudge");
    cmbJudge = new QComboBox(this);
    named(cmbJudge, "cmbJudge");
    cmbJudge->setMinimumContentsLength(14);
    edtJudge = new QLineEdit(this);
    named(edtJudge, "edtJudge");
    edtJudge->setMaximumWidth(160);
    people->addWidget(lblMember);
    people->addWidget(cmbMember);
    people->addWidget(lblJudge);
    people->addWidget(cmbJudge);
    people->addWidget(edtJudge);
    people->addSpacing(12);
    people->addWidget(new QLabel(QStringLiteral("Ratings:"), this));
    static const char* const ratingNames[6] = {"chkRating1", "chkRating2", "chkRating3",
                                               "chkRating4", "chkRating5", "chkRatingM"};
    for (int i = 0; i < 6; ++i) {
        chkRating[i] = new QCheckBox(RatingText(i), this);
        named(chkRating[i], ratingNames[i]);
        people->addWidget(chkRating[i]);
        // Every box goes through RatingBoxChanged, which rebuilds the whole ratings string instead
        // of adding or removing one letter.
        connect(chkRating[i], &QCheckBox::toggled, this, [this] { RatingBoxChanged(); });
    }
    lblRatingAll = new QLabel(QStringLiteral("<u>All</u>"), this);
    named(lblRatingAll, "lblRatingAll");
    lblRatingAll->setToolTip(QStringLiteral("Click: tick all ratings. Double-click: untick all."));
    people->addWidget(lblRatingAll);
    people->addStretch(1);
    // Mouse presses and double-clicks on these three labels are handled in eventFilter below.
    for (QLabel* label : {lblMember, lblJudge, lblRatingAll})
        label->installEventFilter(this);

    grdEntries = new QTableView(this);
    named(grdEntries, "grdEntries");
    grdEntries->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEntries->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEntries->verticalHeader()->setDefaultSectionSize(20);
    grdEntries->verticalHeader()->hide();
    grdEntries->setItemDelegate(new WarningDelegate(grdEntries));
    grdEntries->horizontalHeader()->setSectionsClickable(true);
    layout->addWidget(grdEntries, 1);

    // The view shows model_ directly, so this row is a row of the entries table. Its value is -1
    // if there is no current index.
    connect(grdEntries, &QTableView::doubleClicked, this,
            [this] { Q_EMIT EntryActivated(grdEntries->currentIndex().row()); });

    // One date-range dialog is created here and reused for every Set Range click, so its pickers
    // keep their last values between uses.
    frmDateRange = new TfrmDateRange(ctx_, this);

    connect(cmbEntryMonth, &QComboBox::currentIndexChanged, this, [this] { PickerChanged(); });
    connect(cmbEntryYear, &QComboBox::currentIndexChanged, this, [this] { PickerChanged(); });
    // While ShowStateInControls sets the box, toggled fires too. Without the showing_ check, it
    // would write the same value back and call Refresh from inside the refresh.
    connect(chkApplyFilter, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_)
            return;
        ctx_.state.entryFilter.applyFilter = on;
        Refresh();
    });
    connect(chkDateRange, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_)
            return;
        // Switching the range mode calls SetDateRangeOn and then only redisplays the state. Unlike
        // the other filters, it does not call Refresh.
        SetDateRangeOn(ctx_, on);
        ShowFilterResults();
    });
    connect(btnSetRange, &QPushButton::clicked, this, [this] {
        if (frmDateRange->exec() == QDialog::Accepted)
            ShowFilterResults();
    });
    connect(chkFilterFlagged, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_)
            return;
        ctx_.state.entryFilter.flaggedOnly = on;
        Refresh();
    });
    // clear and addItems in FillMemberPickList also emit currentTextChanged. The showing_ check
    // keeps those passing texts out of the filter.
    connect(cmbMember, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (showing_)
            return;
        ctx_.state.entryFilter.member = text;
        Refresh();
    });
    connect(cmbJudge, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (showing_)
            return;
        ctx_.state.entryFilter.judge = text;
        Refresh();
    });
    connect(grdEntries->horizontalHeader(), &QHeaderView::sectionClicked, this, &EntriesPage::HeaderClicked);
}

void EntriesPage::AttachTables() {
    model_ = new TableModel(ctx_.db.entries,
                            {{FieldName::CompDate, QStringLiteral("Month"), QStringLiteral("MMM yyyy")},
                             {FieldName::FileName, QStringLiteral("File Name"), {}},
                             {FieldName::Title, QStringLiteral("Title"), {}},
                             {FieldName::Category, QStringLiteral("Category"), {}},
                             {FieldName::Mark, QStringLiteral("Score"), {}},
                             {FieldName::Award, QStringLiteral("Award"), {}},
                             {FieldName::MonthPos, QStringLiteral("Pos"), {}},
                             {FieldName::Votes, QStringLiteral("Votes"), {}},
                             {FieldName::Flagged, QStringLiteral("Flagged"), {}},
                             {FieldName::Judge, QStringLiteral("Judge"), {}},
                             {FieldName::Width, QStringLiteral("Width"), {}},
                             {FieldName::Height, QStringLiteral("Height"), {}},
                             {FieldName::Size, QStringLiteral("Size (KB)"), {}}},
                            this);
    // The model keeps a pointer into ctx_'s state, so ctx_ must outlive the model.
    model_->SetSortState(&ctx_.state.entryFilter.sort);
    // Warning rules are rebuilt once per model reset and cached in rules_, so the warning check
    // for each cell does not rebuild them.
    model_->beforeReset = [this] { rules_ = EntryWarningRulesFrom(ctx_); };
    model_->warning = [this](int row, const QString& field) {
        return EntryCellWarning(rules_, ctx_.db.entries, row, field);
    };
    // No reset has happened yet, so the rules are computed here once before the first paint.
    rules_ = EntryWarningRulesFrom(ctx_);
    grdEntries->setModel(model_);
    grdEntries->horizontalHeader()->setStretchLastSection(true);
    FillMemberPickList();
    frmDateRange->ResetPickers();
    Refresh();
    // Columns are sized after Refresh so that widths follow the filtered rows.
    FitColumns();
}

// When the new item list equals the combo's current items, nothing changes and the selection
// stays. Otherwise the combo is rebuilt with showing_ set, and the earlier flag is restored
// afterwards because this may run while showing_ is already true.
void EntriesPage::FillMemberPickList() {
    const QStringList items = MemberPickItems(ctx_);
    QStringList current;
    for (int i = 0; i < cmbMember->count(); ++i)
        current << cmbMember->itemText(i);
    if (current == items)
        return;
    const bool was = showing_;
    showing_ = true;
    cmbMember->clear();
    cmbMember->addItems(items);
    // The stored member is matched ignoring case. If it is gone, index 0 is chosen and its text is
    // written back, so the state always names an item that is in the combo.
    const int at = cmbMember->findText(ctx_.state.entryFilter.member, Qt::MatchFixedString);
    cmbMember->setCurrentIndex(at < 0 ? 0 : at);
    ctx_.state.entryFilter.member = cmbMember->currentText();
    showing_ = was;
}

void EntriesPage::Refresh() {
    FillMemberPickList(); // members may have come or gone since
    ApplyEntryDateFilter(ctx_);
    ShowFilterResults();
}

void EntriesPage::ShowStateInControls() {
    const EntryFilterState& f = ctx_.state.entryFilter;
    // Every control set below fires signals that the showing_ check turns into no-ops. The flag is
    // cleared at the end.
    showing_ = true;
    if (f.month.isValid()) {
        // The combo holds the twelve long month names in order, so March gives index 2.
        cmbEntryMonth->setCurrentIndex(f.month.month() - 1);
        const int year = cmbEntryYear->findText(QString::number(f.month.year()));
        if (year >= 0)
            cmbEntryYear->setCurrentIndex(year);
    }
    chkApplyFilter->setChecked(f.applyFilter);
    chkDateRange->setChecked(f.dateRange);
    chkFilterFlagged->setChecked(f.flaggedOnly);
    lblDateRange->setText(f.rangeCaption);
    SetRangeVisible(f.dateRange);
    const int member = cmbMember->findText(f.member, Qt::MatchFixedString);
    cmbMember->setCurrentIndex(member < 0 ? 0 : member);
    // The judge combo is rebuilt from judgeItems on every call, while the member combo is only
    // reselected.
    cmbJudge->clear();
    cmbJudge->addItems(f.judgeItems);
    const int judge = cmbJudge->findText(f.judge, Qt::MatchFixedString);
    cmbJudge->setCurrentIndex(judge < 0 ? 0 : judge);
    for (int i = 0; i < 6; ++i) {
        // A box is ticked when its text appears in the ratings string; for example, "13M" ticks
        // boxes 1, 3 and M.
        chkRating[i]->setChecked(f.ratings.contains(RatingText(i)));
        chkRating[i]->setEnabled(f.ratingsEnabled);
    }
    lblRatingAll->setEnabled(f.ratingsEnabled);
    showing_ = false;
}

void EntriesPage::ShowFilterResults() {
    const EntryFilterState& f = ctx_.state.entryFilter;
    ShowStateInControls();
    edtJudge->setText(f.monthJudge);
    lblEntryCount->setText(QStringLiteral("Count: ") + QString::number(f.count));
    lblFlaggedCount->setText(SetFlaggedCountCaption(ctx_));
    grdEntries->setToolTip(f.gridHint);
    // Before AttachTables, model_ is null and there are no sort marks to update.
    if (model_)
        model_->SortMarksChanged();
}

void EntriesPage::SetRangeVisible(bool range) {
    // In range mode, the month and year pickers and the Filter box are hidden, and the Set Range
    // button and its caption are shown. The Range box itself stays visible in both modes.
    cmbEntryMonth->setVisible(!range);
    cmbEntryYear->setVisible(!range);
    chkApplyFilter->setVisible(!range);
    btnSetRange->setVisible(range);
    lblDateRange->setVisible(range);
}

void EntriesPage::PickerChanged() {
    if (showing_)
        return;
    EntryFilterState& f = ctx_.state.entryFilter;
    // The stored month is always day 1 of the chosen month; month index 0 gives January. The list
    // is refreshed only when the month filter is applied, otherwise the value is just kept.
    f.month = QDate(cmbEntryYear->currentText().toInt(), cmbEntryMonth->currentIndex() + 1, 1);
    if (f.applyFilter)
        Refresh();
}

void EntriesPage::RatingBoxChanged() {
    if (showing_)
        return;
    // Letters are added in box order, so ticking boxes 1 and M gives "1M".
    QString ticked;
    for (int i = 0; i < 6; ++i) {
        if (chkRating[i]->isChecked())
            ticked += RatingText(i);
    }
    ctx_.state.entryFilter.ratings = ticked;
    Refresh();
}

void EntriesPage::HeaderClicked(int section) {
    // EntryHeaderClickable decides which sections may sort. A click before AttachTables, or on a
    // refused section, is ignored.
    if (!model_ || !EntryHeaderClickable(ctx_, section, model_->columnCount()))
        return;
    EntryHeaderClick(ctx_, model_->ColumnAt(section).field);
    model_->SortMarksChanged();
}

bool EntriesPage::eventFilter(QObject* watched, QEvent* event) {
    // Only presses and double-clicks are examined; all other events go to the base handler.
    const bool dbl = event->type() == QEvent::MouseButtonDblClick;
    const bool click = event->type() == QEvent::MouseButtonPress;
    if (!dbl && !click)
        return QWidget::eventFilter(watched, event);
    EntryFilterState& f = ctx_.state.entryFilter;
    // A single press on the Member or Judge label falls through unhandled. A double-click resets
    // that filter to kPickAll and swallows the event.
    if (watched == lblMember && dbl) {
        f.member = kPickAll;
        Refresh();
        return true;
    }
    if (watched == lblJudge && dbl) {
        f.judge = kPickAll;
        Refresh();
        return true;
    }
    // A double-click comes after a press, so it first selects all ratings and then clears them.
    // While the label is disabled, clicks fall through.
    if (watched == lblRatingAll && lblRatingAll->isEnabled()) {
        if (dbl)
            ClearAllRatings(ctx_);
        else
            SelectAllRatings(ctx_);
        ShowFilterResults();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void EntriesPage::ShowMonthJudge(const QString& judge) {
    edtJudge->setText(judge);
}

// Rebuilds only the judge combo under showing_, in the same way as ShowStateInControls, then shows
// the judge for the month.
void EntriesPage::ShowJudgeChoices() {
    const EntryFilterState& f = ctx_.state.entryFilter;
    showing_ = true;
    cmbJudge->clear();
    cmbJudge->addItems(f.judgeItems);
    const int judge = cmbJudge->findText(f.judge, Qt::MatchFixedString);
    cmbJudge->setCurrentIndex(judge < 0 ? 0 : judge);
    showing_ = false;
    edtJudge->setText(f.monthJudge);
}

// Sets the caption directly without touching the stored count in the filter state.
void EntriesPage::ShowEntryCount(int count) {
    lblEntryCount->setText(QStringLiteral("Count: ") + QString::number(count));
}

void EntriesPage::ShowCountText(const QString& text) {
    lblEntryCount->setText(text);
}

void EntriesPage::ShowFlaggedCount() {
    lblFlaggedCount->setText(SetFlaggedCountCaption(ctx_));
}

void EntriesPage::FitColumns() {
    // Every column is first sized to its contents. The Award column is then widened if needed.
    grdEntries->resizeColumnsToContents();
    if (!model_)
        return;
    // Awards arrive while the evening goes on: the column is as wide as the widest award name from the
    // start, so that "Bronze" is not cut when the first one is given.
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (model_->ColumnAt(c).field != FieldName::Award)
            continue;
        const QFontMetrics fm(grdEntries->font());
        int widest = 0;
        for (const QString& award : ctx_.awards.AwardStrings)
            widest = qMax(widest, fm.horizontalAdvance(award));
        // The width needed is the widest award text plus twice the style's focus-frame margin plus
        // 8. For example, a text 40 pixels wide with a 2-pixel margin needs 52 pixels.
        const int margin =
            2 * grdEntries->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grdEntries) + 8;
        // The column is only ever widened here, never narrowed below its fitted width.
        if (grdEntries->columnWidth(c) < widest + margin)
            grdEntries->setColumnWidth(c, widest + margin);
    }
}

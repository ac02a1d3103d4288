/*
 * Builds the member filter row (paid, camera, six rating boxes, an "All" label and the count)
 * above the members grid. Each control writes one field of ctx_.state.memberFilter and calls
 * Refresh. Refresh runs ApplyMemberFilter and then ShowFilterResults, which copies the state back
 * into the controls. showing_ is set while that copy happens so the controls' own change signals
 * do not filter again. AttachTables has to run once the tables are loaded. Until then model_ is
 * null and the grid parts are skipped. The three labels act as click targets through eventFilter.
 */
#include "ui/main/MembersPage.h"
#include "db/FieldNames.h"

#include "admin/MemberListMarks.h"
#include "core/AppContext.h"
#include "core/ColumnHeaderSort.h"
#include "core/ListFilters.h"
#include "core/ListPickLists.h"
#include "ui/FlowLayout.h"
#include "ui/TableModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Box indexes 0 to 4 map to "1" to "5", and index 5 maps to "M".
QString RatingText(int box) {
    return box < 5 ? QString::number(box + 1) : QStringLiteral("M");
}
} // namespace

MembersPage::MembersPage(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    layout->addLayout(filters);

    lblPaidMem = new QLabel(QStringLiteral("Paid Members:"), this);
    lblPaidMem->setObjectName(QStringLiteral("lblPaidMem"));
    cmbPaidMem = new QComboBox(this);
    cmbPaidMem->setObjectName(QStringLiteral("cmbPaidMem"));
    cmbPaidMem->addItems(PaidPickItems());
    lblCameras = new QLabel(QStringLiteral("Member Cameras:"), this);
    lblCameras->setObjectName(QStringLiteral("lblCameras"));
    cmbCameras = new QComboBox(this);
    cmbCameras->setObjectName(QStringLiteral("cmbCameras"));
    cmbCameras->setMinimumContentsLength(22);
    filters->addWidget(lblPaidMem);
    filters->addWidget(cmbPaidMem);
    filters->addSpacing(12);
    filters->addWidget(lblCameras);
    filters->addWidget(cmbCameras);
    filters->addSpacing(12);
    filters->addWidget(new QLabel(QStringLiteral("Ratings:"), this));
    static const char* const names[6] = {"chkMemRating1", "chkMemRating2", "chkMemRating3",
                                         "chkMemRating4", "chkMemRating5", "chkMemRatingM"};
    for (int i = 0; i < 6; ++i) {
        chkMemRating[i] = new QCheckBox(RatingText(i), this);
        chkMemRating[i]->setObjectName(QString::fromLatin1(names[i]));
        filters->addWidget(chkMemRating[i]);
        // Rebuilds the whole ratings string from all six boxes. With 1, 3 and M ticked it becomes
        // "13M".
        connect(chkMemRating[i], &QCheckBox::toggled, this, [this] {
            if (showing_)
                return;
            QString ticked;
            for (int b = 0; b < 6; ++b) {
                if (chkMemRating[b]->isChecked())
                    ticked += RatingText(b);
            }
            ctx_.state.memberFilter.ratings = ticked;
            Refresh();
        });
    }
    lblMemRatingAll = new QLabel(QStringLiteral("<u>All</u>"), this);
    lblMemRatingAll->setObjectName(QStringLiteral("lblMemRatingAll"));
    lblMemRatingAll->setToolTip(QStringLiteral("Click: tick all ratings. Double-click: untick all."));
    filters->addWidget(lblMemRatingAll);
    filters->addStretch(1);
    lblMemberCount = new QLabel(QStringLiteral("Count: 0"), this);
    lblMemberCount->setObjectName(QStringLiteral("lblMemberCount"));
    filters->addWidget(lblMemberCount);
    // Only these three labels are filtered; eventFilter reacts to presses and double-clicks on
    // them.
    for (QLabel* label : {lblPaidMem, lblCameras, lblMemRatingAll})
        label->installEventFilter(this);

    grdMembers = new QTableView(this);
    grdMembers->setObjectName(QStringLiteral("grdMembers"));
    grdMembers->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMembers->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMembers->verticalHeader()->setDefaultSectionSize(20);
    grdMembers->verticalHeader()->hide();
    grdMembers->setItemDelegate(new WarningDelegate(grdMembers));
    grdMembers->horizontalHeader()->setSectionsClickable(true);
    layout->addWidget(grdMembers, 1);

    connect(cmbPaidMem, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (showing_)
            return;
        ctx_.state.memberFilter.paid = text;
        Refresh();
    });
    connect(cmbCameras, &QComboBox::currentIndexChanged, this, [this](int index) {
        // clear() reports index -1, which must not reach cameraItems_.at().
        if (showing_ || index < 0 || index >= cameraItems_.size())
            return;
        ctx_.state.memberFilter.camera = cameraItems_.at(index);
        Refresh();
    });
    connect(grdMembers->horizontalHeader(), &QHeaderView::sectionClicked, this, &MembersPage::HeaderClicked);
    connect(grdMembers, &QTableView::doubleClicked, this, &MembersPage::MemberActivated);
}

void MembersPage::AttachTables() {
    model_ = new TableModel(ctx_.db.members,
                            {{FieldName::LastName, QStringLiteral("Last Name"), {}},
                             {FieldName::FirstName, QStringLiteral("First Name"), {}},
                             {FieldName::EMail, QStringLiteral("Email Address"), {}},
                             {FieldName::PhoneCell, QStringLiteral("Mobile"), {}},
                             {FieldName::PhoneAlt, QStringLiteral("Phone Alt"), {}},
                             {FieldName::Rating, QStringLiteral("Star"), {}},
                             {FieldName::MembershipPD, QStringLiteral("Pd"), {}},
                             {FieldName::SalonAcc, QStringLiteral("Salon"), {}},
                             {FieldName::Username, QStringLiteral("Username"), {}},
                             {FieldName::LastEntry, QStringLiteral("Last Entry"), QStringLiteral("MMM yyyy")},
                             {FieldName::BirthDay, QStringLiteral("Birthday"), QStringLiteral("dd MMMM")}},
                            this);
    model_->SetSortState(&ctx_.state.memberFilter.sort);
    // The grid asks this for each cell. It passes the cell's value, the row's last name and
    // today's date to MarkMemberCell and returns a hint only for marked cells, otherwise an empty
    // string. `row` is used directly as a table row.
    model_->warning = [this](int row, const QString& field) {
        const Table& members = ctx_.db.members;
        const MemberCellMark mark =
            MarkMemberCell(field, members.GetValue(row, field),
                           members.GetValue(row, FieldName::LastName).AsString(), ctx_.clock.Today());
        return mark.marked ? MemberCellHint(mark) : QString();
    };
    grdMembers->setModel(model_);
    grdMembers->horizontalHeader()->setStretchLastSection(true);
    // The camera list is filled before Refresh so ShowStateInControls can find the stored camera
    // in cameraItems_.
    FillCameraPickList();
    Refresh();
    // Sizing the columns after Refresh makes them fit the filtered rows.
    grdMembers->resizeColumnsToContents();
}

void MembersPage::FillCameraPickList() {
    cameraItems_ = RefreshCameraPicker(ctx_);
    // clear() and the first addItem() both emit currentIndexChanged. Without showing_ that handler
    // would overwrite the stored camera with the first item.
    showing_ = true;
    cmbCameras->clear();
    for (const CameraPick& item : cameraItems_)
        cmbCameras->addItem(item.text);
    // A stored camera that is no longer in the list gives indexOf -1, which becomes the first
    // item.
    cmbCameras->setCurrentIndex(std::max<int>(0, cameraItems_.indexOf(ctx_.state.memberFilter.camera)));
    showing_ = false;
    lblCameras->setVisible(ctx_.state.memberFilter.camerasVisible);
    cmbCameras->setVisible(ctx_.state.memberFilter.camerasVisible);
}

void MembersPage::Refresh() {
    ApplyMemberFilter(ctx_);
    ShowFilterResults();
}

void MembersPage::ShowStateInControls() {
    const MemberFilterState& f = ctx_.state.memberFilter;
    showing_ = true;
    // MatchFixedString compares without regard to case. A value that is not found selects the
    // first item.
    const int paid = cmbPaidMem->findText(f.paid, Qt::MatchFixedString);
    cmbPaidMem->setCurrentIndex(paid < 0 ? 0 : paid);
    const int camera = cameraItems_.indexOf(f.camera);
    cmbCameras->setCurrentIndex(camera < 0 ? 0 : camera);
    for (int i = 0; i < 6; ++i)
        chkMemRating[i]->setChecked(f.ratings.contains(RatingText(i)));
    showing_ = false;
}

void MembersPage::ShowFilterResults() {
    const MemberFilterState& f = ctx_.state.memberFilter;
    ShowStateInControls();
    lblMemberCount->setText(QStringLiteral("Count: ") + QString::number(f.count));
    grdMembers->setToolTip(f.gridHint);
    // model_ is null until AttachTables has run.
    if (model_)
        model_->SortMarksChanged();
}

void MembersPage::HeaderClicked(int section) {
    if (!model_ || !MemberHeaderClickable(section, model_->columnCount()))
        return;
    // MemberHeaderClick changes the sort state that the model was given in AttachTables.
    // SortMarksChanged then redraws the header marks without filtering again.
    MemberHeaderClick(ctx_, model_->ColumnAt(section).field);
    model_->SortMarksChanged();
}

bool MembersPage::eventFilter(QObject* watched, QEvent* event) {
    const bool dbl = event->type() == QEvent::MouseButtonDblClick;
    const bool click = event->type() == QEvent::MouseButtonPress;
    if (!dbl && !click)
        return QWidget::eventFilter(watched, event);
    MemberFilterState& f = ctx_.state.memberFilter;
    // A double-click on "Paid Members:" resets that filter to kPickAll and filters again.
    if (watched == lblPaidMem && dbl) {
        f.paid = kPickAll;
        Refresh();
        return true;
    }
    // A double-click on "Member Cameras:" goes back to the first camera item. Nothing happens
    // while the list is empty.
    if (watched == lblCameras && dbl && !cameraItems_.isEmpty()) {
        f.camera = cameraItems_.first();
        Refresh();
        return true;
    }
    if (watched == lblMemRatingAll) {
        // A single press ticks every rating and a double-click unticks them all. A double-click
        // delivers a press first, so it ticks all and then unticks all. Only ShowFilterResults
        // follows here; ApplyMemberFilter is not called from this branch.
        SelectAllMemberRatings(ctx_, !dbl);
        ShowFilterResults();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QSize MembersPage::minimumSizeHint() const {
    // The minimum height comes from the page layout's wrapped rows.
    return WrappedMinimumSize(layout());
}

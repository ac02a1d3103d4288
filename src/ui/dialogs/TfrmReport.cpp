/*
 * Shows the member position rows held by a MemberPosSession in a grid, where the user can sort
 * them, narrow them to a category and choose the report's columns. The dialog keeps no rows of its
 * own. Each action (panel click, category change, box tick) asks the session to change, and
 * ShowRows then rebuilds the captions and cells from the session's state. Generate Report accepts
 * only once the session has a column included.
 */
#include "ui/dialogs/TfrmReport.h"

#include "reports/CompetitionReports.h"
#include "reports/CompetitionSummary.h"
#include "reports/DecimalPointText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Turns one row into the text of one grid column. Counts and marks print as whole numbers and the
// average goes through AverageText. Any column index past MpAvgMark falls to the default and shows
// the total points.
QString Cell(const MemberPosRow& r, int column) {
    switch (column) {
    case MpLastName:
        return r.LastName;
    case MpFirstName:
        return r.FirstName;
    case MpDisplayName:
        return r.MemDispName;
    case MpRating:
        return r.Rating;
    case MpEntryCnt:
        return QString::number(qint64(r.EntryCnt));
    case MpTotMark:
        return QString::number(qint64(r.TotMark));
    case MpAvgMark:
        return AverageText(r.AvgMark);
    default:
        return QString::number(qint64(r.TotPoint));
    }
}
} // namespace

// The session is held by reference, so it must outlive the dialog. The category list and the
// include boxes take their first state from it.
TfrmReport::TfrmReport(MemberPosSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("Member Position Reports"));
    resize(880, 560);
    auto* page = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Category:")));
    cmbCategories = new QComboBox(this);
    cmbCategories->setObjectName(QStringLiteral("cmbCategories"));
    cmbCategories->addItems(session.Categories());
    top->addWidget(cmbCategories);
    top->addStretch(1);
    page->addLayout(top);

    auto* columns = new QGridLayout;
    columns->setHorizontalSpacing(0);
    for (int c = 0; c < MpColumnCount; ++c) {
        pnlMem[c] = new QPushButton(this);
        pnlMem[c]->setObjectName(QStringLiteral("pnlMem%1").arg(c));
        pnlMem[c]->setFlat(true);
        pnlMem[c]->setToolTip(QStringLiteral("Click to sort"));
        chkMem[c] = new QCheckBox(QStringLiteral("Include"), this);
        chkMem[c]->setObjectName(QStringLiteral("chkMem%1").arg(c));
        chkMem[c]->setChecked(session.include[c]);
        columns->addWidget(pnlMem[c], 0, c);
        columns->addWidget(chkMem[c], 1, c, Qt::AlignHCenter);
        // A panel click only tells the session which column to sort by. ShowRows then redraws
        // every caption and row in the new order.
        connect(pnlMem[c], &QPushButton::clicked, this, [this, c] {
            session_.SortBy(c);
            ShowRows();
        });
        connect(chkMem[c], &QCheckBox::clicked, this, [this, c](bool on) { chkMemClick(c, on); });
    }
    page->addLayout(columns);

    grdReports = new QTableWidget(this);
    grdReports->setObjectName(QStringLiteral("grdReports"));
    grdReports->setColumnCount(MpColumnCount);
    grdReports->horizontalHeader()->hide();
    grdReports->verticalHeader()->hide();
    grdReports->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdReports->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdReports->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    page->addWidget(grdReports, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    btnReport = new QPushButton(QStringLiteral("Generate Report"), this);
    btnReport->setObjectName(QStringLiteral("btnReport"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    bottom->addWidget(btnReport);
    bottom->addWidget(cancel);
    page->addLayout(bottom);

    connect(cmbCategories, &QComboBox::currentIndexChanged, this, &TfrmReport::cmbCategoriesChange);
    connect(btnReport, &QPushButton::clicked, this, &TfrmReport::btnReportClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ShowRows();
}

void TfrmReport::ShowRows() {
    const MemberPosSort& sort = session_.Sort();
    for (int c = 0; c < MpColumnCount; ++c) {
        QString caption = MemberPosGridTitle(c);
        // Only the first sort column gets an arrow (down for descending, up for ascending) and
        // bold text. Every other caption is reset to its plain title, so an earlier arrow
        // disappears.
        if (c == sort.col1)
            caption += sort.descending ? QStringLiteral(" \u25BC") : QStringLiteral(" \u25B2");
        pnlMem[c]->setText(caption);
        QFont f = pnlMem[c]->font();
        f.setBold(c == sort.col1);
        pnlMem[c]->setFont(f);
    }
    const QList<MemberPosRow>& rows = session_.Rows();
    // Setting the row count drops surplus rows left from a longer earlier list. Every remaining
    // cell then gets a fresh item, and setItem puts it in place of the old one.
    grdReports->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < MpColumnCount; ++c) {
            auto* item = new QTableWidgetItem(Cell(rows[r], c));
            // Columns from MpEntryCnt onward are numeric and right-aligned, the rating is centred,
            // and the name columns are left-aligned.
            item->setTextAlignment(
                c >= MpEntryCnt ? Qt::AlignRight | Qt::AlignVCenter
                                : (c == MpRating ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter));
            grdReports->setItem(r, c, item);
        }
}

void TfrmReport::cmbCategoriesChange() {
    // The dialog is disabled while the session narrows the rows to the chosen category, and is
    // enabled again once they are shown.
    setEnabled(false);
    session_.ChooseCategory(cmbCategories->currentText());
    ShowRows();
    setEnabled(true);
}

void TfrmReport::chkMemClick(int column, bool ticked) {
    // Tick may change other columns' flags as well, so every box is re-read from the session. The
    // blocker keeps each setChecked from emitting the box's signals.
    session_.Tick(column, ticked);
    for (int c = 0; c < MpColumnCount; ++c) {
        QSignalBlocker block(chkMem[c]);
        chkMem[c]->setChecked(session_.include[c]);
    }
}

void TfrmReport::btnReportClick() {
    // With no column included the click does nothing and the dialog stays open.
    if (session_.AnyIncluded())
        accept();
}

/*
 * Shows the club members in a row-selecting, single-selection grid with a count beneath it. The
 * constructor only builds the widgets. AttachTables, called once the tables are loaded, binds a
 * TableModel over the members table and calls Refresh. Refresh re-applies the member filter and
 * shows how many records it leaves.
 */
#include "ui/MembersPage.h"

#include "core/AppContext.h"
#include "db/ListFilters.h"
#include "ui/TableModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

MembersPage::MembersPage(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    auto* layout = new QVBoxLayout(this);
    grdMembers = new QTableView(this);
    grdMembers->setObjectName(QStringLiteral("grdMembers"));
    grdMembers->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMembers->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMembers->verticalHeader()->setDefaultSectionSize(20);
    grdMembers->verticalHeader()->hide();
    lblMemberCount = new QLabel(QStringLiteral("Count: 0"), this);
    lblMemberCount->setObjectName(QStringLiteral("lblMemberCount"));
    layout->addWidget(grdMembers);
    layout->addWidget(lblMemberCount);
}

void MembersPage::AttachTables() {
    // Each column entry gives the field name, its heading and an optional display format; only the
    // last-entry and birthday dates carry a format.
    model_ = new TableModel(
        ctx_.db.members,
        {{QStringLiteral("MemberID"), QStringLiteral("ID"), {}},
         {QStringLiteral("LastName"), QStringLiteral("Last Name"), {}},
         {QStringLiteral("FirstName"), QStringLiteral("First Name"), {}},
         {QStringLiteral("EntryName"), QStringLiteral("Entry Name"), {}},
         {QStringLiteral("Rating"), QStringLiteral("Rating"), {}},
         {QStringLiteral("MembershipPD"), QStringLiteral("Paid"), {}},
         {QStringLiteral("EMail"), QStringLiteral("E-Mail"), {}},
         {QStringLiteral("PhoneCell"), QStringLiteral("Cell"), {}},
         {QStringLiteral("LastEntry"), QStringLiteral("Last Entry"), QStringLiteral("MMM yyyy")},
         {QStringLiteral("BirthDay"), QStringLiteral("Birthday"), QStringLiteral("dd MMMM")}},
        this);
    grdMembers->setModel(model_);
    // The last column takes any spare width of the grid.
    grdMembers->horizontalHeader()->setStretchLastSection(true);
    Refresh();
}

void MembersPage::Refresh() {
    ApplyMemberFilter(ctx_);
    // The count is read after the filter is applied, so it shows the filtered record count.
    lblMemberCount->setText(QStringLiteral("Count: ") + QString::number(ctx_.db.members.RecordCount()));
}

/*
 * Shows the salons table in a read-only grid with six buttons. Each button's handler runs inside
 * RunExclusive. The grid and the table follow each other both ways. The table's change handler
 * calls Follow, and a row picked in the grid moves the table. syncing_ stops each direction from
 * echoing back into the other. order_ holds the salon sort and is applied to the table before the
 * grid is refreshed. Handlers that can change results emit memberTotalsChanged. AttachTables must
 * run once the tables are loaded.
 */
#include "ui/main/SalonsPanel.h"

#include "admin/SalonRecords.h"
#include "core/AppContext.h"
#include "core/BusyState.h"
#include "db/FieldNames.h"
#include "interchange/SalonDataFile.h"
#include "ui/TableModel.h"
#include "ui/dialogs/TfrmSalons.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QPushButton* Button(const QString& name, const QString& caption, const QString& hint) {
    // The button is created without a parent; adding it to the panel's layout reparents it.
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setToolTip(hint);
    return b;
}
} // namespace

SalonsPanel::SalonsPanel(AppContext& ctx, QWidget* parent)
    : QGroupBox(QStringLiteral("Salons"), parent), ctx_(ctx) {
    setObjectName(QStringLiteral("grpSalons"));
    grdSalons = new QTableView(this);
    grdSalons->setObjectName(QStringLiteral("grdSalons"));
    grdSalons->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSalons->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in place; changes go through the salon dialog.
    grdSalons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSalons->verticalHeader()->setDefaultSectionSize(20);
    grdSalons->verticalHeader()->hide();
    grdSalons->horizontalHeader()->setSectionsClickable(true);
    grdSalons->horizontalHeader()->setHighlightSections(false);

    btnAddSalon =
        Button(QStringLiteral("btnAddSalon"), QStringLiteral("Add"), QStringLiteral("Add a salon."));
    btnEditSalon = Button(QStringLiteral("btnEditSalon"), QStringLiteral("View/Edit"),
                          QStringLiteral("View or edit the selected salon and its member results."));
    btnDeleteSalon = Button(QStringLiteral("btnDeleteSalon"), QStringLiteral("Delete"),
                            QStringLiteral("Delete the selected salon and its member results."));
    btnReCalcSalons =
        Button(QStringLiteral("btnReCalcSalons"), QStringLiteral("Re-calculate Member Salon Entries"),
               QStringLiteral("Rebuild every member's salon total from the results."));
    btnSalonExport = Button(QStringLiteral("btnSalonExport"), QStringLiteral("Export Salon Data"),
                            QStringLiteral("Write the salons and their results to a file."));
    btnSalonImport = Button(QStringLiteral("btnSalonImport"), QStringLiteral("Import Salon Data"),
                            QStringLiteral("Replace the salons and their results by a file's."));

    auto* buttons = new QGridLayout;
    buttons->addWidget(btnAddSalon, 0, 0);
    buttons->addWidget(btnEditSalon, 0, 1);
    buttons->addWidget(btnDeleteSalon, 0, 2);
    buttons->addWidget(btnReCalcSalons, 1, 0, 1, 3);
    buttons->addWidget(btnSalonExport, 2, 0, 1, 2);
    buttons->addWidget(btnSalonImport, 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdSalons, 1);
    layout->addLayout(buttons);

    // Turns a handler member-function pointer into a slot that calls it inside RunExclusive on
    // ctx_.ui.
    auto exclusive = [this](void (SalonsPanel::*handler)()) {
        return [this, handler] { RunExclusive(ctx_.ui, [this, handler] { (this->*handler)(); }); };
    };
    connect(btnAddSalon, &QPushButton::clicked, this, exclusive(&SalonsPanel::btnAddSalonClick));
    connect(btnEditSalon, &QPushButton::clicked, this, exclusive(&SalonsPanel::btnEditSalonClick));
    // A double-click on a row does the same as the View/Edit button.
    connect(grdSalons, &QTableView::doubleClicked, this, exclusive(&SalonsPanel::btnEditSalonClick));
    connect(btnDeleteSalon, &QPushButton::clicked, this, exclusive(&SalonsPanel::btnDeleteSalonClick));
    connect(btnReCalcSalons, &QPushButton::clicked, this, exclusive(&SalonsPanel::btnReCalcSalonsClick));
    connect(btnSalonExport, &QPushButton::clicked, this, exclusive(&SalonsPanel::btnSalonExportClick));
    connect(btnSalonImport, &QPushButton::clicked, this, exclusive(&SalonsPanel::btnSalonImportClick));
}

void SalonsPanel::AttachTables() {
    Table& salons = ctx_.db.salons;
    model_ =
        new TableModel(salons,
                       {{FieldName::SalName, QStringLiteral("Salon"), {}},
                        {FieldName::SalDate, QStringLiteral("Closing Date"), QStringLiteral("dd MMM yyyy")},
                        {FieldName::MemCnt, QStringLiteral("Members"), {}}},
                       this);
    grdSalons->setModel(model_);
    grdSalons->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(grdSalons->horizontalHeader(), &QHeaderView::sectionClicked, this, &SalonsPanel::HeaderClicked);
    connect(grdSalons->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Ignores row changes caused by Follow's selectRow. syncing_ is set during MoveTo
                // so the table's change handler does not call Follow and reload the model.
                if (syncing_ || !current.isValid() || !ctx_.db.salons.IsDefined())
                    return;
                syncing_ = true;
                ctx_.db.salons.MoveTo(current.row());
                syncing_ = false;
            });
    // The grid follows the table: rows, order and the current salon; a row chosen in the grid moves the
    // table without a reload.
    salons.SetChangeHandler([this] {
        if (!syncing_)
            Follow();
    });
    // The stored order is applied before the first Follow so the grid opens already sorted.
    order_.ApplyTo(salons);
    Follow();
}

void SalonsPanel::Follow() {
    if (!model_)
        return;
    // Set while reloading and selecting, so currentRowChanged does not move the table back.
    syncing_ = true;
    model_->Reload();
    const Table& salons = ctx_.db.salons;
    // The table's record number is used as the grid row, so the model rows must be in table order.
    const int row = salons.IsDefined() ? salons.RecNo() : -1;
    if (row >= 0)
        grdSalons->selectRow(row);
    syncing_ = false;
    // Qt draws a downward arrow for its ascending order; the lists show "up" for ascending.
    const int column = model_->ColumnOf(order_.primary);
    QHeaderView* header = grdSalons->horizontalHeader();
    // The sort indicator is hidden when the primary sort field is not one of the three shown
    // columns. Example: Ascending is shown as Qt::DescendingOrder.
    header->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        header->setSortIndicator(column, order_.direction == SortDirection::Ascending ? Qt::DescendingOrder
                                                                                      : Qt::AscendingOrder);
}

void SalonsPanel::HeaderClicked(int section) {
    if (!model_ || !ctx_.db.salons.IsDefined())
        return;
    // order_.Click updates the sort for the clicked field; the order is then applied to the table
    // and the grid follows.
    order_.Click(model_->ColumnAt(section).field);
    order_.ApplyTo(ctx_.db.salons);
    Follow();
}

void SalonsPanel::btnAddSalonClick() {
    AddSalonClick(ctx_, [this](SalonForm& f) { return TfrmSalons::Execute(ctx_, f, window()); });
    // The grid follows whether or not the dialog added a salon.
    Follow();
}

void SalonsPanel::btnEditSalonClick() {
    EditSalonClick(ctx_, [this](SalonForm& f) { return TfrmSalons::Execute(ctx_, f, window()); });
    Follow();
    // Results added or deleted in the dialog changed members' totals even when it was closed.
    Q_EMIT memberTotalsChanged();
}

void SalonsPanel::btnDeleteSalonClick() {
    // Member totals are reported only when DeleteSalonClick returns true; the grid follows either
    // way.
    if (DeleteSalonClick(ctx_))
        Q_EMIT memberTotalsChanged();
    Follow();
}

void SalonsPanel::btnReCalcSalonsClick() {
    if (RecalculateSalonEntriesClick(ctx_))
        Q_EMIT memberTotalsChanged();
}

void SalonsPanel::btnSalonExportClick() {
    ExportSalonData(ctx_);
    Follow();
}

void SalonsPanel::btnSalonImportClick() {
    ImportSalonData(ctx_);
    // Imported salons replace the table, so the stored order is applied again before the grid
    // follows.
    order_.ApplyTo(ctx_.db.salons);
    Follow();
}

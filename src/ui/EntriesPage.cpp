#include "ui/EntriesPage.h"

#include "core/AppContext.h"
#include "db/ListFilters.h"
#include "ui/TableModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

EntriesPage::EntriesPage(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    auto* layout = new QVBoxLayout(this);
    grdEntries = new QTableView(this);
    grdEntries->setObjectName(QStringLiteral("grdEntries"));
    grdEntries->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEntries->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEntries->verticalHeader()->setDefaultSectionSize(20);
    grdEntries->verticalHeader()->hide();
    lblEntryCount = new QLabel(QStringLiteral("Count: 0"), this);
    lblEntryCount->setObjectName(QStringLiteral("lblEntryCount"));
    layout->addWidget(grdEntries);
    layout->addWidget(lblEntryCount);
}

void EntriesPage::AttachTables() {
    model_ =
        new TableModel(ctx_.db.entries,
                       {{QStringLiteral("CompDate"), QStringLiteral("Month"), QStringLiteral("MMM yyyy")},
                        {QStringLiteral("FileName"), QStringLiteral("File Name"), {}},
                        {QStringLiteral("Title"), QStringLiteral("Title"), {}},
                        {QStringLiteral("Category"), QStringLiteral("Category"), {}},
                        {QStringLiteral("Mark"), QStringLiteral("Score"), {}},
                        {QStringLiteral("Award"), QStringLiteral("Award"), {}},
                        {QStringLiteral("MonthPos"), QStringLiteral("Pos"), {}},
                        {QStringLiteral("Votes"), QStringLiteral("Votes"), {}},
                        {QStringLiteral("Flagged"), QStringLiteral("Flagged"), {}},
                        {QStringLiteral("Judge"), QStringLiteral("Judge"), {}},
                        {QStringLiteral("Width"), QStringLiteral("Width"), {}},
                        {QStringLiteral("Height"), QStringLiteral("Height"), {}},
                        {QStringLiteral("Size"), QStringLiteral("Size (KB)"), {}}},
                       this);
    grdEntries->setModel(model_);
    grdEntries->horizontalHeader()->setStretchLastSection(true);
    Refresh();
}

void EntriesPage::Refresh() {
    ApplyEntryDateFilter(ctx_);
    lblEntryCount->setText(QStringLiteral("Count: ") + QString::number(ctx_.db.entries.RecordCount()));
}

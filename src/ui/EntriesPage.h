#pragma once

#include <QWidget>

class AppContext;
class QLabel;
class QTableView;
class TableModel;

// Page "Competition Entries": the month's entries with their filters, counts and actions.
class EntriesPage : public QWidget {
    Q_OBJECT
public:
    explicit EntriesPage(AppContext& ctx, QWidget* parent = nullptr);

    void AttachTables();
    // Re-applies the entry filter and refreshes the counts.
    void Refresh();

    QTableView* grdEntries = nullptr;
    QLabel* lblEntryCount = nullptr;

private:
    AppContext& ctx_;
    TableModel* model_ = nullptr;
};

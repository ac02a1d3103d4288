#pragma once

#include <QWidget>

class AppContext;
class QLabel;
class QTableView;
class TableModel;

// Page "Club Members": the member list with its filters, counts and actions.
class MembersPage : public QWidget {
    Q_OBJECT
public:
    explicit MembersPage(AppContext& ctx, QWidget* parent = nullptr);

    // Attaches the grid once the tables are loaded.
    void AttachTables();
    // Re-applies the member filter and refreshes the counts.
    void Refresh();

    QTableView* grdMembers = nullptr;
    QLabel* lblMemberCount = nullptr;

private:
    AppContext& ctx_;
    TableModel* model_ = nullptr;
};

#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

class Table;
struct ListSortState;

// A grid's view of a table: the table's filtered and ordered rows, the chosen fields as columns, dates in
// their display formats. It follows every change the table announces. The header shows the list's order:
// the primary column in bold with an arrow (down descending, up ascending).
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
        QString dateFormat; // Qt date pattern for date fields ("MMM yyyy", "dd MMMM", "dd MMM yyyy")
    };

    // Data role of a cell drawn in the warning colour (bool); its hint is the tool tip.
    static constexpr int WarningRole = Qt::UserRole + 1;

    TableModel(Table& table, QList<Column> columns, QObject* parent = nullptr);
    ~TableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    const Column& ColumnAt(int section) const { return columns_.at(section); }
    int ColumnOf(const QString& field) const;
    Table& table() const { return table_; }

    // Reads the table again (after a load or a change made with the grid detached).
    void Reload();

    // The order the header marks show; call SortMarksChanged() after it changed.
    void SetSortState(const ListSortState* sort) { sort_ = sort; }
    void SortMarksChanged();

    // Why a cell is doubtful (empty when it is not): colours the cell and becomes its hint.
    std::function<QString(int row, const QString& field)> warning;
    // While set, the cells of the fields it accepts may be edited; what is typed goes into the row at once.
    std::function<bool(const QString& field)> editable;
    // Called before a repaint of many cells, so that rules read once per paint (categories, limits).
    std::function<void()> beforeReset;

private:
    Table& table_;
    QList<Column> columns_;
    QList<int> fieldIndexes_;
    const ListSortState* sort_ = nullptr;
};

// Draws doubtful cells in red, or lime in the selected row.
class WarningDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

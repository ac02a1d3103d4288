#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

class Table;

// A grid's view of a table: the table's filtered and ordered rows, the chosen fields as columns, dates in
// their display formats. It follows every change the table announces.
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
        QString dateFormat; // Qt date pattern for date fields ("MMM yyyy", "dd MMMM", "dd MMM yyyy")
    };

    TableModel(Table& table, QList<Column> columns, QObject* parent = nullptr);
    ~TableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const Column& ColumnAt(int section) const { return columns_.at(section); }
    Table& table() const { return table_; }

    // Reads the table again (after a load or a change made with the grid detached).
    void Reload();

    // Optional cell colouring and hints (warning colours of the lists).
    std::function<QVariant(int row, const QString& field, int role)> decorate;

private:
    Table& table_;
    QList<Column> columns_;
    QList<int> fieldIndexes_;
};

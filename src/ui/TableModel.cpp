#include "ui/TableModel.h"

#include "db/Table.h"

#include <QDate>

TableModel::TableModel(Table& table, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns)) {
    table_.SetChangeHandler([this] { Reload(); });
    Reload();
}

TableModel::~TableModel() {
    table_.SetChangeHandler(nullptr);
}

void TableModel::Reload() {
    beginResetModel();
    fieldIndexes_.clear();
    for (const Column& c : columns_)
        fieldIndexes_ << (table_.IsDefined() ? table_.FindField(c.field) : -1);
    endResetModel();
}

int TableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !table_.IsDefined())
        return 0;
    return table_.RecordCount();
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int field = fieldIndexes_.value(index.column(), -1);
    if (field < 0)
        return {};
    const Column& col = columns_.at(index.column());
    if (decorate && role != Qt::DisplayRole) {
        QVariant v = decorate(index.row(), col.field, role);
        if (v.isValid())
            return v;
    }
    if (role != Qt::DisplayRole)
        return {};
    const Value v = table_.GetValue(index.row(), field);
    if (v.IsNull())
        return QString();
    if (v.kind() == Value::Kind::Date && !col.dateFormat.isEmpty())
        return v.AsDate().toString(col.dateFormat);
    if (v.kind() == Value::Kind::Money)
        return QString::number(v.AsFloat(), 'f', 2);
    return v.AsString();
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return columns_.at(section).caption;
    return {};
}

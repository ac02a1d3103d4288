/*
 * Shows a Table in a grid and writes cell edits back into it. The constructor registers the model
 * as the table's change handler, so every announced change runs Reload, which resets the views and
 * caches each column's field position. data and setData reach the table by row number through
 * those positions. headerData bolds the column that matches the sort state's first field and adds
 * a cached arrow icon, and WarningDelegate recolours any cell whose WarningRole is true. After
 * SetSortState, call SortMarksChanged so the header is drawn again.
 */
#include "ui/TableModel.h"

#include "db/ListSortState.h"
#include "db/Table.h"

#include <QDate>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {
// The header's arrow: a small filled triangle pointing down or up.
QIcon ArrowIcon(bool down) {
    // Both icons are built on first use and then kept for the whole run: index 1 holds the down
    // arrow, index 0 the up arrow.
    static QIcon icons[2];
    QIcon& icon = icons[down ? 1 : 0];
    if (icon.isNull()) {
        QPixmap pix(10, 10);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        // Both triangles fit a 10 by 10 pixmap: the down arrow has its base at y 3 and its tip at
        // y 8; the up arrow has its base at y 7 and its tip at y 2.
        const QPolygon tri = down ? QPolygon({QPoint(1, 3), QPoint(9, 3), QPoint(5, 8)})
                                  : QPolygon({QPoint(1, 7), QPoint(9, 7), QPoint(5, 2)});
        p.drawPolygon(tri);
        p.end();
        icon = QIcon(pix);
    }
    return icon;
}
} // namespace

TableModel::TableModel(Table& table, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns)) {
    // The handler captures this, so the destructor must clear it before the model goes away.
    table_.SetChangeHandler([this] { Reload(); });
    Reload();
}

TableModel::~TableModel() {
    // Without this the table could call Reload on a deleted model.
    table_.SetChangeHandler(nullptr);
}

void TableModel::Reload() {
    beginResetModel();
    // It runs between beginResetModel and endResetModel, so any rules it reads are fresh before
    // the views ask for cells again.
    if (beforeReset)
        beforeReset();
    fieldIndexes_.clear();
    // There is one entry per column, in column order; it is -1 for every column while the table is
    // not defined.
    for (const Column& c : columns_)
        fieldIndexes_ << (table_.IsDefined() ? table_.FindField(c.field) : -1);
    endResetModel();
}

int TableModel::ColumnOf(const QString& field) const {
    for (int i = 0; i < columns_.size(); ++i) {
        // Fields are matched without regard to case and the first match wins.
        if (QString::compare(columns_.at(i).field, field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TableModel::SortMarksChanged() {
    // An empty column list would give the range 0 to -1, so nothing is sent then.
    if (!columns_.isEmpty())
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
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
    // rowCount() with no parent is the table's record count, so rows beyond the table's end get no
    // data.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // value() gives -1 for a column with no cached position, so such cells stay empty.
    const int field = fieldIndexes_.value(index.column(), -1);
    if (field < 0)
        return {};
    const Column& col = columns_.at(index.column());
    if (role == WarningRole || role == Qt::ToolTipRole) {
        // Both roles ask the same callback: WarningRole turns its answer into a bool, and the tool
        // tip gets the text or nothing.
        const QString why = warning ? warning(index.row(), col.field) : QString();
        if (role == WarningRole)
            return !why.isEmpty();
        return why.isEmpty() ? QVariant() : QVariant(why);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const Value v = table_.GetValue(index.row(), field);
    if (v.IsNull())
        return QString();
    if (v.kind() == Value::Kind::Date && !col.dateFormat.isEmpty())
        return v.AsDate().toString(col.dateFormat);
    // Money always shows two decimals: 12.5 becomes "12.50".
    if (v.kind() == Value::Kind::Money)
        return QString::number(v.AsFloat(), 'f', 2);
    return v.AsString();
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // columns_.value() gives an empty field for a column out of range, so the callback decides on
    // that too.
    if (index.isValid() && editable && editable(columns_.value(index.column()).field))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() || !editable ||
        !editable(columns_.value(index.column()).field))
        return false;
    try {
        // The row is made current before Edit, and the trimmed text is posted at once; the table
        // then announces the change, which reloads the model.
        table_.MoveTo(index.row());
        table_.Edit();
        table_.SetValue(columns_.at(index.column()).field, Value(value.toString().trimmed()));
        table_.Post();
    } catch (const TableError&) {
        // Not a value the field can hold (letters in a number, a text too long): the cell keeps its value.
        if (table_.State() != TableState::Browse)
            table_.Cancel();
        return false;
    }
    return true;
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const bool primary =
        sort_ && QString::compare(columns_.at(section).field, sort_->col1, Qt::CaseInsensitive) == 0;
    switch (role) {
    case Qt::DisplayRole:
        return columns_.at(section).caption;
    case Qt::FontRole:
        if (primary) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::DecorationRole:
        // Descending order shows the down arrow and ascending the up arrow.
        return primary ? QVariant(ArrowIcon(sort_->Descending())) : QVariant();
    default:
        return {};
    }
}

void WarningDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // This asks the model's data() with WarningRole, which runs the warning callback for this
    // cell.
    if (!index.data(TableModel::WarningRole).toBool())
        return;
    option->palette.setColor(QPalette::Text, Qt::red);
    // In the selected row the highlighted text turns lime, not red.
    option->palette.setColor(QPalette::HighlightedText, QColor(0, 255, 0));
}

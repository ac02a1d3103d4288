/*
 * Stores a table column by column, with a state per row (Inserted, Modified, Deleted) and a file
 * row id per row, and shows it through a view. The view is a vector of physical row numbers,
 * filtered by a compiled Predicate and sorted by an index named as a field list plus a direction
 * suffix. A cursor (pos_, eof_, bof_) walks the view. Append or Edit fills buffer_, SetValue
 * converts values into it, and Post writes it back, hands out auto keys and moves the row within
 * the view. Cursor moves and SetView first post any pending row through CheckBrowseMode. Changed
 * notifies a bound handler, and the notice waits while controls are disabled.
 */
#include "db/Table.h"

#include "db/TableFile.h"
#include "db/TableFileKind.h"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace {
// An index name is a ';'-separated field list plus one of these suffixes. For example
// "CompDate;Name__IdxD" sorts descending by CompDate, then by Name. IndexFor parses names back
// from this form.
const QString kAscendingSuffix = QStringLiteral("__IdxA");
const QString kDescendingSuffix = QStringLiteral("__IdxD");

// The collator ignores case, so text sort keys for "smith" and "Smith" compare equal, and RowLess
// then orders them by row number.
QCollator NameCollator() {
    // The C locale would compare code points; English collation puts accented names where readers look.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// Gives -1, 0 or 1 using only operator<, so two values that are not ordered either way compare as
// equal.
template <typename T> int Compare3(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// These types live as 64-bit integers in the column store: Money as units, Date as a Julian day
// number. Equality on them can therefore binary-search the sorted nums list.
bool IsNumberType(FieldType t) {
    return t == FieldType::Integer || t == FieldType::AutoInc || t == FieldType::Money ||
           t == FieldType::Date;
}
} // namespace

Table::Table(QString name) : name_(std::move(name)), collator_(NameCollator()) {}

// --- Structure -----------------------------------------------------------------------------------------

void Table::Define(const FieldDefs& fields) {
    // Every field is checked before any member is touched, so a rejected definition leaves the
    // table as it was.
    QHash<QString, int> byName;
    int keyField = -1;
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        if (f.name.trimmed().isEmpty())
            throw TableError(QStringLiteral("Field %1 has no name").arg(i + 1));
        // Names are unique ignoring case, which matches the lower-case lookup in FindField.
        const QString lower = f.name.toLower();
        if (byName.contains(lower))
            throw TableError(QStringLiteral("Duplicate field name '%1'").arg(f.name));
        if (f.type == FieldType::Text && f.size <= 0)
            throw TableError(QStringLiteral("Field '%1' needs a size").arg(f.name));
        // At most one AutoInc field is allowed. It becomes the key that Post numbers and that
        // SetValue refuses to change during Edit.
        if (f.type == FieldType::AutoInc) {
            if (keyField >= 0)
                throw TableError(QStringLiteral("Only one key field is allowed ('%1')").arg(f.name));
            keyField = i;
        }
        byName.insert(lower, i);
    }
    fields_ = fields;
    fieldByLowerName_ = byName;
    keyField_ = keyField;
    columns_.clear();
    columns_.reserve(fields.size());
    for (const FieldDef& f : fields)
        columns_.emplace_back(f.type);
    rowStates_.clear();
    fileRowIds_.clear();
    deletedFileRowIds_.clear();
    rowCount_ = 0;
    liveRows_ = 0;
    // A nextKey_ of 1 against a savedNextKey_ of 0 also counts as a change in HasChanges.
    nextKey_ = 1;
    savedNextKey_ = 0;
    structureChanged_ = true;
    boundPath_.clear();
    extraColumns_.clear();
    loadWarnings_.clear();
    fileId_.clear();
    saveStamp_ = 0;
    state_ = TableState::Browse;
    buffer_.clear();
    editRow_ = -1;
    ResetView();
    Changed();
}

// Drops the fields as well as the rows, and resets the view and cursor the same way Define does.
void Table::Clear() {
    fields_.clear();
    fieldByLowerName_.clear();
    keyField_ = -1;
    columns_.clear();
    rowStates_.clear();
    fileRowIds_.clear();
    deletedFileRowIds_.clear();
    rowCount_ = 0;
    liveRows_ = 0;
    nextKey_ = 1;
    savedNextKey_ = 0;
    structureChanged_ = true;
    boundPath_.clear();
    extraColumns_.clear();
    loadWarnings_.clear();
    state_ = TableState::Browse;
    buffer_.clear();
    ResetView();
    Changed();
}

// Clears the filter, the order, the cached indexes and the view together, and leaves the cursor
// before any row with both eof and bof set.
void Table::ResetView() {
    filter_ = Predicate();
    compiledFilter_ = CompiledPredicate();
    filterFields_.clear();
    indexName_.clear();
    indexes_.clear();
    view_.clear();
    pos_ = -1;
    eof_ = bof_ = true;
}

// Case-insensitive lookup that gives -1 when the field is absent; FieldIndex throws instead.
int Table::FindField(const QString& name) const {
    return fieldByLowerName_.value(name.toLower(), -1);
}

int Table::FieldIndex(const QString& name) const {
    const int i = FindField(name);
    if (i < 0)
        throw TableError(QStringLiteral("%1: Field '%2' not found").arg(name_, name));
    return i;
}

// --- Cells ---------------------------------------------------------------------------------------------

Value Table::Cell(int row, int field) const {
    // Rebuilds a typed Value from the raw storage: Money from units, Date from a Julian day
    // number. A null cell gives a null Value.
    const ColumnStore& c = columns_[field].cells;
    if (c.IsNull(row))
        return Value();
    switch (c.Type()) {
    case FieldType::Text:
        return Value(c.Text(row));
    case FieldType::Integer:
    case FieldType::AutoInc:
        return Value(c.Num(row));
    case FieldType::Real:
        return Value(c.Real(row));
    case FieldType::Money:
        return Value(Money::FromUnits(c.Num(row)));
    case FieldType::Date:
        return Value(QDate::fromJulianDay(c.Num(row)));
    }
    return Value();
}

void Table::StoreCell(int row, int field, const Value& v) {
    Column& column = columns_[field];
    ColumnStore& c = column.cells;
    if (v.IsNull()) {
        c.SetNull(row);
    } else {
        switch (c.Type()) {
        case FieldType::Text:
            c.SetText(row, v.AsString());
            break;
        case FieldType::Real:
            c.SetReal(row, v.AsFloat());
            break;
        case FieldType::Money:
            c.SetNum(row, v.AsMoney().units);
            break;
        case FieldType::Date:
            c.SetNum(row, v.AsDate().toJulianDay());
            break;
        default:
            c.SetNum(row, v.AsInt());
            break;
        }
    }
    // A changed cell invalidates its cached collator key, and EnsureSortKeys rebuilds it the next
    // time the row is sorted. The key vector only grows when sorting, so it may be shorter than
    // the row count.
    auto& sortKeys = column.sortKeys;
    if (row < int(sortKeys.size()))
        sortKeys[row].reset();
}

void Table::Reserve(int rows) {
    for (Column& c : columns_)
        c.cells.Reserve(rows);
    rowStates_.reserve(rows);
    fileRowIds_.reserve(rows);
}

// Appends one physical row to every column. The row starts as Inserted, with file row id 0 for not
// yet in the file. liveRows_ and the view are left to the caller.
int Table::AddRow() {
    const int row = rowCount_++;
    for (Column& c : columns_)
        c.cells.AppendRow();
    rowStates_.push_back(RowState::Inserted);
    fileRowIds_.push_back(0);
    return row;
}

// Converts a literal to the field's type, throwing TableError when it cannot. forStorage adds the
// limits a cell must keep, text size and the qint32 range, which filter literals skip.
Value Table::Convert(int field, const Value& v, bool forStorage) const {
    if (v.IsNull())
        return Value();
    const FieldDef& f = fields_[field];
    const auto invalid = [&](const char* kind) {
        return TableError(QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                              .arg(v.AsString(), QLatin1String(kind), f.name));
    };
    switch (f.type) {
    case FieldType::Text: {
        const QString text = v.AsString();
        if (forStorage && text.size() > f.size)
            throw TableError(QStringLiteral("Field '%1' holds at most %2 characters: '%3'")
                                 .arg(f.name)
                                 .arg(f.size)
                                 .arg(text));
        return Value(text);
    }
    case FieldType::Integer:
    case FieldType::AutoInc: {
        qint64 n = 0;
        switch (v.kind()) {
        case Value::Kind::Int:
            n = v.AsInt();
            break;
        case Value::Kind::Real:
        case Value::Kind::Money:
            // A Real or Money value becomes an integer only when it has no fraction: 3.0 gives 3,
            // while 3.5 throws.
            if (v.AsFloat() != static_cast<double>(v.AsInt()))
                throw invalid("integer");
            n = v.AsInt();
            break;
        case Value::Kind::Text: {
            bool ok = false;
            n = v.AsString().trimmed().toLongLong(&ok);
            if (!ok)
                throw invalid("integer");
            break;
        }
        default:
            throw invalid("integer");
        }
        // For example, 3000000000 passes as a filter literal but is refused by SetValue.
        if (forStorage && (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()))
            throw invalid("integer");
        return Value(n);
    }
    case FieldType::Real:
    case FieldType::Money: {
        double d = 0;
        if (v.kind() == Value::Kind::Text) {
            bool ok = false;
            d = v.AsString().trimmed().toDouble(&ok);
            if (!ok)
                throw invalid(f.type == FieldType::Real ? "floating point" : "money");
        } else if (v.kind() == Value::Kind::Date) {
            throw invalid(f.type == FieldType::Real ? "floating point" : "money");
        } else if (f.type == FieldType::Money) {
            return Value(v.AsMoney());
        } else {
            d = v.AsFloat();
        }
        // Money from text is rounded to four decimals by FromDouble: "1.23456" gives 12345.6,
        // which rounds to 12346 units.
        return f.type == FieldType::Real ? Value(d) : Value(Money::FromDouble(d));
    }
    case FieldType::Date: {
        const QDate d = v.AsDate();
        if (!d.isValid())
            throw invalid("date");
        return Value(d);
    }
    }
    return Value();
}

// --- Filter and order ----------------------------------------------------------------------------------

Table::CompiledPredicate Table::Compile(const Predicate& p) const {
    // Resolves field names to indexes and converts each literal once, splitting the literals by
    // storage type so Matches can compare raw cells. A null literal only sets hasNull. An unknown
    // field or a literal that cannot be converted throws.
    CompiledPredicate c;
    c.op = p.op();
    if (p.op() == Predicate::Op::All)
        return c;
    if (p.op() == Predicate::Op::And) {
        for (const Predicate& part : p.parts())
            c.parts.push_back(Compile(part));
        return c;
    }
    c.field = FieldIndex(p.field());
    c.cs = p.caseSensitivity();
    const FieldType type = fields_[c.field].type;
    for (const Value& literal : p.values()) {
        const Value v = Convert(c.field, literal, false);
        if (v.IsNull()) {
            c.hasNull = true;
            continue;
        }
        if (type == FieldType::Text)
            c.texts.append(v.AsString());
        else if (type == FieldType::Real)
            c.reals.push_back(v.AsFloat());
        else if (type == FieldType::Money)
            c.nums.push_back(v.AsMoney().units);
        else if (type == FieldType::Date)
            c.nums.push_back(v.AsDate().toJulianDay());
        else
            c.nums.push_back(v.AsInt());
    }
    // nums are sorted for the binary search in Matches. texts and reals keep their given order,
    // and Ge and Le read the first literal.
    std::sort(c.nums.begin(), c.nums.end());
    return c;
}

bool Table::Matches(const CompiledPredicate& p, int row) const {
    using Op = Predicate::Op;
    switch (p.op) {
    case Op::All:
        return true;
    case Op::And:
        for (const CompiledPredicate& part : p.parts) {
            if (!Matches(part, row))
                return false;
        }
        return true;
    default:
        break;
    }
    const ColumnStore& c = columns_[p.field].cells;
    const FieldType type = c.Type();
    const bool isNull = c.IsNull(row);
    // Three-way comparison of the cell with literal i.
    const auto compare = [&](int i) {
        if (type == FieldType::Text)
            return QString::compare(c.Text(row), p.texts[i], p.cs);
        if (type == FieldType::Real)
            return Compare3(c.Real(row), p.reals[i]);
        return Compare3(c.Num(row), p.nums[i]);
    };
    // Counts the literal list that matches the cell's storage. Ge or Le with only a null literal
    // has none, so it matches no row.
    const int literals = int(type == FieldType::Text   ? p.texts.size()
                             : type == FieldType::Real ? p.reals.size()
                                                       : p.nums.size());
    const auto equalsAny = [&]() {
        if (isNull)
            return p.hasNull;
        // For example, In("MemberID", {3, 7, 12}) finds a cell of 7 by binary search in the sorted
        // nums.
        if (IsNumberType(type))
            return std::binary_search(p.nums.begin(), p.nums.end(), c.Num(row));
        if (type == FieldType::Text) {
            // Equality needs no decoded copy of the cell.
            const QUtf8StringView text = c.TextView(row);
            for (int i = 0; i < literals; ++i) {
                if (QAnyStringView::compare(text, p.texts[i], p.cs) == 0)
                    return true;
            }
            return false;
        }
        for (int i = 0; i < literals; ++i) {
            if (compare(i) == 0)
                return true;
        }
        return false;
    };
    switch (p.op) {
    case Op::Eq:
    case Op::In:
        return equalsAny();
    case Op::Ne:
        // Because Ne is the exact negation, a null cell matches Ne of any non-null literal.
        return !equalsAny();
    case Op::Ge:
        return !isNull && literals > 0 && compare(0) >= 0;
    case Op::Le:
        return !isNull && literals > 0 && compare(0) <= 0;
    default:
        return false;
    }
}

bool Table::MatchesFilter(int row) const {
    return Matches(compiledFilter_, row);
}

// Parses an index from its name and caches it. An empty name returns a shared empty index, which
// means row order. A bad suffix, an unknown field or an empty field list throws before anything is
// cached.
const Table::Index& Table::IndexFor(const QString& indexName) {
    static const Index kNoIndex;
    if (indexName.isEmpty())
        return kNoIndex;
    auto it = indexes_.constFind(indexName);
    if (it != indexes_.constEnd())
        return *it;
    Index index;
    QString fieldList;
    if (indexName.endsWith(kAscendingSuffix)) {
        fieldList = indexName.chopped(kAscendingSuffix.size());
    } else if (indexName.endsWith(kDescendingSuffix)) {
        fieldList = indexName.chopped(kDescendingSuffix.size());
        index.descending = true;
    } else {
        throw TableError(QStringLiteral("%1: Index '%2' not found").arg(name_, indexName));
    }
    for (const QString& name : fieldList.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        index.fields.push_back(FieldIndex(name.trimmed()));
    if (index.fields.empty())
        throw TableError(QStringLiteral("%1: Index '%2' has no fields").arg(name_, indexName));
    return *indexes_.insert(indexName, index);
}

// Builds collator keys only for the non-null cells of the rows about to be sorted, and keeps them
// until StoreCell resets them. This can run from a const method because the column cache is
// mutable.
void Table::EnsureSortKeys(int field, const std::vector<int>& rows) const {
    Column& c = columns_[field];
    if (int(c.sortKeys.size()) < rowCount_)
        c.sortKeys.resize(rowCount_);
    for (int row : rows) {
        if (!c.cells.IsNull(row) && !c.sortKeys[row])
            c.sortKeys[row].emplace(collator_.sortKey(c.cells.Text(row)));
    }
}

bool Table::RowLess(const Index& index, int a, int b) const {
    for (int f : index.fields) {
        const Column& c = columns_[f];
        const ColumnStore& cells = c.cells;
        int r = 0;
        // Nulls sort first in ascending order. If only a is null, r is 0 - 1 = -1, so a comes
        // first. Two nulls give 0 and the next field decides.
        if (cells.IsNull(a) || cells.IsNull(b))
            r = int(cells.IsNull(b)) - int(cells.IsNull(a));
        else if (cells.Type() == FieldType::Text)
            r = c.sortKeys[a]->compare(*c.sortKeys[b]);
        else if (cells.Type() == FieldType::Real)
            r = Compare3(cells.Real(a), cells.Real(b));
        else
            r = Compare3(cells.Num(a), cells.Num(b));
        if (r != 0)
            return index.descending ? r > 0 : r < 0;
    }
    // Rows that compare equal keep the order they were added in.
    return a < b;
}

// Text keys must exist before std::sort, because RowLess dereferences them unchecked. The index is
// already cached, since SetView called IndexFor.
void Table::SortRows(std::vector<int>& rows) const {
    if (indexName_.isEmpty())
        return;
    const Index& index = *indexes_.constFind(indexName_);
    for (int f : index.fields) {
        if (fields_[f].type == FieldType::Text)
            EnsureSortKeys(f, rows);
    }
    std::sort(rows.begin(), rows.end(), [&](int a, int b) { return RowLess(index, a, b); });
}

void Table::PlaceInView(int row) {
    // Where the row stands now, found without a walk over the view where possible: an import posts
    // one row after another, and a walk per row would make it quadratic. Without an order the view is
    // in row order; an edited row is usually the current one.
    auto old = view_.end();
    if (pos_ >= 0 && pos_ < int(view_.size()) && view_[pos_] == row) {
        old = view_.begin() + pos_;
    } else if (indexName_.isEmpty()) {
        const auto at = std::lower_bound(view_.begin(), view_.end(), row);
        if (at != view_.end() && *at == row)
            old = at;
    } else {
        old = std::find(view_.begin(), view_.end(), row);
    }
    // Erasing first means that neither the re-insert below nor the early return for a row that no
    // longer matches leaves a duplicate.
    if (old != view_.end())
        view_.erase(old);
    // A row that no longer matches stays out, and pos_ is left unchanged. Post's edit branch
    // detects this by checking whether view_[pos_] is still the row.
    if (!MatchesFilter(row))
        return;
    if (indexName_.isEmpty()) {
        // Without an order the view is in the order rows were added.
        const auto at = view_.insert(std::lower_bound(view_.begin(), view_.end(), row), row);
        pos_ = int(at - view_.begin());
        return;
    }
    const Index& index = *indexes_.constFind(indexName_);
    for (int f : index.fields) {
        if (fields_[f].type == FieldType::Text)
            EnsureSortKeys(f, {row});
    }
    // lower_bound with RowLess finds the sorted spot. Ties fall back to row number, so the place
    // is unique.
    const auto at = view_.insert(
        std::lower_bound(view_.begin(), view_.end(), row, [&](int a, int b) { return RowLess(index, a, b); }),
        row);
    pos_ = int(at - view_.begin());
}

// Collects every live row that passes the filter in physical order, then sorts when an order is
// set. The All check skips matching for an unfiltered table.
void Table::RebuildView() {
    std::vector<int> rows;
    rows.reserve(liveRows_);
    const bool all = compiledFilter_.op == Predicate::Op::All;
    for (int r = 0; r < rowCount_; ++r) {
        if (rowStates_[r] != RowState::Deleted && (all || MatchesFilter(r)))
            rows.push_back(r);
    }
    SortRows(rows);
    view_ = std::move(rows);
}

void Table::SetFilter(const Predicate& filter) {
    SetView(filter, indexName_);
}

// For example, SetOrder("Name", Descending) becomes the index "Name__IdxD".
void Table::SetOrder(const QString& fieldList, SortDirection direction) {
    SetOrder(fieldList + (direction == SortDirection::Ascending ? kAscendingSuffix : kDescendingSuffix));
}

void Table::SetOrder(const QString& indexName) {
    SetView(filter_, indexName);
}

// Compiling, parsing the index and looking up fields all run before any view member changes, so a
// bad filter or order leaves the current view intact. The view is then rebuilt and the cursor
// moves to the first row.
void Table::SetView(const Predicate& filter, const QString& indexName) {
    CheckBrowseMode();
    CompiledPredicate compiled = Compile(filter);
    IndexFor(indexName);
    std::vector<int> fields;
    for (const QString& name : filter.Fields())
        fields.push_back(FieldIndex(name));
    filter_ = filter;
    compiledFilter_ = std::move(compiled);
    filterFields_ = std::move(fields);
    indexName_ = indexName;
    RebuildView();
    First();
}

// --- Cursor --------------------------------------------------------------------------------------------

int Table::RecordCount() const {
    return int(view_.size());
}

int Table::RecNo() const {
    return view_.empty() ? -1 : pos_;
}

// Gives -1 when the view is empty or the cursor is off it.
int Table::CurrentPhysicalRow() const {
    return (pos_ >= 0 && pos_ < int(view_.size())) ? view_[pos_] : -1;
}

// Puts the cursor on a physical row when the view holds it. Otherwise it only brings pos_ back
// into range, which Post relies on by passing -1 after a row leaves the view.
void Table::SetCurrentRow(int physicalRow) {
    const auto it = std::find(view_.begin(), view_.end(), physicalRow);
    if (it != view_.end()) {
        pos_ = int(it - view_.begin());
        eof_ = bof_ = false;
    } else if (view_.empty()) {
        pos_ = -1;
        eof_ = bof_ = true;
    } else if (pos_ >= int(view_.size())) {
        // The row left the view at its end: a walk over the view is done.
        pos_ = int(view_.size()) - 1;
        eof_ = true;
    } else {
        // pos_ now indexes the row that followed the removed one.
        pos_ = std::max(pos_, 0);
        eof_ = bof_ = false;
    }
}

void Table::MoveTo(int row) {
    CheckBrowseMode();
    if (view_.empty()) {
        pos_ = -1;
        eof_ = bof_ = true;
    } else {
        // For example, MoveTo(10) on a four-row view lands on position 3, and Last on an empty
        // view leaves pos_ at -1 with both flags set.
        pos_ = std::clamp(row, 0, int(view_.size()) - 1);
        eof_ = bof_ = false;
    }
    Changed();
}

void Table::First() {
    MoveTo(0);
    // bof is set after MoveTo cleared it, so a backward walk stops at once; Last does the same
    // with eof.
    bof_ = true;
}

void Table::Last() {
    MoveTo(int(view_.size()) - 1);
    eof_ = true;
}

void Table::Next() {
    CheckBrowseMode();
    if (pos_ + 1 < int(view_.size())) {
        ++pos_;
        bof_ = false;
        Changed();
    } else {
        // At the last row Next only sets eof and sends no change notice. This is the signal that
        // ends a while (!Eof()) loop.
        eof_ = true;
    }
}

void Table::Prior() {
    CheckBrowseMode();
    if (pos_ > 0) {
        --pos_;
        eof_ = false;
        Changed();
    } else {
        bof_ = true;
    }
}

bool Table::Eof() const {
    return eof_ || view_.empty();
}

bool Table::Bof() const {
    return bof_ || view_.empty();
}

// Searches the view from its start for the first row whose fields all equal the given values and
// moves the cursor there. Texts compare ignoring case, and a null matches only a null.
bool Table::Locate(const QList<std::pair<QString, Value>>& values) {
    CheckBrowseMode();
    std::vector<std::pair<int, Value>> wanted;
    for (const auto& [name, literal] : values) {
        const int field = FieldIndex(name);
        try {
            wanted.emplace_back(field, Convert(field, literal, false));
        } catch (const TableError&) {
            return false; // a value the field cannot hold matches no row
        }
    }
    for (int i = 0; i < int(view_.size()); ++i) {
        const int row = view_[i];
        bool match = true;
        for (const auto& [field, v] : wanted) {
            const ColumnStore& c = columns_[field].cells;
            if (c.IsNull(row) || v.IsNull()) {
                match = c.IsNull(row) && v.IsNull();
            } else if (c.Type() == FieldType::Text) {
                match = QAnyStringView::compare(c.TextView(row), v.AsString(), Qt::CaseInsensitive) == 0;
            } else {
                // Non-text cells compare as typed Values. For example, 12.5 given for a Money
                // field was converted to 125000 units above.
                match = Cell(row, field) == v;
            }
            if (!match)
                break;
        }
        if (match) {
            pos_ = i;
            eof_ = bof_ = false;
            Changed();
            return true;
        }
    }
    return false;
}

// --- Values --------------------------------------------------------------------------------------------

Value Table::GetValue(int field) const {
    if (field < 0 || field >= FieldCount())
        throw TableError(QStringLiteral("%1: No field number %2").arg(name_).arg(field));
    // While editing or inserting, reads come from the buffer, so pending values show before Post.
    if (state_ != TableState::Browse)
        return buffer_[field];
    const int row = CurrentPhysicalRow();
    return row < 0 ? Value() : Cell(row, field);
}

Value Table::GetValue(int row, int field) const {
    if (field < 0 || field >= FieldCount())
        throw TableError(QStringLiteral("%1: No field number %2").arg(name_).arg(field));
    // row here is a position in the view, not a physical row number.
    if (row < 0 || row >= int(view_.size()))
        throw TableError(QStringLiteral("%1: No row number %2").arg(name_).arg(row));
    return Cell(view_[row], field);
}

// --- Changes -------------------------------------------------------------------------------------------

void Table::CheckBrowseMode() {
    // Posts the pending row implicitly. If Post throws, the caller's move or view change does not
    // happen.
    if (state_ != TableState::Browse)
        Post();
}

void Table::RequireRows(const char* action) const {
    if (view_.empty() || pos_ < 0)
        throw TableError(QStringLiteral("%1: Cannot %2 in an empty table").arg(name_, QLatin1String(action)));
}

void Table::Append() {
    if (!IsDefined())
        throw TableError(QStringLiteral("%1: The table has no fields").arg(name_));
    CheckBrowseMode();
    // The new row lives only in buffer_ until Post, and editRow_ -1 marks an insert.
    buffer_.assign(fields_.size(), Value());
    editRow_ = -1;
    state_ = TableState::Insert;
}

void Table::Edit() {
    // Edit while already editing or inserting is ignored, and the buffer is kept.
    if (state_ != TableState::Browse)
        return;
    RequireRows("edit");
    editRow_ = view_[pos_];
    buffer_.resize(fields_.size());
    for (int f = 0; f < FieldCount(); ++f)
        buffer_[f] = Cell(editRow_, f);
    state_ = TableState::Edit;
}

void Table::SetValue(int field, const Value& value) {
    if (field < 0 || field >= FieldCount())
        throw TableError(QStringLiteral("%1: No field number %2").arg(name_).arg(field));
    if (state_ == TableState::Browse)
        throw TableError(QStringLiteral("%1: Not in edit or insert mode").arg(name_));
    // An existing row's key is fixed. During Insert it may be set, and Post then checks it.
    if (field == keyField_ && state_ == TableState::Edit)
        throw TableError(QStringLiteral("Field '%1' cannot be modified").arg(fields_[field].name));
    buffer_[field] = Convert(field, value, true);
}

void Table::Post() {
    if (state_ == TableState::Browse)
        return;
    for (int f = 0; f < FieldCount(); ++f) {
        if (fields_[f].required && buffer_[f].IsNull())
            throw TableError(QStringLiteral("Field '%1' must have a value").arg(fields_[f].name));
    }
    if (state_ == TableState::Insert) {
        if (keyField_ >= 0) {
            // An empty key takes nextKey_, and a given key must not be below it. With nextKey_ 5,
            // key 3 throws; key 9 is stored and nextKey_ becomes 10, so keys 5 to 8 are never
            // handed out.
            qint64 key = buffer_[keyField_].IsNull() ? nextKey_ : buffer_[keyField_].AsInt();
            if (key < nextKey_)
                throw TableError(QStringLiteral("Key %1 of field '%2' was handed out before")
                                     .arg(key)
                                     .arg(fields_[keyField_].name));
            if (key > std::numeric_limits<qint32>::max())
                throw TableError(QStringLiteral("No key left for field '%1'").arg(fields_[keyField_].name));
            buffer_[keyField_] = Value(key);
            nextKey_ = key + 1;
        }
        // The row is added only after the required-field and key checks have passed, so a Post
        // that throws leaves no half-added row.
        const int row = AddRow();
        for (int f = 0; f < FieldCount(); ++f)
            StoreCell(row, f, buffer_[f]);
        ++liveRows_;
        state_ = TableState::Browse;
        buffer_.clear();
        // A new row outside the filter is stored but not shown, and the cursor stays where it was.
        if (MatchesFilter(row)) {
            PlaceInView(row);
            eof_ = bof_ = false;
        }
        Changed();
        return;
    }
    const int row = editRow_;
    std::vector<int> changed;
    // Only fields whose value differs are written. Unchanged cells keep their cached sort keys,
    // and an edit with no changes marks nothing Modified.
    for (int f = 0; f < FieldCount(); ++f) {
        if (!(Cell(row, f) == buffer_[f]))
            changed.push_back(f);
    }
    for (int f : changed)
        StoreCell(row, f, buffer_[f]);
    state_ = TableState::Browse;
    buffer_.clear();
    editRow_ = -1;
    if (changed.empty())
        return;
    // Inserted rows stay Inserted, because no file row id was assigned to them yet.
    if (rowStates_[row] == RowState::Clean)
        rowStates_[row] = RowState::Modified;
    // Only a change to a field the view depends on can move the row or drop it from the view.
    bool affectsView = false;
    // value() gives an empty index when no order is set, so then only the filter fields count.
    const Index& index = indexes_.value(indexName_);
    for (int f : changed) {
        affectsView = affectsView ||
                      std::find(filterFields_.begin(), filterFields_.end(), f) != filterFields_.end() ||
                      std::find(index.fields.begin(), index.fields.end(), f) != index.fields.end();
    }
    if (affectsView) {
        const int before = pos_;
        PlaceInView(row);
        if (pos_ < int(view_.size()) && view_[pos_] == row) {
            eof_ = bof_ = false;
        } else {
            // The row left the view: the one after it is current.
            pos_ = before;
            // pos_ is restored first. SetCurrentRow(-1) finds no row, so it keeps the position now
            // held by the following row, or moves to the last row with eof when the removed row
            // was at the end.
            SetCurrentRow(-1);
        }
    }
    Changed();
}

void Table::Cancel() {
    // Drops the pending values without posting them, so an inserted row never reaches the columns.
    state_ = TableState::Browse;
    buffer_.clear();
    editRow_ = -1;
}

void Table::Delete() {
    // Delete during an insert just cancels it. Otherwise a pending edit is discarded and the
    // current row is marked Deleted, with its cells nulled. Its file row id is queued for the next
    // save. The cursor stays on the following row, or on the last one with eof.
    if (state_ == TableState::Insert) {
        Cancel();
        return;
    }
    Cancel();
    RequireRows("delete");
    const int row = view_[pos_];
    if (fileRowIds_[row] != 0)
        deletedFileRowIds_.push_back(fileRowIds_[row]);
    rowStates_[row] = RowState::Deleted;
    --liveRows_;
    for (Column& c : columns_)
        c.cells.SetNull(row);
    view_.erase(view_.begin() + pos_);
    if (view_.empty()) {
        pos_ = -1;
        eof_ = bof_ = true;
    } else if (pos_ >= int(view_.size())) {
        pos_ = int(view_.size()) - 1;
        eof_ = true;
    }
    Changed();
}

void Table::EmptyTable() {
    Cancel();
    // Rows already deleted are skipped so their file ids are not queued twice.
    for (int row = 0; row < rowCount_; ++row) {
        if (rowStates_[row] == RowState::Deleted)
            continue;
        if (fileRowIds_[row] != 0)
            deletedFileRowIds_.push_back(fileRowIds_[row]);
        rowStates_[row] = RowState::Deleted;
        for (Column& c : columns_)
            c.cells.SetNull(row);
    }
    liveRows_ = 0;
    view_.clear();
    pos_ = -1;
    eof_ = bof_ = true;
    Changed();
}

bool Table::HasChanges() const {
    // True after a structure change, the deletion of rows from the file, keys handed out since the
    // last save, or any Inserted or Modified row.
    if (structureChanged_ || !deletedFileRowIds_.empty() || nextKey_ != savedNextKey_)
        return true;
    return std::any_of(rowStates_.begin(), rowStates_.end(),
                       [](RowState s) { return s == RowState::Inserted || s == RowState::Modified; });
}

// --- File ----------------------------------------------------------------------------------------------

void Table::Load(const QString& path) {
    // Opening a fifo or a device would wait for ever or read without end.
    if (ClassifyTablePath(path) == TablePathKind::NotAFile)
        throw TableError(name_ + QStringLiteral(": ") + path +
                         QStringLiteral(" is not a regular file - it was left as it is."));
    // A pending row is dropped, not posted, before TableFile reads the file.
    Cancel();
    TableFile::Load(*this, path);
    Changed();
}

void Table::Save(const QString& path, SaveMode mode) {
    // Unlike cursor moves, Save refuses a pending row instead of posting it.
    if (state_ != TableState::Browse)
        throw TableError(QStringLiteral("%1: Post or cancel the pending row before saving").arg(name_));
    if (!IsDefined())
        throw TableError(QStringLiteral("%1: The table has no fields").arg(name_));
    // A path setting may name anything; only a table file is ever replaced.
    QString why;
    if (!MayWriteTableFile(path, why))
        throw TableError(name_ + QStringLiteral(": ") + why);
    TableFile::Save(*this, path, mode == SaveMode::Whole);
}

// --- Bound views ---------------------------------------------------------------------------------------

void Table::Changed() {
    // While controls are disabled, a change is only recorded, and EnableControls later sends one
    // notice for all of them.
    if (controlsDisabled_ > 0)
        changedWhileDisabled_ = true;
    else if (changeHandler_)
        changeHandler_();
}

void Table::EnableControls() {
    // Disabling nests: two disables need two enables, and only the second fires the handler, once,
    // if anything changed in between.
    if (controlsDisabled_ > 0 && --controlsDisabled_ == 0 && changedWhileDisabled_) {
        changedWhileDisabled_ = false;
        if (changeHandler_)
            changeHandler_();
    }
}

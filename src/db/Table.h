#pragma once

#include "db/ColumnStore.h"
#include "db/FieldDef.h"
#include "db/Predicate.h"
#include "db/TableError.h"
#include "db/Value.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TableFile;

enum class SortDirection { Ascending, Descending };

enum class TableState { Browse, Edit, Insert };

// An in-memory table: typed fields, rows, a cursor over a filtered and ordered view, and a file.
//
//   Table t("Members");
//   t.Define({KeyField("MemberID"), TextField("LastName", 40, true), ...});   // empty table
//   t.Append(); t.SetValue("LastName", "O'Brien"); t.Post();                   // key handed out on Post
//   t.Edit();   t.SetValue("Rating", "M");          t.Post();  (or Cancel())
//   t.Delete();                                                                // the current row
//   t.SetFilter(Predicate::Eq("Rating", "M") && Predicate::In("MemberID", ids));
//   t.SetOrder("LastName;FirstName", SortDirection::Ascending);  // index "LastName;FirstName__IdxA"
//   for (t.First(); !t.Eof(); t.Next()) t.AsString("LastName");
//   t.Locate({{"EntryName", "o'brien tom"}});                    // ignoring case, in the view
//   t.RecordCount(); t.RecNo(); t.GetValue(row, "Mark");         // rows of the view, 0-based
//   t.Save(path); t.Load(path);                                  // see TableFile for the format
//
// Rows are always read through the view: the filter and the order. Orders compare texts without regard
// to case (and with the user's collation, so accented names sort where readers expect them); nulls sort
// first. A walk that must not disturb the user's view uses TableWalk.
//
// Errors (unknown field, a required field left empty, a text too long, a file that cannot be read or
// written, a call in the wrong state) raise TableError; the table stays as it was.
class Table {
public:
    explicit Table(QString name);
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const QString& Name() const { return name_; }

    // --- Structure -----------------------------------------------------------------------------------
    // Replaces fields and rows with an empty table of these fields; forgets filter, order and file.
    void Define(const FieldDefs& fields);
    // No fields, no rows (a table whose creation failed).
    void Clear();
    bool IsDefined() const { return !fields_.isEmpty(); }
    const FieldDefs& Fields() const { return fields_; }
    int FieldCount() const { return int(fields_.size()); }
    // Index of a field by name ignoring case; -1 when there is none.
    int FindField(const QString& name) const;
    // As FindField, raising TableError when there is none.
    int FieldIndex(const QString& name) const;
    const FieldDef& Field(int field) const { return fields_.at(field); }
    const FieldDef& FieldByName(const QString& name) const { return fields_.at(FieldIndex(name)); }

    // --- The view: filter, order, cursor ------------------------------------------------------------
    void SetFilter(const Predicate& filter);
    void ClearFilter() { SetFilter(Predicate()); }
    const Predicate& Filter() const { return filter_; }

    // An order by a field list ("CompDate;FileName"), cached under the index name field list + "__IdxA"
    // or "__IdxD". The first row of the view becomes current.
    void SetOrder(const QString& fieldList, SortDirection direction);
    // The same by index name ("FileName__IdxA"); an empty name is the order rows were added in.
    void SetOrder(const QString& indexName);
    void ClearOrder() { SetOrder(QString()); }
    const QString& IndexName() const { return indexName_; }
    // Filter and order at once (one rebuild of the view).
    void SetView(const Predicate& filter, const QString& indexName);

    int RecordCount() const; // rows in the view
    bool IsEmpty() const { return RecordCount() == 0; }
    int TotalCount() const { return liveRows_; } // rows regardless of filter
    int RecNo() const;                           // current row of the view, -1 when empty
    void MoveTo(int row);
    void First(); // also sets Bof, as Last() sets Eof: for (First(); !Eof(); Next()) visits every row
    void Last();
    void Next();
    void Prior();
    bool Eof() const; // past the last row, or empty
    bool Bof() const; // before the first row, or empty

    // The first row of the view whose fields equal the values (texts ignoring case) becomes current.
    bool Locate(const QList<std::pair<QString, Value>>& values);

    // --- Values --------------------------------------------------------------------------------------
    // The current row (or the row being edited or appended).
    Value GetValue(int field) const;
    Value GetValue(const QString& field) const { return GetValue(FieldIndex(field)); }
    // Row `row` of the view.
    Value GetValue(int row, int field) const;
    Value GetValue(int row, const QString& field) const { return GetValue(row, FieldIndex(field)); }

    QString AsString(const QString& field) const { return GetValue(field).AsString(); }
    qint64 AsInt(const QString& field) const { return GetValue(field).AsInt(); }
    double AsFloat(const QString& field) const { return GetValue(field).AsFloat(); }
    Money AsMoney(const QString& field) const { return GetValue(field).AsMoney(); }
    QDate AsDate(const QString& field) const { return GetValue(field).AsDate(); }
    bool IsNull(const QString& field) const { return GetValue(field).IsNull(); }

    // --- Changes -------------------------------------------------------------------------------------
    TableState State() const { return state_; }
    void Append(); // a new empty row, current once posted
    void Edit();   // the current row
    // Sets a field of the row being edited or appended, converted to the field's type. Raises
    // TableError for a text longer than the field, an integer out of range or an unconvertible value.
    void SetValue(int field, const Value& value);
    void SetValue(const QString& field, const Value& value) { SetValue(FieldIndex(field), value); }
    // Checks the required fields, hands out the key of a new row and writes the row.
    void Post();
    void Cancel();
    // Deletes the current row; the row after it becomes current.
    void Delete();
    // Deletes every row (the keys handed out are still never reused).
    void EmptyTable();

    qint64 NextKey() const { return nextKey_; }
    bool HasChanges() const;

    // --- File ----------------------------------------------------------------------------------------
    // Replaces fields and rows with the file's. Raises TableError when the file cannot be read or is not
    // a file of this table; the table is then unchanged.
    void Load(const QString& path);
    // Writes the table to its file. To the file it was loaded from or last saved to, only the changed
    // rows are written, in one transaction (nothing at all when nothing changed); to any other file the whole
    // table is written to a temporary file that then replaces it. Either way a crash leaves the old or the
    // new state.
    enum class SaveMode { Changes, Whole };
    void Save(const QString& path, SaveMode mode = SaveMode::Changes);
    // The file the rows were last loaded from or saved to (empty when none).
    const QString& BoundPath() const { return boundPath_; }
    // What the last Load() read leniently: values of the wrong kind read as empty (with row and field),
    // fields without a column, columns that are no field (kept, and written back by a whole save).
    const QStringList& LoadWarnings() const { return loadWarnings_; }
    // A read-only table refuses every save that would write (TableError); it is kept across Define/Load.
    // `reason` replaces the usual words of the refusal ("the work folder is open read-only").
    void SetReadOnly(bool on, const QString& reason = {}) {
        readOnly_ = on;
        readOnlyReason_ = on ? reason : QString();
    }
    bool ReadOnly() const { return readOnly_; }

    // --- Bound views ---------------------------------------------------------------------------------
    // Called after anything that changes what a bound grid shows (rows, view, current row), unless
    // controls are disabled; EnableControls() then calls it once.
    void SetChangeHandler(std::function<void()> handler) { changeHandler_ = std::move(handler); }
    void DisableControls() { ++controlsDisabled_; }
    void EnableControls();

private:
    friend class TableFile;
    friend class TableWalk;

    enum class RowState : quint8 { Clean, Inserted, Modified, Deleted };

    struct Column {
        explicit Column(FieldType type = FieldType::Text) : cells(type) {}
        ColumnStore cells;
        std::vector<std::optional<QCollatorSortKey>> sortKeys; // texts, built when an order needs them
    };

    // A column of the file that is no field of the table: its values as read, by physical row.
    struct ExtraColumn {
        QString name;
        QString declaredType;
        std::vector<QVariant> values;
    };

    struct CompiledPredicate {
        Predicate::Op op = Predicate::Op::All;
        int field = -1;
        Qt::CaseSensitivity cs = Qt::CaseSensitive;
        std::vector<qint64> nums; // sorted for In
        std::vector<double> reals;
        QStringList texts;
        bool hasNull = false;
        std::vector<CompiledPredicate> parts;
    };

    struct Index {
        std::vector<int> fields;
        bool descending = false;
    };

    Value Cell(int row, int field) const;
    void StoreCell(int row, int field, const Value& value);
    // Converts to the field's type; `forStorage` also checks text sizes and integer ranges.
    Value Convert(int field, const Value& value, bool forStorage) const;
    int AddRow();
    void Reserve(int rows);

    CompiledPredicate Compile(const Predicate& p) const;
    bool Matches(const CompiledPredicate& p, int row) const;
    bool MatchesFilter(int row) const;
    const Index& IndexFor(const QString& indexName);
    bool RowLess(const Index& index, int a, int b) const;
    void SortRows(std::vector<int>& rows) const;
    // Puts a new or changed row where the filter and order want it (or takes it out), in O(log n) compares.
    void PlaceInView(int row);
    void EnsureSortKeys(int field, const std::vector<int>& rows) const;
    void RebuildView();
    void SetCurrentRow(int physicalRow);
    int CurrentPhysicalRow() const;
    void CheckBrowseMode();
    void RequireRows(const char* action) const;
    void Changed();
    void ResetView();

    QString name_;
    FieldDefs fields_;
    QHash<QString, int> fieldByLowerName_;
    int keyField_ = -1;
    mutable std::vector<Column> columns_;
    std::vector<RowState> rowStates_;
    std::vector<qint64> fileRowIds_; // the row's id in its file; 0 before its first save
    std::vector<qint64> deletedFileRowIds_;
    int rowCount_ = 0; // physical rows including deleted ones
    int liveRows_ = 0;
    qint64 nextKey_ = 1;
    qint64 savedNextKey_ = 1;
    bool structureChanged_ = true; // fields differ from the bound file's

    Predicate filter_;
    CompiledPredicate compiledFilter_;
    std::vector<int> filterFields_;
    QString indexName_;
    QHash<QString, Index> indexes_;
    std::vector<int> view_;
    int pos_ = -1;
    bool eof_ = true;
    bool bof_ = true;

    TableState state_ = TableState::Browse;
    std::vector<Value> buffer_;
    int editRow_ = -1;

    QString boundPath_;
    std::vector<ExtraColumn> extraColumns_;
    QStringList loadWarnings_;
    bool readOnly_ = false;
    QString readOnlyReason_;
    QString fileId_;
    qint64 saveStamp_ = 0;

    QCollator collator_;

    std::function<void()> changeHandler_;
    int controlsDisabled_ = 0;
    bool changedWhileDisabled_ = false;
};

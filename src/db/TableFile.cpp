/*
 * Stores a Table in an SQLite file and reads it back. The file holds three tables: the rows in a
 * table named after the Table, the field list in _Fields, and a single _Table row with the name,
 * next key, save stamp, file id and format. Load reads everything into a scratch Table and moves
 * it into the target only once all reads have succeeded. Save either patches the changed rows
 * inside one transaction (SaveChanges) or writes a complete temporary file that is then renamed
 * over the target (SaveWhole). The file id and save stamp, shared by both paths, decide whether
 * the file on disk is still the one this table last loaded or saved. Db and Stmt wrap SQLite
 * handles and turn every failure into a TableError whose kind comes from KindOf.
 */
#include "db/TableFile.h"

#include "db/Table.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {
// Written to _Table.Format by SaveWhole; Load does not read it.
const int kFormat = 1;

// Busy and locked files belong to another writer for the moment; only a file SQLite finds damaged, or
// (while loading) one without the expected tables, counts as damaged.
TableErrorKind KindOf(int rc, bool loading) {
    // Masking with 0xff reduces an extended result code to its primary code, so every extended
    // busy or locked variant lands in the Busy case. While loading, SQLITE_ERROR is what preparing
    // a statement against a missing _Table, _Fields or column yields, hence Damaged.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return TableErrorKind::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return TableErrorKind::Damaged;
    case SQLITE_ERROR:
        return loading ? TableErrorKind::Damaged : TableErrorKind::Other;
    default:
        return TableErrorKind::Other;
    }
}

// SQLite retries a locked file for up to this long before returning SQLITE_BUSY.
const int kBusyTimeoutMs = 3000;

class Db {
public:
    Db(const QString& path, int flags, const QString& tableName, bool loading = false)
        : tableName_(tableName), loading_(loading) {
        // sqlite3_open_v2 can hand back a handle even when it fails. The handle then carries the
        // detailed message and must still be closed; without a handle, only the code's generic
        // text is available.
        const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            const QString why =
                db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
            sqlite3_close_v2(db_);
            db_ = nullptr;
            throw TableError(QStringLiteral("%1: Unable to open %2: %3").arg(tableName, path, why),
                             KindOf(rc, false));
        }
        // Extended codes are switched on so that Fail passes the detailed code to KindOf, which
        // masks it back to the primary code.
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    }
    ~Db() { sqlite3_close_v2(db_); } // an open transaction is rolled back
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    sqlite3* handle() const { return db_; }
    QString ErrorText() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }
    // Builds "table: what: SQLite's message" and never returns, which is why Step needs no return
    // after calling it.
    [[noreturn]] void Fail(const QString& what) const {
        throw TableError(QStringLiteral("%1: %2: %3").arg(tableName_, what, ErrorText()),
                         KindOf(sqlite3_extended_errcode(db_), loading_));
    }
    void Exec(const char* sql) const {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(QString::fromUtf8(sql));
    }

private:
    sqlite3* db_ = nullptr;
    QString tableName_;
    bool loading_;
};

class Stmt {
public:
    // A busy or locked file at prepare time gets its own message. Any other failure, such as a
    // missing table while loading, is reported as not a readable table file and classed by KindOf.
    Stmt(const Db& db, const QString& sql) : db_(db) {
        const int rc = sqlite3_prepare_v2(db.handle(), sql.toUtf8().constData(), -1, &st_, nullptr);
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            db.Fail(QStringLiteral("Unable to read the table file"));
        if (rc != SQLITE_OK)
            db.Fail(QStringLiteral("Not a readable table file"));
    }
    ~Stmt() { sqlite3_finalize(st_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    sqlite3_stmt* handle() const { return st_; }
    // True while there is a row.
    bool Step() {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        db_.Fail(QStringLiteral("Read or write failed"));
    }
    // Runs a statement once, ignoring any row it returns. It then resets the statement and clears
    // its bindings, so the next loop pass can bind fresh values and run it again.
    void Run() {
        Step();
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
    QString Text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
        // The byte count is used so that text with embedded NULs is kept whole; a NULL column
        // yields an empty string.
        return QString::fromUtf8(p, sqlite3_column_bytes(st_, col));
    }
    void BindText(int i, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because the local utf8 array dies at the
        // end of this call.
        sqlite3_bind_text(st_, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }

private:
    const Db& db_;
    sqlite3_stmt* st_ = nullptr;
};

// Beyond this many rows the reservation for a load is counted, not taken from the largest rowid.
const qint64 kRowsBoundByRowid = 4000000;

// Plain ASCII is stored as read; anything else goes through QString, so that a malformed sequence reads as
// the same replacement characters it always did.
bool IsAscii(const char* p, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    }
    return true;
}

// Doubles every inner quote and wraps the name in quotes, so a name like My"T becomes "My""T" and
// can never end the identifier early.
QString Quoted(const QString& identifier) {
    QString q = identifier;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Accepts 1 to 64 characters: a letter or underscore first, then letters, digits or underscores.
bool ValidFieldName(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return re.match(name).hasMatch();
}

// A Money value is stored as REAL and a Date as ISO text. An AutoInc column is declared INTEGER
// PRIMARY KEY, so in SQLite that column is the rowid itself.
QString SqlType(FieldType type) {
    switch (type) {
    case FieldType::Text:
        return QStringLiteral("TEXT");
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    case FieldType::Real:
    case FieldType::Money:
        return QStringLiteral("REAL");
    case FieldType::Date:
        return QStringLiteral("TEXT");
    case FieldType::AutoInc:
        return QStringLiteral("INTEGER PRIMARY KEY");
    }
    return {};
}

// "YYYY-MM-DD" to a Julian day; false when it is not such a date.
bool ParseIsoDate(const unsigned char* p, int n, qint64& julianDay) {
    // Only the exact 10-character form with dashes at positions 4 and 7 and digits elsewhere
    // passes. A day 30 in month 02 passes the digit checks but fails QDate's validity test.
    if (n != 10 || p[4] != '-' || p[7] != '-')
        return false;
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < lengths[k]; ++i) {
            const unsigned char c = p[starts[k] + i];
            if (c < '0' || c > '9')
                return false;
            parts[k] = parts[k] * 10 + (c - '0');
        }
    }
    const QDate d(parts[0], parts[1], parts[2]);
    if (!d.isValid())
        return false;
    julianDay = d.toJulianDay();
    return true;
}

// Keeps a value of a column that is no field exactly as stored. INTEGER, REAL, TEXT and BLOB map
// to qint64, double, QString and QByteArray, and NULL maps to an invalid QVariant.
QVariant ColumnVariant(sqlite3_stmt* s, int col) {
    switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(s, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, col));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)),
                                          sqlite3_column_bytes(s, col)));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char*>(sqlite3_column_blob(s, col)), sqlite3_column_bytes(s, col)));
    default:
        return {};
    }
}

// The inverse of ColumnVariant, so extra columns are written back with the storage class they were
// read with; an invalid or any other QVariant binds NULL.
void BindVariant(sqlite3_stmt* st, int i, const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::LongLong:
        sqlite3_bind_int64(st, i, v.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(st, i, v.toDouble());
        break;
    case QMetaType::QString: {
        const QByteArray utf8 = v.toString().toUtf8();
        sqlite3_bind_text(st, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        sqlite3_bind_blob(st, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        sqlite3_bind_null(st, i);
    }
}

// A column type read from a file goes back into CREATE TABLE only when it is plainly a type name.
QString SafeDeclaredType(const QString& type) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_ ]{0,40}(\\([0-9, ]{1,20}\\))?$"));
    return re.match(type).hasMatch() ? type : QString();
}

QString ColumnList(const FieldDefs& fields) {
    QStringList names;
    for (const FieldDef& f : fields)
        names.append(Quoted(f.name));
    return names.join(QLatin1Char(','));
}

// One placeholder per field, in field order, matching the 1-based indexes BindCell is given as f +
// 1.
QString InsertSql(const Table& t) {
    QStringList marks;
    for (int i = 0; i < t.FieldCount(); ++i)
        marks.append(QStringLiteral("?"));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(Quoted(t.Name()), ColumnList(t.Fields()), marks.join(QLatin1Char(',')));
}
} // namespace

// Binds a cell in the form Load expects back. NULL stays NULL, Money becomes a REAL (the stored
// integer divided by Money::kScale), and a Date becomes ISO text from its Julian day.
void TableFile::BindCell(sqlite3_stmt* st, int i, const Table& t, int field, int row) {
    const ColumnStore& c = t.columns_[field].cells;
    if (c.IsNull(row)) {
        sqlite3_bind_null(st, i);
        return;
    }
    switch (c.Type()) {
    case FieldType::Text: {
        // The cell is UTF-8 already; the statement copies it.
        const QUtf8StringView text = c.TextView(row);
        sqlite3_bind_text(st, i, text.data(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    case FieldType::Integer:
    case FieldType::AutoInc:
        sqlite3_bind_int64(st, i, c.Num(row));
        break;
    case FieldType::Real:
        sqlite3_bind_double(st, i, c.Real(row));
        break;
    case FieldType::Money:
        // Load reverses this with llround(value * Money::kScale), so the stored integer survives
        // the round trip through the double.
        sqlite3_bind_double(st, i, static_cast<double>(c.Num(row)) / Money::kScale);
        break;
    case FieldType::Date: {
        const QByteArray iso = QDate::fromJulianDay(c.Num(row)).toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(st, i, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

// Checks the path, reads _Table, _Fields and the data table into a scratch Table, and only then
// moves the result into t. Any TableError raised before that leaves t untouched.
void TableFile::Load(Table& t, const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        throw TableError(QStringLiteral("%1: File not found: %2").arg(t.Name(), path));
    if (!info.isFile())
        throw TableError(QStringLiteral("%1: %2 is not a table file").arg(t.Name(), path));
    // A zero-length file would open as an empty SQLite database, so it is reported as a damaged
    // table file straight away.
    if (info.size() == 0)
        throw TableError(QStringLiteral("%1: %2 is not a table file").arg(t.Name(), path),
                         TableErrorKind::Damaged);
    const auto notATable = [&](const QString& why) {
        return TableError(QStringLiteral("%1: %2 %3").arg(t.Name(), path, why), TableErrorKind::Damaged);
    };

    // Read-write so that SQLite can roll back what a crashed save left behind.
    std::unique_ptr<Db> dbp;
    // Opening read-write can fail for a file without write permission; the read-only retry then
    // still loads it, and a failure of that retry propagates.
    try {
        dbp = std::make_unique<Db>(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, t.Name(), true);
    } catch (const TableError&) {
        dbp = std::make_unique<Db>(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, t.Name(), true);
    }
    const Db& db = *dbp;

    qint64 nextKey = 1;
    qint64 saveStamp = 0;
    QString fileId;
    {
        // _Table must hold exactly one row, and its name must equal the table's. No row, or a
        // second row, means this is not a table file.
        Stmt st(db, QStringLiteral("SELECT Name, NextKey, SaveStamp, FileId FROM _Table"));
        if (!st.Step())
            throw notATable(QStringLiteral("is not a table file"));
        const QString name = st.Text(0);
        if (name != t.Name())
            throw notATable(
                QStringLiteral("holds the table \"%1\", not \"%2\"").arg(name.left(100), t.Name()));
        nextKey = sqlite3_column_int64(st.handle(), 1);
        saveStamp = sqlite3_column_int64(st.handle(), 2);
        fileId = st.Text(3);
        if (st.Step())
            throw notATable(QStringLiteral("is not a table file"));
    }

    FieldDefs fields;
    {
        // Rebuilds the field list in FieldNo order. A text size must lie between 1 and 100000, and
        // every other type gets size 0.
        Stmt st(db, QStringLiteral("SELECT Name, Type, Size, Required FROM _Fields ORDER BY FieldNo"));
        while (st.Step()) {
            FieldDef f;
            f.name = st.Text(0);
            if (!ValidFieldName(f.name) || !FieldTypeFromName(st.Text(1), f.type))
                throw notATable(QStringLiteral("has an invalid field list"));
            const qint64 size = sqlite3_column_int64(st.handle(), 2);
            if (f.type == FieldType::Text && (size < 1 || size > 100000))
                throw notATable(QStringLiteral("has an invalid field list"));
            f.size = f.type == FieldType::Text ? int(size) : 0;
            f.required = sqlite3_column_int64(st.handle(), 3) != 0;
            fields.append(f);
        }
    }
    if (fields.isEmpty())
        throw notATable(QStringLiteral("has no fields"));

    // The scratch table keeps t unchanged while anything below may still throw.
    Table loaded(t.Name());
    try {
        loaded.Define(fields);
    } catch (const TableError&) {
        throw notATable(QStringLiteral("has an invalid field list")); // a name twice, two keys
    }
    const int n = loaded.FieldCount();
    QStringList warnings;

    // Columns are matched to fields by name. A field without a column reads as empty and gets its
    // column at the next save; a column that is no field (one added with the sqlite3 shell) is kept
    // as it is.
    std::vector<int> selectOf(n, -1);
    std::vector<Table::ExtraColumn> extras;
    QStringList selected{QStringLiteral("rowid")};
    {
        Stmt st(db, QStringLiteral("PRAGMA table_info(%1)").arg(Quoted(t.Name())));
        while (st.Step()) {
            const QString column = st.Text(1);
            const int f = loaded.FindField(column);
            // FindField ignores case, so a second column matching a field that already has one is
            // kept as an extra column.
            if (f >= 0 && selectOf[f] < 0) {
                selectOf[f] = int(selected.size());
            } else {
                extras.push_back({column, st.Text(2), {}});
                warnings.append(QStringLiteral("%1: Column '%2' of %3 is not a field of the table - ignored "
                                               "and kept")
                                    .arg(t.Name(), column.left(100), path));
            }
            selected.append(Quoted(column));
        }
    }
    if (selected.size() == 1)
        throw notATable(QStringLiteral("has no table \"%1\"").arg(t.Name()));
    bool missingColumn = false;
    for (int f = 0; f < n; ++f) {
        if (selectOf[f] < 0) {
            missingColumn = true;
            warnings.append(QStringLiteral("%1: Field '%2' has no column in %3 - read as empty")
                                .arg(t.Name(), fields[f].name, path));
        }
    }
    // The positions not claimed by any field, in column order, which is also the order in which
    // extras was filled, so extras[e] pairs with extraSelect[e].
    std::vector<int> extraSelect;
    for (int i = 1; i < selected.size(); ++i) {
        if (std::find(selectOf.begin(), selectOf.end(), i) == selectOf.end())
            extraSelect.push_back(i);
    }

    QElapsedTimer tm;
    tm.start();
    {
        // The largest rowid bounds the rows from one look into the tree, where counting them reads every
        // page of the table once more. Rows deleted in between only leave room unused, which costs no
        // memory until written; an odd rowid far beyond is counted after all.
        const QString table = Quoted(t.Name());
        Stmt last(db, QStringLiteral("SELECT max(rowid) FROM %1").arg(table));
        // max(rowid) always returns one row; on an empty table its value is NULL, which reads as
        // 0.
        qint64 rows = last.Step() ? sqlite3_column_int64(last.handle(), 0) : 0;
        if (rows > kRowsBoundByRowid) {
            Stmt count(db, QStringLiteral("SELECT count(*) FROM %1").arg(table));
            rows = count.Step() ? sqlite3_column_int64(count.handle(), 0) : 0;
        }
        // Whatever the estimate, the reservation is held between 0 and 50000000 rows.
        loaded.Reserve(int(std::clamp<qint64>(rows, 0, 50000000)));
    }
    const int kListedValues = 20;
    int badValues = 0;
    qint64 maxKey = 0;
    {
        // Rows are read in rowid order, so physical rows follow the file's order, and each keeps
        // its rowid for later updates and deletes.
        Stmt st(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                        .arg(selected.join(QLatin1Char(',')), Quoted(t.Name())));
        sqlite3_stmt* s = st.handle();
        while (st.Step()) {
            const int row = loaded.AddRow();
            loaded.fileRowIds_[row] = sqlite3_column_int64(s, 0);
            loaded.rowStates_[row] = Table::RowState::Clean;
            for (int f = 0; f < n; ++f) {
                const int col = selectOf[f];
                if (col < 0)
                    continue;
                const int type = sqlite3_column_type(s, col);
                // A NULL cell is not written, leaving the cell as AddRow created it.
                if (type == SQLITE_NULL)
                    continue;
                ColumnStore& c = loaded.columns_[f].cells;
                bool ok = true;
                switch (c.Type()) {
                case FieldType::Text: {
                    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
                    const int bytes = sqlite3_column_bytes(s, col);
                    // An empty text is treated like NULL.
                    if (bytes == 0)
                        continue;
                    if (IsAscii(p, bytes))
                        c.SetTextUtf8(row, QByteArrayView(p, bytes));
                    else
                        c.SetText(row, QString::fromUtf8(p, bytes));
                    break;
                }
                case FieldType::Integer:
                case FieldType::AutoInc:
                    // Only the INTEGER storage class is accepted, so a text or a REAL in an
                    // integer field counts as an unexpected value. The largest key is tracked so
                    // that no key is handed out twice.
                    ok = type == SQLITE_INTEGER;
                    if (ok) {
                        const qint64 v = sqlite3_column_int64(s, col);
                        c.SetNum(row, v);
                        if (c.Type() == FieldType::AutoInc)
                            maxKey = std::max(maxKey, v);
                    }
                    break;
                case FieldType::Real:
                    ok = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
                    if (ok)
                        c.SetReal(row, sqlite3_column_double(s, col));
                    break;
                case FieldType::Money:
                    ok = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
                    if (ok)
                        c.SetNum(row, std::llround(sqlite3_column_double(s, col) * Money::kScale));
                    break;
                case FieldType::Date: {
                    qint64 day = 0;
                    ok = type == SQLITE_TEXT &&
                         ParseIsoDate(sqlite3_column_text(s, col), sqlite3_column_bytes(s, col), day);
                    if (ok)
                        c.SetNum(row, day);
                    break;
                }
                }
                // Only the first 20 unexpected values are listed one by one; the rest are counted
                // at the end. With 25 bad cells there are 20 warnings plus one saying "5 more".
                if (!ok) {
                    // One odd cell costs that cell, not the table.
                    if (++badValues <= kListedValues)
                        warnings.append(QStringLiteral("%1: Unexpected value in field '%2' of row %3 in %4 - "
                                                       "read as empty")
                                            .arg(t.Name(), fields[f].name)
                                            .arg(row + 1)
                                            .arg(path));
                    continue;
                }
            }
            // Every row read appends one value to each extra column, so values[row] stays aligned
            // with the physical row.
            for (size_t e = 0; e < extraSelect.size(); ++e)
                extras[e].values.push_back(ColumnVariant(s, extraSelect[e]));
            ++loaded.liveRows_;
        }
    }
    if (badValues > kListedValues)
        warnings.append(QStringLiteral("%1: %2 more unexpected values in %3 - read as empty")
                            .arg(t.Name())
                            .arg(badValues - kListedValues)
                            .arg(path));

    for (Table::Column& c : loaded.columns_)
        c.cells.Squeeze();

    // Everything was read: the table takes the file's fields and rows.
    t.fields_ = loaded.fields_;
    t.fieldByLowerName_ = loaded.fieldByLowerName_;
    t.keyField_ = loaded.keyField_;
    t.columns_ = std::move(loaded.columns_);
    t.rowStates_ = std::move(loaded.rowStates_);
    t.fileRowIds_ = std::move(loaded.fileRowIds_);
    t.deletedFileRowIds_.clear();
    t.rowCount_ = loaded.rowCount_;
    t.liveRows_ = loaded.liveRows_;
    // The key counter never falls below the largest key in the file. If _Table says 5 but a row
    // holds key 9, the next key is 10, while savedNextKey_ keeps the file's 5.
    t.nextKey_ = std::max(nextKey, maxKey + 1);
    t.savedNextKey_ = nextKey;
    // A field without a column makes the next Save write the whole file, which creates the column.
    t.structureChanged_ = missingColumn;
    t.boundPath_ = info.absoluteFilePath();
    t.extraColumns_ = std::move(extras);
    t.loadWarnings_ = warnings;
    t.fileId_ = fileId;
    t.saveStamp_ = saveStamp;
    t.state_ = TableState::Browse;
    t.buffer_.clear();
    t.editRow_ = -1;
    t.ResetView();
    t.RebuildView();
    t.pos_ = t.view_.empty() ? -1 : 0;
    t.eof_ = t.bof_ = t.view_.empty();
}

// Returns before the read-only checks when nothing would be written, so saving an unchanged
// read-only table raises nothing.
void TableFile::Save(Table& t, const QString& path, bool whole) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!whole && !t.structureChanged_ && absolute == t.boundPath_ && QFileInfo::exists(absolute) &&
        !t.HasChanges())
        return;
    if (t.readOnly_ && !t.readOnlyReason_.isEmpty())
        throw TableError(QStringLiteral("%1: %2 - the changes were not saved to %3")
                             .arg(t.Name(), t.readOnlyReason_, absolute));
    if (t.readOnly_)
        throw TableError(QStringLiteral("%1: The work folder is open read-only in this program - the changes "
                                        "were not saved to %2")
                             .arg(t.Name(), absolute));
    // A patch is tried only on the bound, existing file with unchanged fields. When SaveChanges
    // finds the file is not the one it knows, the whole table is written instead.
    if (!whole && !t.structureChanged_ && absolute == t.boundPath_ && QFileInfo::exists(absolute)) {
        if (SaveChanges(t, absolute))
            return;
    }
    SaveWhole(t, absolute);
}

// BEGIN IMMEDIATE takes the write lock before the stamp is read, so no other writer can save
// between the check and the writes. A lock still held after the busy timeout raises a Busy
// TableError.
bool TableFile::SaveChanges(Table& t, const QString& path) {
    Db db(path, SQLITE_OPEN_READWRITE, t.Name());
    db.Exec("PRAGMA journal_mode=DELETE");
    db.Exec("PRAGMA synchronous=NORMAL");
    db.Exec("BEGIN IMMEDIATE");
    {
        // Only the file this table was loaded from or saved to may be patched; anything else (a restored
        // backup, a copy) is replaced whole.
        Stmt st(db, QStringLiteral("SELECT FileId, SaveStamp FROM _Table"));
        // Returning false here leaves the transaction open; ~Db rolls it back, so nothing is
        // written.
        if (!st.Step() || st.Text(0) != t.fileId_)
            return false;
        const qint64 stamp = sqlite3_column_int64(st.handle(), 1);
        // A later save of the same file came from another program: writing our older copy over it would
        // lose that save.
        if (stamp > t.saveStamp_)
            throw TableError(QStringLiteral("%1: %2 was changed by another program since it was loaded - the "
                                            "changes were not saved")
                                 .arg(t.Name(), path));
        // A stamp lower than ours also means another file, which is replaced whole.
        if (stamp != t.saveStamp_)
            return false;
    }
    const QString table = Quoted(t.Name());
    // Rows that were deleted after having been saved are removed by their rowid in the file.
    if (!t.deletedFileRowIds_.empty()) {
        Stmt del(db, QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(table));
        for (qint64 id : t.deletedFileRowIds_) {
            sqlite3_bind_int64(del.handle(), 1, id);
            del.Run();
        }
    }
    QStringList sets;
    for (const FieldDef& f : t.Fields())
        sets.append(Quoted(f.name) + QStringLiteral("=?"));
    std::unique_ptr<Stmt> update;
    std::unique_ptr<Stmt> insert;
    std::vector<std::pair<int, qint64>> inserted;
    const int n = t.FieldCount();
    // Rows are walked in physical order. A Modified row rewrites every field through its rowid, an
    // Inserted row is added and its new rowid remembered, and Clean and Deleted rows are skipped.
    for (int row = 0; row < t.rowCount_; ++row) {
        const Table::RowState state = t.rowStates_[row];
        if (state == Table::RowState::Modified) {
            if (!update)
                update = std::make_unique<Stmt>(
                    db,
                    QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(table, sets.join(QLatin1Char(','))));
            for (int f = 0; f < n; ++f)
                BindCell(update->handle(), f + 1, t, f, row);
            sqlite3_bind_int64(update->handle(), n + 1, t.fileRowIds_[row]);
            update->Run();
        } else if (state == Table::RowState::Inserted) {
            if (!insert)
                insert = std::make_unique<Stmt>(db, InsertSql(t));
            for (int f = 0; f < n; ++f)
                BindCell(insert->handle(), f + 1, t, f, row);
            insert->Run();
            inserted.emplace_back(row, sqlite3_last_insert_rowid(db.handle()));
        }
    }
    // Each patch raises the file's stamp by one, so another program that loaded the earlier stamp
    // will refuse to patch over this save.
    const qint64 stamp = t.saveStamp_ + 1;
    {
        Stmt meta(db, QStringLiteral("UPDATE _Table SET NextKey=?, SaveStamp=?"));
        sqlite3_bind_int64(meta.handle(), 1, t.nextKey_);
        sqlite3_bind_int64(meta.handle(), 2, stamp);
        meta.Run();
    }
    update.reset();
    insert.reset();
    db.Exec("COMMIT");

    // The in-memory bookkeeping changes only after COMMIT succeeds. A failing COMMIT leaves the
    // rows marked as changed, so the next save writes them again.
    for (const auto& [row, id] : inserted)
        t.fileRowIds_[row] = id;
    for (auto& state : t.rowStates_) {
        if (state != Table::RowState::Deleted)
            state = Table::RowState::Clean;
    }
    t.deletedFileRowIds_.clear();
    t.saveStamp_ = stamp;
    // What a whole save killed half-way left behind.
    if (QFile::exists(path + QStringLiteral(".saving")))
        QFile::remove(path + QStringLiteral(".saving"));
    t.savedNextKey_ = t.nextKey_;
    return true;
}

// Writes everything to path + ".saving" first and removes any leftover temporary file and its
// journal before starting.
void TableFile::SaveWhole(Table& t, const QString& path) {
    const QString temp = path + QStringLiteral(".saving");
    QFile::remove(temp);
    QFile::remove(temp + QStringLiteral("-journal"));
    // A whole save gives the file a new id. A table still holding the old id then fails the id
    // check in SaveChanges and no longer patches this file.
    const QString fileId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::vector<qint64> ids(t.rowCount_, 0);
    try {
        Db db(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, t.Name());
        // The temporary file only replaces the table file once complete, so it needs no journal.
        db.Exec("PRAGMA journal_mode=OFF");
        db.Exec("BEGIN");
        QStringList columns;
        for (const FieldDef& f : t.Fields())
            columns.append(Quoted(f.name) + QLatin1Char(' ') + SqlType(f.type));
        // A column that is no field is created again unless a field of that name, ignoring case,
        // now exists. trimmed drops the trailing space when the declared type was refused.
        for (const Table::ExtraColumn& e : t.extraColumns_) {
            if (t.FindField(e.name) < 0)
                columns.append(
                    (Quoted(e.name) + QLatin1Char(' ') + SafeDeclaredType(e.declaredType)).trimmed());
        }
        {
            Stmt create(
                db,
                QStringLiteral("CREATE TABLE %1 (%2)").arg(Quoted(t.Name()), columns.join(QLatin1Char(','))));
            create.Run();
        }
        db.Exec(
            "CREATE TABLE _Fields (FieldNo INTEGER, Name TEXT, Type TEXT, Size INTEGER, Required INTEGER)");
        db.Exec("CREATE TABLE _Table (Name TEXT, NextKey INTEGER, SaveStamp INTEGER, FileId TEXT, Format "
                "INTEGER)");
        {
            Stmt st(db, QStringLiteral("INSERT INTO _Fields VALUES (?,?,?,?,?)"));
            for (int f = 0; f < t.FieldCount(); ++f) {
                const FieldDef& def = t.Field(f);
                sqlite3_bind_int(st.handle(), 1, f + 1);
                st.BindText(2, def.name);
                st.BindText(3, FieldTypeName(def.type));
                sqlite3_bind_int(st.handle(), 4, def.size);
                sqlite3_bind_int(st.handle(), 5, def.required ? 1 : 0);
                st.Run();
            }
        }
        {
            // A new file starts at save stamp 1, the value t takes once the rename succeeds.
            Stmt st(db, QStringLiteral("INSERT INTO _Table VALUES (?,?,1,?,?)"));
            st.BindText(1, t.Name());
            sqlite3_bind_int64(st.handle(), 2, t.nextKey_);
            st.BindText(3, fileId);
            sqlite3_bind_int(st.handle(), 4, kFormat);
            st.Run();
        }
        {
            // Columns that are no field go back with the values they were read with.
            std::vector<const Table::ExtraColumn*> extras;
            QStringList names;
            QStringList marks;
            for (const FieldDef& f : t.Fields()) {
                names.append(Quoted(f.name));
                marks.append(QStringLiteral("?"));
            }
            for (const Table::ExtraColumn& e : t.extraColumns_) {
                if (t.FindField(e.name) >= 0)
                    continue;
                extras.push_back(&e);
                names.append(Quoted(e.name));
                marks.append(QStringLiteral("?"));
            }
            Stmt insert(
                db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(Quoted(t.Name()), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
            const int n = t.FieldCount();
            // Deleted rows are left out, and their entry in ids stays 0.
            for (int row = 0; row < t.rowCount_; ++row) {
                if (t.rowStates_[row] == Table::RowState::Deleted)
                    continue;
                for (int f = 0; f < n; ++f)
                    BindCell(insert.handle(), f + 1, t, f, row);
                for (size_t e = 0; e < extras.size(); ++e) {
                    const std::vector<QVariant>& values = extras[e]->values;
                    // Values are indexed by physical row; rows appended since the load lie beyond
                    // the stored values and get NULL.
                    BindVariant(insert.handle(), n + 1 + int(e),
                                size_t(row) < values.size() ? values[row] : QVariant());
                }
                insert.Run();
                // With an AutoInc field the rowid is the key itself, because that column is
                // declared INTEGER PRIMARY KEY; otherwise SQLite assigns the next rowid.
                ids[row] = sqlite3_last_insert_rowid(db.handle());
            }
        }
        db.Exec("COMMIT");
    } catch (...) {
        QFile::remove(temp);
        throw;
    }

    // The old file is replaced only while no other program is inside a transaction on it: it is held
    // locked until the rename. Locking it also rolls back a journal a crashed save left beside it; that
    // journal belongs to the old file and must not survive next to the new one.
    std::unique_ptr<Db> old;
    // Any failure other than Busy, such as an old file SQLite cannot read, drops the lock and
    // still goes on to replace the file.
    if (QFileInfo(path).isFile()) {
        try {
            old = std::make_unique<Db>(path, SQLITE_OPEN_READWRITE, t.Name());
            old->Exec("BEGIN EXCLUSIVE");
        } catch (const TableError& e) {
            old.reset();
            if (e.Kind() == TableErrorKind::Busy) {
                QFile::remove(temp);
                throw;
            }
        }
    }
    // The old file's journal would otherwise be applied to the new file the next time it is
    // opened.
    const QString journal = path + QStringLiteral("-journal");
    if (QFile::exists(journal))
        QFile::remove(journal);
    std::error_code ec;
    // The rename replaces the existing file in one step. The lock on the old file is released only
    // after it, and a failure removes the temporary file.
    std::filesystem::rename(std::filesystem::path(temp.toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), ec);
    old.reset();
    if (ec) {
        QFile::remove(temp);
        throw TableError(QStringLiteral("%1: Unable to write %2: %3")
                             .arg(t.Name(), path, QString::fromLocal8Bit(ec.message().c_str())));
    }

    // The rows now point at their rowids in the new file. t is bound to the file, and
    // structureChanged_ is cleared, so the next save can patch it.
    t.fileRowIds_ = std::move(ids);
    for (auto& state : t.rowStates_) {
        if (state != Table::RowState::Deleted)
            state = Table::RowState::Clean;
    }
    t.deletedFileRowIds_.clear();
    t.boundPath_ = path;
    t.fileId_ = fileId;
    t.saveStamp_ = 1;
    t.savedNextKey_ = t.nextKey_;
    t.structureChanged_ = false;
}

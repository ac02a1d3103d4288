/*
 * Tests how Table copes with a file another program has changed. WriteTable saves a known table,
 * and ExecSql then alters it through raw SQL. A fresh Table loads the result, and its values, its
 * LoadWarnings or its thrown TableError are compared with what is expected, together with the
 * stored columns that Stored reads back. Each test works in its own QTemporaryDir, so no file
 * carries over between tests.
 */
#include "db/Table.h"
#include "support/SqlFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Every test defines this list, and a load is checked against it. ID is the key that the tests'
// SQL filters and orders by.
FieldDefs Fields() {
    return {KeyField("ID"),     TextField("Name", 20, true), IntegerField("Count"),
            RealField("Score"), MoneyField("Fee"),           DateField("Born")};
}

// `rows` rows: Name "n<ID>", Count = ID, Score = ID / 2, Fee 1.5, Born 2000-01-01.
void WriteTable(const QString& path, int rows) {
    // "Things" is also the SQL table name used by ExecSql and Stored, and it opens every warning
    // and error message the tests compare.
    Table t("Things");
    t.Define(Fields());
    // ID is never set here; the tests rely on the rows getting IDs 1 to `rows` in order, so ID n
    // sits at row index n - 1.
    for (int i = 1; i <= rows; ++i) {
        t.Append();
        t.SetValue("Name", QStringLiteral("n%1").arg(i));
        t.SetValue("Count", i);
        // Dividing by 2.0 keeps the half, so row 7 stores 3.5.
        t.SetValue("Score", i / 2.0);
        t.SetValue("Fee", 1.5);
        t.SetValue("Born", QDate(2000, 1, 1));
        t.Post();
    }
    t.Save(path);
}

// One text per row, as the sqlite3 shell shows it ("-" for NULL).
QStringList Stored(const QString& path, const char* column) {
    // ifnull turns NULL into "-", so an empty cell stays apart from an empty text in the expected
    // lists.
    return SqlColumn(
        path, QStringLiteral("SELECT ifnull(%1, '-' ) FROM Things ORDER BY ID").arg(QLatin1String(column)));
}

// Gives the raw file bytes, so a test can show a refused save left the file byte for byte as it
// was.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace

TEST(TableFileTolerance, AnOddValueCostsOnlyItsCellAndIsNamedByRowAndField) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.cds");
    WriteTable(path, 102);
    // Each update but the last stores a value that does not suit its field: a word in the integer
    // and real fields, a blob in the money field, a date in another format, a date that does not
    // exist, and a fraction in the integer field. The last puts a number in the text field, which
    // is expected to be read as text.
    ExecSql(path, "UPDATE Things SET Count = 'seven' WHERE ID = 7;"
                  "UPDATE Things SET Score = 'high' WHERE ID = 8;"
                  "UPDATE Things SET Fee = x'00ff' WHERE ID = 9;"
                  "UPDATE Things SET Born = '1 March 2000' WHERE ID = 10;"
                  "UPDATE Things SET Born = '2000-02-30' WHERE ID = 11;"
                  "UPDATE Things SET Count = 2.5 WHERE ID = 102;"
                  "UPDATE Things SET Name = 42 WHERE ID = 12;");

    Table t("Things");
    ASSERT_NO_THROW(t.Load(path));
    EXPECT_EQ(t.TotalCount(), 102);
    const struct {
        int row;
        const char* field;
    } odd[] = {{7, "Count"}, {8, "Score"}, {9, "Fee"}, {10, "Born"}, {11, "Born"}, {102, "Count"}};
    for (const auto& c : odd) {
        // GetValue takes a zero-based row index, so ID 7 is index 6.
        EXPECT_TRUE(t.GetValue(c.row - 1, c.field).IsNull()) << c.field << " of row " << c.row;
        EXPECT_TRUE(t.LoadWarnings().contains(
            QStringLiteral("Things: Unexpected value in field '%1' of row %2 in %3 - read as empty")
                .arg(c.field)
                .arg(c.row)
                .arg(path)))
            << t.LoadWarnings().join('\n').toStdString();
    }
    // Exactly six warnings, so the number stored in Name adds none.
    EXPECT_EQ(t.LoadWarnings().size(), 6);
    // The rest of each odd row, and the rows around them, are as saved; a number in a text field is text.
    EXPECT_EQ(t.GetValue(6, "Name").AsString(), "n7");
    EXPECT_EQ(t.GetValue(6, "Born").AsDate(), QDate(2000, 1, 1));
    // Index 7 is ID 8: its Score was spoiled, but its Count still reads 8.
    EXPECT_EQ(t.GetValue(7, "Count").AsInt(), 8);
    EXPECT_EQ(t.GetValue(11, "Name").AsString(), "42");
    // Index 100 is ID 101, the row just before the spoiled last row.
    EXPECT_EQ(t.GetValue(100, "Count").AsInt(), 101);
}

TEST(TableFileTolerance, ManyOddValuesAreListedTwentyAtATime) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.cds");
    WriteTable(path, 50);
    // With no WHERE, all 50 Count cells become 'x'.
    ExecSql(path, "UPDATE Things SET Count = 'x'");
    Table t("Things");
    ASSERT_NO_THROW(t.Load(path));
    EXPECT_EQ(t.TotalCount(), 50);
    // Twenty warnings name a cell each, and one more line sums up the other 50 - 20 = 30.
    ASSERT_EQ(t.LoadWarnings().size(), 21);
    EXPECT_EQ(t.LoadWarnings().last(), "Things: 30 more unexpected values in " + path + " - read as empty");
}

TEST(TableFileTolerance, ColumnsThatAreNoFieldAreKeptThroughEveryKindOfSave) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.cds");
    WriteTable(path, 3);
    // The second column's name holds a space and a quote, doubled as SQL quoting needs.
    ExecSql(path, "ALTER TABLE Things ADD COLUMN Note TEXT;"
                  "ALTER TABLE Things ADD COLUMN \"Odd \"\"name\" BLOB;"
                  "UPDATE Things SET Note = 'note ' || ID, \"Odd \"\"name\" = 7");

    Table t("Things");
    ASSERT_NO_THROW(t.Load(path));
    // The extra columns do not become fields.
    EXPECT_EQ(t.Fields(), Fields());
    EXPECT_TRUE(t.LoadWarnings().contains("Things: Column 'Note' of " + path +
                                          " is not a field of the table - ignored and kept"));
    // Changed rows, a new row and a deleted row: the file's own columns stay as they were.
    t.First();
    t.Edit();
    t.SetValue("Name", "first");
    t.Post();
    t.Last();
    t.Delete();
    t.Append();
    t.SetValue("Name", "added");
    t.Post();
    t.Save(path);
    // ID 3 is gone, and the appended row sorts last by its ID.
    EXPECT_EQ(Stored(path, "Name"), QStringList({"first", "n2", "added"}));
    // The new row never had a Note, so it reads "-", while the kept rows keep theirs.
    EXPECT_EQ(Stored(path, "Note"), QStringList({"note 1", "note 2", "-"}));

    // A whole save rebuilds the file, with the kept columns and their values.
    t.Save(path, Table::SaveMode::Whole);
    EXPECT_EQ(Stored(path, "Note"), QStringList({"note 1", "note 2", "-"}));
    // The 7 stored earlier reads back through ifnull as "7"; the new row has none.
    EXPECT_EQ(Stored(path, "\"Odd \"\"name\""), QStringList({"7", "7", "-"}));
    Table again("Things");
    ASSERT_NO_THROW(again.Load(path));
    // The rebuilt file loads again with the same three rows.
    EXPECT_EQ(again.TotalCount(), 3);
}

TEST(TableFileTolerance, AFieldWithoutItsColumnReadsEmptyAndGetsItBackAtTheNextSave) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.cds");
    WriteTable(path, 2);
    // After the rename, Fee has no column, and Cost is a column that is no field.
    ExecSql(path, "ALTER TABLE Things RENAME COLUMN Fee TO Cost");

    Table t("Things");
    ASSERT_NO_THROW(t.Load(path));
    EXPECT_TRUE(t.GetValue(0, "Fee").IsNull());
    EXPECT_EQ(t.GetValue(1, "Count").AsInt(), 2);
    EXPECT_TRUE(
        t.LoadWarnings().contains("Things: Field 'Fee' has no column in " + path + " - read as empty"));
    // The save adds a Fee column holding the empty values loaded, while Cost keeps the file's old
    // 1.5.
    t.Save(path);
    EXPECT_EQ(Stored(path, "Fee"), QStringList({"-", "-"}));
    EXPECT_EQ(Stored(path, "Cost"), QStringList({"1.5", "1.5"}));
}

TEST(TableFileTolerance, ASaveNeverWritesItsOlderCopyOverAnotherProgramsLaterSave) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.cds");
    WriteTable(path, 2);
    Table mine("Things");
    Table theirs("Things");
    // Both tables load the same file before either saves.
    mine.Load(path);
    theirs.Load(path);
    theirs.First();
    theirs.Edit();
    theirs.SetValue("Name", "theirs");
    theirs.Post();
    // theirs saves first, so the file now differs from what mine loaded.
    theirs.Save(path);

    mine.Last();
    mine.Edit();
    mine.SetValue("Name", "mine");
    mine.Post();
    try {
        mine.Save(path);
        // Reached only if the save did not throw.
        ADD_FAILURE() << "saved over the other program's save";
    } catch (const TableError& e) {
        EXPECT_EQ(e.Message(), "Things: " + path +
                                   " was changed by another program since it was loaded - the changes were "
                                   "not saved");
    }
    // Row 2 still reads n2, not "mine", and their change stays in place.
    EXPECT_EQ(Stored(path, "Name"), QStringList({"theirs", "n2"}));
}

TEST(TableFileTolerance, AReadOnlyTableRefusesEverySaveThatWouldWrite) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.cds");
    WriteTable(path, 2);
    const QByteArray before = Bytes(path);
    Table t("Things");
    t.SetReadOnly(true);
    t.Load(path);
    // With no change pending, Save does not throw.
    EXPECT_NO_THROW(t.Save(path)); // nothing changed, nothing to write
    t.First();
    t.Edit();
    t.SetValue("Name", "changed");
    t.Post();
    // Both the loaded file and a file that does not exist yet are refused.
    for (const QString& target : {path, dir.filePath("other.cds")}) {
        try {
            t.Save(target);
            ADD_FAILURE() << "saved to " << target.toStdString();
        } catch (const TableError& e) {
            EXPECT_EQ(e.Message(), "Things: The work folder is open read-only in this program - the changes "
                                   "were not saved to " +
                                       target);
        }
    }
    EXPECT_EQ(Bytes(path), before);
    // The refused save to a new path did not create that file.
    EXPECT_FALSE(QFile::exists(dir.filePath("other.cds")));
    // A new definition leaves the read-only flag set.
    t.Define(Fields()); // kept across a new definition
    EXPECT_TRUE(t.ReadOnly());
}

/*
 * Exercises Table end to end: values, keys and changes written to its file and read back, files it
 * must refuse, checks made while editing, and the view formed by filter and order. The saved file
 * is also read directly with SQL through SqlColumn and ExecSql. That shows how each type is stored
 * and lets a test change rows behind the table's back. The NamesTable fixture gives eight members
 * whose names mix case and accents. The last test applies random appends, edits and deletes and
 * compares the rows placed on each post with a full rebuild of the view.
 */
#include "db/Table.h"
#include "db/TableWalk.h"
#include "support/SqlFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iterator>

namespace {
// One field of each type; Name has size 20 and is required. Load must read this definition back
// equal, as the round-trip test asserts.
FieldDefs AllTypes() {
    return {KeyField("ID"),     TextField("Name", 20, true), IntegerField("Count"),
            RealField("Score"), MoneyField("Fee"),           DateField("Born")};
}

// ID is never set here, so the table hands out the key; the first row gets 1.
void AddRow(Table& t, const Value& name, const Value& count, const Value& score, const Value& fee,
            const Value& born) {
    t.Append();
    t.SetValue("Name", name);
    t.SetValue("Count", count);
    t.SetValue("Score", score);
    t.SetValue("Fee", fee);
    t.SetValue("Born", born);
    t.Post();
}

// Reads row by row in view order through RecordCount and GetValue, so the cursor is not moved and
// the result follows the current filter and order.
QStringList Column(Table& t, const QString& field) {
    QStringList out;
    for (int r = 0; r < t.RecordCount(); ++r)
        out.append(t.GetValue(r, field).AsString());
    return out;
}

// Sorted by name, so tests can compare the whole directory listing.
QStringList NamesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}
} // namespace

TEST(TableFile, EveryTypeAndNullComesBackAndIsStoredNaturally) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.cds");
    Table t("Things");
    t.Define(AllTypes());
    AddRow(t, "Zoë O'Brien", 42, 7.25, Money::FromDouble(12.34567), QDate(2012, 2, 29));
    AddRow(t, "Nulls", Value(), Value(), Value(), Value());
    // The smallest int is written as an expression because the literal 2147483648 does not fit in
    // int.
    AddRow(t, "Negative", -2147483647 - 1, -0.5, Money::FromUnits(-1), QDate(1900, 1, 1));
    t.Save(path);

    Table back("Things");
    back.Load(path);
    ASSERT_EQ(back.Fields(), AllTypes());
    ASSERT_EQ(back.RecordCount(), 3);
    EXPECT_EQ(back.GetValue(0, "ID"), Value(1));
    EXPECT_EQ(back.GetValue(0, "Name"), Value("Zoë O'Brien"));
    EXPECT_EQ(back.GetValue(0, "Count"), Value(42));
    EXPECT_EQ(back.GetValue(0, "Score"), Value(7.25));
    // Money keeps four decimals, so 12.34567 rounds to 123457 units, shown as 12.3457.
    EXPECT_EQ(back.GetValue(0, "Fee").AsMoney().units, 123457); // four decimals, rounded
    EXPECT_EQ(back.GetValue(0, "Fee").AsString(), "12.3457");
    EXPECT_EQ(back.GetValue(0, "Born").AsDate(), QDate(2012, 2, 29));
    for (const char* field : {"Count", "Score", "Fee", "Born"})
        EXPECT_TRUE(back.GetValue(1, field).IsNull()) << field;
    EXPECT_EQ(back.GetValue(2, "Count").AsInt(), -2147483648LL);
    EXPECT_EQ(back.GetValue(2, "Fee").AsString(), "-0.0001");
    EXPECT_EQ(back.GetValue(2, "Born").AsDate(), QDate(1900, 1, 1));

    // SQLite's typeof shows each value stored in its native form: text, real, integer or null,
    // with dates as ISO text.
    EXPECT_EQ(SqlColumn(path, "SELECT typeof(Name)||':'||Name FROM Things ORDER BY ID").first(),
              "text:Zoë O'Brien");
    EXPECT_EQ(SqlColumn(path, "SELECT typeof(Fee)||':'||ifnull(Fee,'') FROM Things ORDER BY ID"),
              QStringList({"real:12.3457", "null:", "real:-0.0001"}));
    EXPECT_EQ(SqlColumn(path, "SELECT typeof(Born)||':'||ifnull(Born,'') FROM Things ORDER BY ID"),
              QStringList({"text:2012-02-29", "null:", "text:1900-01-01"}));
    EXPECT_EQ(SqlColumn(path, "SELECT typeof(Count) FROM Things ORDER BY ID"),
              QStringList({"integer", "null", "integer"}));
    // Nothing but the table file stays behind.
    EXPECT_EQ(NamesIn(dir.path()), QStringList{"t.cds"});
}

// Fees as people type them: most have no exact binary form, and each must come back as typed.
TEST(TableFile, MoneyComesBackExactlyAsTyped) {
    // Units are ten-thousandths, so 0.57 is 5700. As a double 0.57 is a little below its typed
    // value, so a truncating conversion would give 5699 instead.
    const struct {
        const char* typed;
        qint64 units;
    } fees[] = {{"0.57", 5700},        {"10.29", 102900}, {"0.01", 100}, {"19.99", 199900},
                {"1234.56", 12345600}, {"-0.57", -5700},  {"0.0001", 1}, {"999999.99", 9999999900}};
    QTemporaryDir dir;
    const QString path = dir.filePath("fees.cds");
    Table t("Things");
    t.Define(AllTypes());
    for (const auto& f : fees)
        AddRow(t, f.typed, 1, 1.0, Money::FromDouble(QString::fromLatin1(f.typed).toDouble()), QDate());
    t.Save(path);

    Table back("Things");
    back.Load(path);
    ASSERT_EQ(back.RecordCount(), int(std::size(fees)));
    for (int r = 0; r < back.RecordCount(); ++r) {
        SCOPED_TRACE(fees[r].typed);
        EXPECT_EQ(back.GetValue(r, "Name").AsString(), fees[r].typed);
        EXPECT_EQ(back.GetValue(r, "Fee").AsMoney().units, fees[r].units);
    }
}

// Keys 1 to 3 go to a, b and c, and 3 is then deleted. Taking the largest key in the rows would
// give 3 again, so the highest key handed out must be saved with the file.
TEST(TableFile, DeletedKeysAreNeverHandedOutAgainAlsoAfterReload) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.cds");
    Table t("Things");
    t.Define(AllTypes());
    for (const char* name : {"a", "b", "c"})
        AddRow(t, name, 1, 1.0, Money(), QDate());
    t.Last();
    t.Delete(); // key 3
    t.Save(path);

    Table back("Things");
    back.Load(path);
    AddRow(back, "d", 1, 1.0, Money(), QDate());
    EXPECT_EQ(back.AsInt("ID"), 4);
    // An empty table still remembers key 4, so the next row after reload gets 5.
    back.EmptyTable();
    back.Save(path);

    Table again("Things");
    again.Load(path);
    EXPECT_EQ(again.RecordCount(), 0);
    AddRow(again, "e", 1, 1.0, Money(), QDate());
    EXPECT_EQ(again.AsInt("ID"), 5);
    // A key given by the caller may not go back either.
    again.Append();
    again.SetValue("Name", "f");
    again.SetValue("ID", 2);
    // Key 2 was handed out before, so the table must refuse it even though no row holds it now.
    EXPECT_THROW(again.Post(), TableError);
}

TEST(TableFile, SaveWritesOnlyChangedRowsAndReplacesAFileItDidNotWrite) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.cds");
    Table t("Things");
    t.Define(AllTypes());
    for (const char* name : {"a", "b", "c"})
        AddRow(t, name, 1, 1.0, Money(), QDate());
    t.Save(path);

    // A change made behind the table's back to a row it does not touch survives its next save.
    ExecSql(path, "UPDATE Things SET Count = 99 WHERE ID = 1");
    t.First();
    t.Next();
    t.Edit();
    t.SetValue("Count", 2);
    t.Post();
    t.Save(path);
    EXPECT_EQ(SqlColumn(path, "SELECT Count FROM Things ORDER BY ID"), QStringList({"99", "2", "1"}));

    // A file put back from a backup is not patched: the table's whole state replaces it.
    QFile::copy(path, dir.filePath("backup.cds"));
    t.Last();
    t.Delete();
    t.Save(path);
    QFile::remove(path);
    QFile::copy(dir.filePath("backup.cds"), path);
    t.First();
    t.Edit();
    t.SetValue("Name", "A");
    t.Post();
    t.Save(path);
    // Patching the backup would have kept row c, which the backup still holds. Only a whole save
    // by the table gives A and b.
    EXPECT_EQ(SqlColumn(path, "SELECT Name FROM Things ORDER BY ID"), QStringList({"A", "b"}));
    EXPECT_EQ(NamesIn(dir.path()), QStringList({"backup.cds", "t.cds"}));
}

TEST(TableFile, FilesThatAreNotThisTableAreRefusedAndLeaveTheTableAsItWas) {
    QTemporaryDir dir;
    Table other("Other");
    other.Define({TextField("X", 5)});
    other.Save(dir.filePath("other.cds"));
    QFile garbage(dir.filePath("garbage.cds"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(5000, 'x'));
    garbage.close();
    QFile empty(dir.filePath("empty.cds"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // The file has a Things table but none of the table's other contents.
    ExecSql(dir.filePath("plain.cds"), "CREATE TABLE Things (ID INTEGER)");
    // A hostile field name is refused rather than put into a query.
    Table good("Things");
    good.Define(AllTypes());
    good.Save(dir.filePath("hostile.cds"));
    ExecSql(dir.filePath("hostile.cds"),
            "UPDATE _Fields SET Name='x\"); DROP TABLE _Table; --' WHERE FieldNo=2");

    Table t("Things");
    t.Define(AllTypes());
    AddRow(t, "kept", 1, 1.0, Money(), QDate());
    for (const char* name :
         {"other.cds", "garbage.cds", "empty.cds", "plain.cds", "hostile.cds", "absent.cds"}) {
        // Only a missing file is not the file's fault; the others may be set aside as damaged.
        const TableErrorKind expected =
            QString(name) == "absent.cds" ? TableErrorKind::Other : TableErrorKind::Damaged;
        try {
            t.Load(dir.filePath(name));
            ADD_FAILURE() << name << " was loaded";
        } catch (const TableError& e) {
            EXPECT_EQ(e.Kind(), expected) << name << ": " << e.Message().toStdString();
        }
        // A failed load must leave the rows defined before it untouched.
        EXPECT_EQ(t.RecordCount(), 1) << name;
        EXPECT_EQ(t.AsString("Name"), "kept") << name;
    }
}

TEST(TableEdit, ChecksRequiredFieldsSizesAndConversions) {
    Table t("Things");
    t.Define(AllTypes());
    t.Append();
    // A freshly appended row has no Name, so Post fails.
    EXPECT_THROW(t.Post(), TableError); // Name is required
    try {
        t.Post();
    } catch (const TableError& e) {
        EXPECT_EQ(e.Message(), "Field 'Name' must have a value");
    }
    t.SetValue("Name", QString(20, 'x'));
    // Size 20 is the upper limit: 20 characters pass and 21 are refused.
    EXPECT_THROW(t.SetValue("Name", QString(21, 'x')), TableError);
    struct Case {
        const char* field;
        Value value;
        bool ok;
        QString stored;
    };
    // Text converts when it parses, and a real fits an integer field only when it is whole.
    // 3000000000 is above the largest 32-bit value, while the smallest one was stored in the
    // round-trip test. Fees round to four decimals, dates take only ISO text, and an empty string
    // stores nothing.
    const Case cases[] = {
        {"Count", "17", true, "17"},
        {"Count", "seventeen", false, {}},
        {"Count", 2.5, false, {}},
        {"Count", 3.0, true, "3"},
        {"Count", 3000000000LL, false, {}},
        {"Score", "2.5", true, "2.5"},
        {"Fee", 10, true, "10"},
        {"Fee", "0.12345", true, "0.1235"},
        {"Born", "2026-03-01", true, "2026-03-01"},
        {"Born", "1 March", false, {}},
        {"Born", 5, false, {}},
        {"Name", 12, true, "12"},
        {"Count", "", true, ""},
    };
    for (const Case& c : cases) {
        if (c.ok) {
            EXPECT_NO_THROW(t.SetValue(c.field, c.value))
                << c.field << " " << c.value.AsString().toStdString();
            EXPECT_EQ(t.AsString(c.field), c.stored) << c.field;
        } else {
            EXPECT_THROW(t.SetValue(c.field, c.value), TableError)
                << c.field << " " << c.value.AsString().toStdString();
        }
    }
    // Cancel discards the appended row, leaving no current row to edit or set.
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_THROW(t.SetValue("Name", "x"), TableError); // not editing
    EXPECT_THROW(t.Edit(), TableError);                // nothing to edit
    EXPECT_THROW(t.FieldIndex("Nope"), TableError);
    // Name is the second field, so its index is 1.
    EXPECT_EQ(t.FieldIndex("name"), 1); // field names ignore case
}

class NamesTable : public ::testing::Test {
protected:
    void SetUp() override {
        // Keys follow the row order below: Zulu is 1, émile 2, O'Brien 6 and adams 8. The filter
        // tests pick rows by these keys.
        t.Define({KeyField("MemberID"), TextField("LastName", 40, true), TextField("Judge", 70),
                  DateField("CompDate"), IntegerField("Mark")});
        const struct {
            const char* name;
            const char* judge;
            QDate month;
            Value mark;
        } rows[] = {
            {"Zulu", "Ann", QDate(2018, 3, 1), 12},     {"émile", "", QDate(2018, 3, 1), Value()},
            {"Eddie", "Ann", QDate(2018, 4, 1), 15},    {"Édouard", "O'Brien", QDate(2018, 3, 1), 9},
            {"frank", "", QDate(2018, 2, 1), 15},       {"O'Brien", "Ann", QDate(2018, 3, 1), 20},
            {"Ångström", "Bob", QDate(2018, 5, 1), 11}, {"adams", "Bob", QDate(2018, 3, 1), 14},
        };
        for (const auto& r : rows) {
            t.Append();
            t.SetValue("LastName", r.name);
            t.SetValue("Judge", r.judge);
            t.SetValue("CompDate", r.month);
            t.SetValue("Mark", r.mark);
            t.Post();
        }
    }
    Table t{"Members"};
};

TEST_F(NamesTable, OrdersIgnoreCaseAndPlaceAccentedNamesWhereReadersExpect) {
    t.SetOrder("LastName", SortDirection::Ascending);
    // An order given as fields and a direction is named after them with __IdxA or __IdxD. Case is
    // ignored, and accented letters sort beside their plain forms.
    EXPECT_EQ(t.IndexName(), "LastName__IdxA");
    EXPECT_EQ(Column(t, "LastName"),
              QStringList({"adams", "Ångström", "Eddie", "Édouard", "émile", "frank", "O'Brien", "Zulu"}));
    t.SetOrder("LastName__IdxD");
    EXPECT_EQ(Column(t, "LastName").first(), "Zulu");
    // After the order change the cursor is at position 0.
    EXPECT_EQ(t.RecNo(), 0);
    // Several fields, descending on each; an empty mark sorts lowest.
    t.SetOrder("Mark;LastName", SortDirection::Descending);
    // Marks descend 20, 15, 15, 14, 12, 11, 9, then null. The tie at 15 descends by name ignoring
    // case, so frank comes before Eddie.
    EXPECT_EQ(Column(t, "LastName"),
              QStringList({"O'Brien", "frank", "Eddie", "adams", "Zulu", "Ångström", "Édouard", "émile"}));
    t.SetOrder("CompDate;LastName", SortDirection::Ascending);
    // frank is the only February row; the March rows follow by name.
    EXPECT_EQ(Column(t, "LastName").mid(0, 3), QStringList({"frank", "adams", "Édouard"}));
    EXPECT_THROW(t.SetOrder("Nope", SortDirection::Ascending), TableError);
    // An order chosen by index name needs the __IdxA or __IdxD suffix.
    EXPECT_THROW(t.SetOrder("NoSuffix"), TableError);
    EXPECT_EQ(t.IndexName(), "CompDate;LastName__IdxA"); // a refused order leaves the view
}

TEST_F(NamesTable, FiltersAreTypedPredicates) {
    t.SetOrder("LastName", SortDirection::Ascending);
    const QDate march(2018, 3, 1);
    const struct {
        Predicate filter;
        QStringList names;
    } cases[] = {
        {Predicate::Eq("LastName", "O'Brien"), {"O'Brien"}},
        {Predicate::Eq("LastName", "o'brien"), {}},
        {Predicate::Eq("LastName", "o'brien", Qt::CaseInsensitive), {"O'Brien"}},
        {Predicate::Eq("Judge", "O'Brien"), {"Édouard"}},
        {Predicate::Eq("Judge", ""), {"émile", "frank"}},
        {Predicate::Ne("Judge", "Ann"), {"adams", "Ångström", "Édouard", "émile", "frank"}},
        {Predicate::Eq("CompDate", march) && Predicate::In("MemberID", {1, 2, 8, 99}),
         {"adams", "émile", "Zulu"}},
        {Predicate::Eq("CompDate", march) && Predicate::In("MemberID", {-1}), {}},
        {Predicate::Ge("CompDate", QDate(2018, 4, 1)) && Predicate::Le("CompDate", QDate(2018, 5, 1)),
         {"Ångström", "Eddie"}},
        {Predicate::Ge("Mark", 15), {"Eddie", "frank", "O'Brien"}},
        {Predicate::Eq("MemberID", "6"), {"O'Brien"}}, // a key compared with a text literal
        {Predicate::Eq("Mark", Value()), {"émile"}},
        {Predicate::In("LastName", QList<Value>{"ZULU", "Émile"}, Qt::CaseInsensitive), {"émile", "Zulu"}},
        {Predicate(), Column(t, "LastName")},
    };
    for (const auto& c : cases) {
        t.SetFilter(c.filter);
        EXPECT_EQ(Column(t, "LastName"), c.names) << c.names.join(",").toStdString();
        // TotalCount counts every row whatever the filter, unlike RecordCount.
        EXPECT_EQ(t.TotalCount(), 8);
    }
    // A value that cannot be converted to the field's type is refused when the filter is set.
    EXPECT_THROW(t.SetFilter(Predicate::Eq("CompDate", "March")), TableError);
    EXPECT_THROW(t.SetFilter(Predicate::Eq("Nope", 1)), TableError);
}

TEST_F(NamesTable, LocateIgnoresCaseWithinTheView) {
    t.SetOrder("LastName", SortDirection::Ascending);
    EXPECT_TRUE(t.Locate({{"LastName", "o'brien"}}));
    EXPECT_EQ(t.AsString("LastName"), "O'Brien");
    EXPECT_TRUE(t.Locate({{"LastName", "ÉMILE"}}));
    EXPECT_EQ(t.AsString("LastName"), "émile");
    // Every pair must match on the same row: bob, ignoring case, together with the May date.
    EXPECT_TRUE(t.Locate({{"Judge", "bob"}, {"CompDate", QDate(2018, 5, 1)}}));
    EXPECT_EQ(t.AsString("LastName"), "Ångström");
    EXPECT_FALSE(t.Locate({{"LastName", "emile"}})); // accents count
    // A value that does not convert gives false rather than an error.
    EXPECT_FALSE(t.Locate({{"Mark", "twelve"}}));
    t.SetFilter(Predicate::Eq("Judge", "Ann"));
    EXPECT_FALSE(t.Locate({{"LastName", "adams"}}));
    // Setting the Ann filter moved the cursor to Eddie, first in this view, and the failed search
    // leaves it there.
    EXPECT_EQ(t.AsString("LastName"), "Eddie"); // a failed search leaves the cursor
}

TEST_F(NamesTable, CursorFollowsEditsAndDeletes) {
    t.SetFilter(Predicate::Eq("Judge", "Ann"));
    t.SetOrder("LastName", SortDirection::Ascending);
    ASSERT_EQ(Column(t, "LastName"), QStringList({"Eddie", "O'Brien", "Zulu"}));
    // Clearing the field the filter reads takes each row out of the view; the walk still ends.
    int steps = 0;
    // There is no Next: each Post drops the row from the view and the cursor moves to the
    // following row. The cap of 10 stops the loop if that ever fails.
    for (t.First(); !t.Eof() && steps < 10; ++steps) {
        t.Edit();
        t.SetValue("Judge", "Cy");
        t.Post();
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(t.RecordCount(), 0);

    t.ClearFilter();
    t.First();
    int deleted = 0;
    // Delete moves the cursor onto the following row, so Next is called only for rows that are
    // kept.
    while (!t.Eof()) {
        if (t.AsString("Judge") == "Cy") {
            t.Delete();
            ++deleted;
        } else {
            t.Next();
        }
    }
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(t.RecordCount(), 5);
    // A row appended where the view shows it becomes current.
    t.Append();
    t.SetValue("LastName", "Brown");
    t.Post();
    EXPECT_EQ(t.AsString("LastName"), "Brown");
    // Brown is placed by the name order and becomes the current row.
    EXPECT_EQ(t.RecNo(), 2); // adams, Ångström, Brown
}

TEST_F(NamesTable, WalkPutsFilterOrderAndRowBack) {
    t.SetFilter(Predicate::Eq("CompDate", QDate(2018, 3, 1)));
    t.SetOrder("LastName", SortDirection::Ascending);
    ASSERT_TRUE(t.Locate({{"LastName", "O'Brien"}}));
    int changes = 0;
    t.SetChangeHandler([&] { ++changes; });
    {
        // TableWalk records the filter, order and current row here and restores them when it goes
        // out of scope.
        TableWalk walk(t);
        t.ClearFilter();
        t.ClearOrder();
        int n = 0;
        for (t.First(); !t.Eof(); t.Next())
            ++n;
        EXPECT_EQ(n, 8);
        t.Edit();
        t.SetValue("Mark", 1); // left unposted: the walk cancels it
        // The change handler is not called while the walk lasts; it is called once, when the walk
        // ends.
        EXPECT_EQ(changes, 0); // bound views do not follow the walk
    }
    EXPECT_EQ(changes, 1);
    // The March filter is back, with five rows, and the cursor is on O'Brien again.
    EXPECT_EQ(t.RecordCount(), 5);
    EXPECT_EQ(t.IndexName(), "LastName__IdxA");
    EXPECT_EQ(t.AsString("LastName"), "O'Brien");
    EXPECT_EQ(t.State(), TableState::Browse);
    t.ClearFilter();
    EXPECT_TRUE(t.Locate({{"LastName", "zulu"}}));
    // Zulu's mark is still 12, so the unposted edit was not saved.
    EXPECT_EQ(t.AsInt("Mark"), 12);
}

TEST(TableView, RowsPlacedOnPostMatchAFullRebuild) {
    Table t("Entries");
    t.Define(
        {KeyField("EntryID"), TextField("FileName", 40, true), IntegerField("Mark"), DateField("CompDate")});
    const QStringList names = {"b", "A", "ä", "c", "B", "é", "a", "Z"};
    const auto keys = [&] {
        QList<qint64> out;
        for (int r = 0; r < t.RecordCount(); ++r)
            out.append(t.GetValue(r, "EntryID").AsInt());
        return out;
    };
    // Rebuilds the view with the same filter and index and checks that the rows placed on each
    // post come out in the same order. It also checks that the current key stays at the same
    // position.
    const auto check = [&](const char* what, int step) {
        const QList<qint64> placed = keys();
        const int recNo = t.RecNo();
        const Value current = t.GetValue("EntryID");
        t.SetView(t.Filter(), t.IndexName());
        ASSERT_EQ(placed, keys()) << what << " at step " << step;
        if (recNo >= 0)
            EXPECT_EQ(t.GetValue(recNo, "EntryID"), current) << what << " at step " << step;
    };
    // Rows with a null mark or a mark below 3 fall outside the view. The order descends on two
    // fields, and the names mix case and accents so that ties and accented forms are exercised.
    t.SetView(Predicate::Ge("Mark", 3), "FileName;Mark__IdxD");
    unsigned seed = 7;
    // A linear congruential generator with a fixed seed, so every run does the same 400 steps. The
    // result is taken from the higher bits, in the range 0 to n-1.
    const auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % unsigned(n));
    };
    for (int step = 0; step < 400; ++step) {
        const int op = next(3);
        // Edits and deletes need a row to move to, so an empty table takes the append branch.
        if (op == 0 || t.IsEmpty()) {
            t.Append();
            t.SetValue("FileName", names[next(names.size())]);
            t.SetValue("Mark", next(2) ? Value(next(6)) : Value());
            t.Post();
            check("append", step);
        } else if (op == 1) {
            t.MoveTo(next(t.RecordCount()));
            t.Edit();
            if (next(2))
                t.SetValue("FileName", names[next(names.size())]);
            else
                t.SetValue("Mark", next(2) ? Value(next(6)) : Value());
            t.Post();
            check("edit", step);
        } else {
            t.MoveTo(next(t.RecordCount()));
            t.Delete();
            check("delete", step);
        }
        if (step == 200)
            t.SetView(Predicate(), QString()); // the same without filter and order
    }
}

// The compact cell storage behind Table: every value comes back as it was set, through repeats, edits,
// widening numbers, saves and loads.
#include "db/Table.h"
#include "support/SqlFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {
FieldDefs StorageFields() {
    return {KeyField("ID"),    TextField("Name", 40), TextField("Category", 15), IntegerField("Count"),
            MoneyField("Fee"), RealField("Mark"),     DateField("Day")};
}

struct Expected {
    QString name;
    QString category;
    Value count;
    Value fee;
    Value mark;
    Value day;
};

void Check(Table& t, const std::vector<Expected>& rows, const char* when) {
    ASSERT_EQ(t.RecordCount(), int(rows.size())) << when;
    for (int r = 0; r < int(rows.size()); ++r) {
        const Expected& e = rows[r];
        ASSERT_EQ(t.GetValue(r, "Name"), Value(e.name)) << when << " row " << r;
        ASSERT_EQ(t.GetValue(r, "Category"), Value(e.category)) << when << " row " << r;
        ASSERT_EQ(t.GetValue(r, "Count"), e.count) << when << " row " << r;
        ASSERT_EQ(t.GetValue(r, "Fee"), e.fee) << when << " row " << r;
        ASSERT_EQ(t.GetValue(r, "Mark"), e.mark) << when << " row " << r;
        ASSERT_EQ(t.GetValue(r, "Day"), e.day) << when << " row " << r;
    }
}

void Set(Table& t, const Expected& e) {
    t.SetValue("Name", e.name);
    t.SetValue("Category", e.category);
    t.SetValue("Count", e.count);
    t.SetValue("Fee", e.fee);
    t.SetValue("Mark", e.mark);
    t.SetValue("Day", e.day);
}
} // namespace

TEST(TableStorage, EveryCellComesBackThroughRepeatsWideningEditsAndReloads) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.cds");
    Table t("Things");
    t.Define(StorageFields());
    const QStringList categories = {"Open", "Nature", "Øpen ünïcode", "Open "};
    std::vector<Expected> rows;
    for (int i = 0; i < 3000; ++i) {
        Expected e;
        // Unique names, some empty (null), some with characters outside the first plane.
        e.name = i % 97 == 0 ? QString() : QStringLiteral("Entry %1 \U0001F4F7 é").arg(i);
        e.category = categories[(i / 7) % categories.size()];
        e.count = i % 5 == 0 ? Value() : Value(i % 2 ? i : -i);
        // Small fees first; a fee past 32 bits of units half-way widens the column.
        e.fee = i == 1500 ? Value(Money::FromUnits(-9000000000000LL)) : Value(Money::FromUnits(i * 10));
        e.mark = i < 2000 ? Value() : Value(i / 8.0); // a column that starts all empty
        e.day = i % 3 == 0 ? Value() : Value(QDate(2026, 1, 1).addDays(i));
        t.Append();
        Set(t, e);
        t.Post();
        rows.push_back(e);
    }
    Check(t, rows, "after appending");

    // The same cell edited many times over, and cells emptied and refilled.
    t.MoveTo(10);
    for (int k = 0; k < 20000; ++k) {
        t.Edit();
        rows[10].name = QStringLiteral("Edit %1").arg(k);
        rows[10].category = categories[k % categories.size()];
        t.SetValue("Name", rows[10].name);
        t.SetValue("Category", rows[10].category);
        t.Post();
    }
    for (int r : {0, 1, 2999}) {
        t.MoveTo(r);
        t.Edit();
        rows[r].name.clear();
        rows[r].count = Value(2147483647);
        rows[r].fee = Value();
        t.SetValue("Name", Value());
        t.SetValue("Count", rows[r].count);
        t.SetValue("Fee", rows[r].fee);
        t.Post();
    }
    Check(t, rows, "after editing");

    t.Save(path, Table::SaveMode::Whole);
    Table back("Things");
    back.Load(path);
    Check(back, rows, "after loading");
    EXPECT_EQ(SqlColumn(path, "SELECT Name FROM Things WHERE ID = 6"), QStringList{"Entry 5 \U0001F4F7 é"});

    // Filters and searches read the stored texts without regard to case where asked.
    back.SetFilter(Predicate::Eq("Category", "øPEN ÜNÏCODE"));
    EXPECT_EQ(back.RecordCount(), 0);
    back.SetFilter(Predicate::Eq("Category", "øPEN ÜNÏCODE", Qt::CaseInsensitive));
    EXPECT_GT(back.RecordCount(), 700);
    back.ClearFilter();
    EXPECT_TRUE(back.Locate({{"Name", "ENTRY 2998 \U0001F4F7 É"}}));
    EXPECT_EQ(back.RecNo(), 2998);
}

TEST(TableStorage, TextsAnotherProgramWroteAreReadAsBefore) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.cds");
    Table t("Things");
    t.Define(StorageFields());
    for (int i = 0; i < 3; ++i) {
        t.Append();
        t.SetValue("Name", "x");
        t.Post();
    }
    t.Save(path);
    // A malformed sequence, a text of digits in a number-free text field, and an empty text.
    ExecSql(path, "UPDATE Things SET Name = CAST(X'4FC328' AS TEXT) WHERE ID = 1;"
                  "UPDATE Things SET Name = 12 WHERE ID = 2;"
                  "UPDATE Things SET Name = '' WHERE ID = 3;");
    Table back("Things");
    back.Load(path);
    EXPECT_EQ(back.GetValue(0, "Name").AsString(), QString::fromUtf8("O\xC3("));
    EXPECT_EQ(back.GetValue(1, "Name").AsString(), "12");
    EXPECT_TRUE(back.GetValue(2, "Name").IsNull());
}

// Rows another program deleted or renumbered leave gaps in the file's rowids; a load sized from the largest
// rowid, and one far beyond any table of ours, still reads every row and only those, in file order.
TEST(TableStorage, GapsAndFarRowidsInTheFileLoadEveryRowOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.cds");
    Table t("Things");
    t.Define(StorageFields());
    for (int i = 0; i < 300; ++i) {
        t.Append();
        t.SetValue("Name", QStringLiteral("Photo %1 of a long unique title").arg(i));
        t.SetValue("Count", i);
        t.Post();
    }
    t.Save(path);
    ExecSql(path, "DELETE FROM Things WHERE ID BETWEEN 11 AND 290;"
                  "UPDATE Things SET rowid = 9000000000 WHERE ID = 300;");
    Table back("Things");
    back.Load(path);
    ASSERT_EQ(back.RecordCount(), 20);
    for (int r = 0; r < 20; ++r) {
        const int i = r < 10 ? r : r + 280;
        ASSERT_EQ(back.GetValue(r, "Count"), Value(i)) << "row " << r;
        ASSERT_EQ(back.GetValue(r, "Name").AsString(),
                  QStringLiteral("Photo %1 of a long unique title").arg(i));
    }
    // Editing and saving after such a load keeps every row.
    back.First();
    back.Edit();
    back.SetValue("Name", "Edited");
    back.Post();
    back.Save(path);
    Table again("Things");
    again.Load(path);
    EXPECT_EQ(again.RecordCount(), 20);
    EXPECT_EQ(again.GetValue(0, "Name").AsString(), "Edited");
    EXPECT_EQ(again.GetValue(19, "Count"), Value(299));
}

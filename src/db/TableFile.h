#pragma once

#include <QString>

class Table;
struct sqlite3_stmt;

// The file of a table: a SQLite 3 database that a person can read with the sqlite3 shell.
//
//   "<Name>"   one column per field, named as the field, in field order: texts TEXT, integers INTEGER,
//              reals REAL, money REAL (four decimals), dates ISO TEXT ("2026-03-01"), the key
//              INTEGER PRIMARY KEY; empty values NULL.
//   "_Fields"  FieldNo, Name, Type ("text", "integer", "real", "money", "date", "key"), Size, Required.
//   "_Table"   Name, NextKey (the next key to hand out: keys are never reused), SaveStamp and FileId
//              (which save of which file this is, so that only a file we wrote is patched in place).
//
// A save of the changes is one transaction in rollback-journal mode; a whole save builds "<file>.saving"
// and renames it over the file. No connection stays open and no journal remains after either.
class TableFile {
public:
    static void Load(Table& table, const QString& path);
    static void Save(Table& table, const QString& path, bool whole);

private:
    static bool SaveChanges(Table& table, const QString& path);
    static void SaveWhole(Table& table, const QString& path);
    static void BindCell(sqlite3_stmt* st, int i, const Table& table, int field, int row);
};

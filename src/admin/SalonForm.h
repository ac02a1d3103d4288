#pragma once

#include <QDate>
#include <QList>
#include <QString>

class AppContext;
class Table;

// What the salon dialog holds: the salon's name and closing date. The member results are changed at once
// through SalonRecords while the dialog is open (View/Edit only).
struct SalonForm {
    QString title;        // "Add Salon" or "View/Edit Salon"
    bool editing = false; // member results are shown and can be changed
    qint64 salonId = 0;   // editing only
    QString initialName;  // the name the dialog was opened with
    QString name;
    int day = 1; // 1..31
    int month = 1;
    int year = 2000;
    QList<int> years; // the year picker's items
};

// The salon name box takes what the field holds.
inline constexpr int kSalonNameMaxLength = 100;

enum class SalonField { None, Day, Name };

struct SalonProblem {
    QString message;
    SalonField field = SalonField::None;
    bool Ok() const { return message.isEmpty(); }
};

// From five years before to two after `today`'s year, plus `alsoYear` when it lies outside.
QList<int> SalonYears(const QDate& today, int alsoYear = 0);

// The closing date the form names; invalid when it forms no date.
QDate SalonFormDate(const SalonForm& form);

// Whether another salon than `exceptId` has this name, ignoring case.
bool SalonNameTaken(const Table& salons, const QString& name, qint64 exceptId);

// The dialog's OK checks in order; the first failure wins.
SalonProblem CheckSalonForm(const Table& salons, const SalonForm& form);
// Runs the checks and shows the failure's message; returns the field to focus (None when accepted).
SalonField ValidateSalonForm(AppContext& ctx, const SalonForm& form);

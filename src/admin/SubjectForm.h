#pragma once

#include <QDate>
#include <QList>
#include <QString>

class AppContext;
class Table;

// What the "Add/Edit Subject" dialog holds: the competition month (month and year pickers) and the
// subject text. The dialog only collects these values and shows the result of the checks.
struct SubjectForm {
    QString title;        // "Add Subject" or "View/Edit Subject"
    bool editing = false; // month and year are then shown disabled
    int month = 1;        // 1..12
    int year = 2000;
    QString subject;
    QList<int> years; // the year picker's items
};

// The most characters the subject box takes (the field holds more).
inline constexpr int kSubjectMaxLength = 150;

enum class SubjectField { None, Month, Subject };

struct SubjectProblem {
    QString message; // empty when the form is accepted
    SubjectField field = SubjectField::None;

    bool Ok() const { return message.isEmpty(); }
};

// The competition month the form names: the first day of its month, or an invalid date.
QDate SubjectFormDate(const SubjectForm& form);

// Whether a subject exists for the month of `compDate` (without moving the table's current row).
bool SubjectExists(const Table& subjects, const QDate& compDate);

// The dialog's OK checks, in order; the first failure wins.
SubjectProblem CheckSubjectForm(const Table& subjects, const SubjectForm& form);

// Runs the checks and shows the failure's message; returns the field to focus (None when accepted).
SubjectField ValidateSubjectForm(AppContext& ctx, const SubjectForm& form);

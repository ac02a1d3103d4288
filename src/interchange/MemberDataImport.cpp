/*
 * Imports a member data file into the members table. ImportMemberData skips the file's header line
 * and passes each later line's cells to MemberLineFaults. A line with any fault is only listed. A
 * clean line is read by ReadLine and written by ApplyLine, which finds the row through
 * MemberIndexes (member number first, then folded last and entry name) and logs each changed field
 * through LoggedSetter. Members whose name changed are collected, and RenameSalonRows renames
 * their salon result rows. Both tables are saved once at the end, even after a table error;
 * changes and faults are then reported, and faults are also written to a file beside the imported
 * one.
 */
#include "interchange/MemberDataImport.h"

#include "core/NameText.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/ListFilters.h"
#include "core/TableUpdateJournal.h"
#include "db/FieldNames.h"
#include "db/TableKeyIndex.h"
#include "db/TableWalk.h"
#include "interchange/CsvCells.h"
#include "interchange/CsvTextFile.h"
#include "interchange/CsvTrim.h"
#include "interchange/CsvValues.h"
#include "interchange/InterchangeDialogs.h"
#include "interchange/MemberRegisterLine.h"
#include "interchange/SettingFolder.h"
#include "interchange/SplitCsvLine.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>

namespace {

// One English (UK) locale, built on first use, so month names are read and written the same way
// whatever the system locale is.
const QLocale& English() {
    static const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    return english;
}

// Cell n (1-based) as split; empty when the line is shorter.
QString CellAt(const QStringList& cells, int n) {
    // For example, n 13 on a line split into 12 cells gives an empty string, so short lines read
    // as empty trailing cells rather than failing.
    return n >= 1 && n <= cells.size() ? cells.at(n - 1) : QString();
}

// A text cell as stored: carets back to spaces, trimmed, the spreadsheet's formula guard taken off.
QString TextCell(const QStringList& cells, int n) {
    // MemberLineFaults and ReadLine both use this, so the emptiness and length checks measure
    // exactly the text that is later stored.
    return NameText(ReadSpreadsheetText(CsvCellText(CaretsToSpaces(CellAt(cells, n)))));
}

// Ratings as the export writes them: "1 Star" ... "5 Star", "Master", and "0 Star" for the "0" a member
// gets from a website register without a rating.
bool RatingReadable(const QString& rating) {
    if (!rating.contains(QLatin1String("star"), Qt::CaseInsensitive) &&
        !rating.contains(QLatin1String("master"), Qt::CaseInsensitive))
        return false;
    // Both tests must pass: "Master" passes with first letter M, "5 star" passes, "7 Star" fails
    // the first-letter test, and "star 5" fails it too because its first letter is S.
    return QStringLiteral("012345M").contains(rating.left(1).toUpper());
}

// A telephone cell without guard and carets.
QString PhoneText(const QStringList& cells, int n) {
    // Carets are removed here rather than turned into spaces as TextCell does, so the digits on
    // either side join.
    return RemoveCarets(ReadGuardedCell(CellAt(cells, n)));
}

// Only an empty cell or zeros mean "no number": a number typed with dashes or letters is a fault of
// its line rather than a reason to clear the stored number.
bool PhoneEmptyInEffect(const QString& phone) {
    bool ok = false;
    // ok must also be set: "000" reads as 0 with ok and counts as no number, while a cell
    // ReadWholeNumber cannot read gives ok false and goes on to PhoneValid's stricter test.
    return phone.isEmpty() || (ReadWholeNumber(phone, &ok) == 0 && ok);
}

// A number is accepted only as exactly ten ASCII digits starting with 0, e.g. "0821234567";
// "821234567" (nine digits) and "+27821234567" fail, while an empty or all-zero cell passes as no
// number.
bool PhoneValid(const QString& phone) {
    if (PhoneEmptyInEffect(phone))
        return true;
    if (phone.size() != 10 || phone.at(0) != QLatin1Char('0'))
        return false;
    for (QChar c : phone)
        if (!c.isDigit() || c.unicode() > 0x7f)
            return false;
    return true;
}

// The stored form: at least ten digits with leading zeros; empty when unreadable or zero.
QString PhoneValue(const QString& phone) {
    // Called after PhoneValid passed: "0821234567" reads as 821234567 and is padded back to
    // "0821234567", and "000" reads as 0, giving the empty string that clears the stored number.
    const qint64 n = ReadWholeNumber(phone);
    if (n <= 0)
        return {};
    return QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'));
}

// A substring test in any case: "Yes", "NO" and "yes please" all pass; the Membership Paid and
// Committee cells are stored as they stand once this passes.
bool HasYesOrNo(const QString& text) {
    return text.contains(QLatin1String("yes"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("no"), Qt::CaseInsensitive);
}

// Writes day and month only, in English, for the birthday change lines.
QString BirthdayText(const QDate& date) {
    return CsvDateText(date, CsvDateFormat::DayMonth, English());
}

// "Smith" and "John" give "Smith, John"; with an empty first name only "Smith", with no trailing
// comma. This is the form written into the salon results.
QString DisplayName(const QString& last, const QString& first) {
    return first.trimmed().isEmpty() ? last.trimmed()
                                     : last.trimmed() + QStringLiteral(", ") + first.trimmed();
}

// One line's values, read once its checks passed.
struct MemberLine {
    // Values are already in stored form: phones padded or empty, rating one character, birthday a
    // 2012 date or null.
    qint64 id = 0;
    QString last, first, entryName, email, cell, alt, rating, paid, committee, username;
    QDate birthday;
};

MemberLine ReadLine(const QStringList& cells) {
    MemberLine l;
    // ApplyLine treats a value not above 0 as no number and looks the member up by name instead.
    l.id = ReadWholeNumber(CaretsToSpaces(CellAt(cells, 1)));
    l.last = TextCell(cells, 2);
    l.first = TextCell(cells, 3);
    l.entryName = TextCell(cells, 4);
    l.email = TextCell(cells, 5);
    l.cell = PhoneValue(PhoneText(cells, 6));
    l.alt = PhoneValue(PhoneText(cells, 7));
    const QString rating = TextCell(cells, 8);
    // "5 Star" is stored as "5" and "Master" as "M"; an empty rating cannot pass MemberLineFaults
    // but would give "0".
    l.rating = rating.isEmpty() ? QStringLiteral("0") : rating.left(1).toUpper();
    l.paid = TextCell(cells, 9);
    l.committee = TextCell(cells, 10);
    l.username = TextCell(cells, 11);
    // The same cleaning as the Birthday check in MemberLineFaults, so a cell that passed the check
    // reads to the same date here; an empty cell gives a null date.
    l.birthday = ReadBirthdayCell(CaretsToSpaces(ReadGuardedCell(CellAt(cells, 13))));
    return l;
}

// Applies one line to the row being edited or appended, collecting its change lines.
class LoggedSetter {
public:
    // existing picks the logging: for an edited row each differing field gets a line, for an
    // appended row a single "New user added" line is written.
    LoggedSetter(Table& members, bool existing, QStringList& changes)
        : members_(members), existing_(existing), changes_(changes) {}

    // Compares by string with the row's current value, so an unchanged field is rewritten but not
    // logged. For a new row the line is made when LastName is set; ApplyLine sets LastName on
    // every appended row, so each new member gets exactly one such line.
    void Set(const QString& field, const QString& value, const MemberLine& line) {
        if (existing_) {
            const QString old = members_.AsString(field);
            if (old != value)
                changes_ << Who() + QStringLiteral(" - Changed Field: \"") + field +
                                QStringLiteral("\" from \"") + old + QStringLiteral("\" to \"") + value +
                                QStringLiteral("\".");
        } else if (field == FieldName::LastName) {
            changes_ << QStringLiteral("• ") + line.first + QLatin1Char(' ') + line.last +
                            QStringLiteral(" (") + line.entryName + QStringLiteral(") - New user added.");
        }
        members_.SetValue(field, value);
    }

    // Two unset dates count as equal, as do two equal set dates: stored 5 March against an empty
    // cell differs, both empty does not. An existing row is written only when it differs; a new
    // row always is, with an empty value for a null date.
    void SetBirthday(const MemberLine& line) {
        const QDate old = members_.AsDate(FieldName::BirthDay);
        const QDate now = line.birthday;
        const bool differs = IsUnsetDate(old) != IsUnsetDate(now) || (!IsUnsetDate(now) && old != now);
        if (existing_ && differs)
            changes_ << QStringLiteral("• ") + members_.AsString(FieldName::FirstName) + QLatin1Char(' ') +
                            members_.AsString(FieldName::LastName) + QStringLiteral(" (") +
                            members_.AsString(FieldName::Username) +
                            QStringLiteral(") - Changed Field: \"BirthDay\" from \"") + BirthdayText(old) +
                            QStringLiteral("\" to \"") + BirthdayText(now) + QStringLiteral("\".");
        if (!existing_ || differs)
            members_.SetValue(FieldName::BirthDay, now.isValid() ? Value(now) : Value());
    }

private:
    // Read from the row as it stands when the change line is made.
    QString Who() const {
        return QStringLiteral("• ") + members_.AsString(FieldName::FirstName) + QLatin1Char(' ') +
               members_.AsString(FieldName::LastName) + QStringLiteral(" (") +
               members_.AsString(FieldName::EntryName) + QLatin1Char(')');
    }

    Table& members_;
    bool existing_;
    QStringList& changes_;
};

// What ApplyLine tells the import loop: whether a row was matched, the member number read back
// after posting, and for a matched row its "Last, First" name before the edit.
struct Applied {
    bool existing = false;
    qint64 id = 0;
    QString oldName; // display name before the line, for an existing member
};

// The members by number and by last and entry name (ignoring case), kept up to date as lines are applied.
struct MemberIndexes {
    // Each index is built over the table's view at construction; byId keys on the member number as
    // text, byNames on the folded pair of last and entry name.
    explicit MemberIndexes(const Table& members)
        : byId(members,
               [](const Table& t, int row) { return t.GetValue(row, FieldName::MemberID).AsString(); }),
          byNames(members, [](const Table& t, int row) {
              return TableKeyIndex::Folded(t.GetValue(row, FieldName::LastName).AsString(),
                                           t.GetValue(row, FieldName::EntryName).AsString());
          }) {}
    TableKeyIndex byId;
    TableKeyIndex byNames;
};

// Writes one checked line into the members table: all of it is posted, or (on a table error, raised
// again) nothing. Change lines join `changes` only once the row is posted.
Applied ApplyLine(Table& members, MemberIndexes& index, const MemberLine& line, QStringList& changes) {
    // Lookup order: by member number when the line has one above 0, then by last and entry name.
    // For example, a line with number 17 that the table lacks, whose "SMITH" and "js" fold to a
    // stored "Smith" and "JS", updates that row; with neither match a new row is appended.
    Applied a;
    bool byName = false;
    int row = line.id > 0 ? index.byId.Find(QString::number(line.id)) : -1;
    if (row >= 0) {
        a.existing = true;
    } else if ((row = index.byNames.Find(TableKeyIndex::Folded(line.last, line.entryName))) >= 0) {
        a.existing = true;
        byName = true;
    }
    if (a.existing) {
        members.MoveTo(row);
        a.id = members.AsInt(FieldName::MemberID);
        a.oldName = members.AsString(FieldName::LastName) + QStringLiteral(", ") +
                    members.AsString(FieldName::FirstName);
    }
    QStringList lineChanges;
    LoggedSetter set(members, a.existing, lineChanges);
    try {
        if (a.existing)
            members.Edit();
        else
            members.Append();
        // A row found by name keeps its stored last and entry name, which match the line's apart
        // from case, and no change lines are made for them.
        if (!byName) {
            set.Set(FieldName::LastName, line.last, line);
            set.Set(FieldName::EntryName, line.entryName, line);
        }
        set.Set(FieldName::FirstName, line.first, line);
        set.Set(FieldName::EMail, line.email, line);
        set.Set(FieldName::PhoneCell, line.cell, line);
        set.Set(FieldName::PhoneAlt, line.alt, line);
        set.Set(FieldName::Rating, line.rating, line);
        if (!line.paid.isEmpty())
            set.Set(FieldName::MembershipPD, line.paid, line);
        if (!line.committee.isEmpty())
            set.Set(FieldName::Committee, line.committee, line);
        set.Set(FieldName::Username, line.username, line);
        set.SetBirthday(line);
        members.Post();
    } catch (const TableError&) {
        // Cancel drops the half-written edited or appended row before the error goes up to
        // ImportMemberData, which then stops its loop.
        members.Cancel();
        throw;
    }
    // The posted row goes into both indexes so a later line in the same file naming the same
    // member updates this row instead of appending a second one.
    index.byId.Refresh(members, members.RecNo());
    index.byNames.Refresh(members, members.RecNo());
    // Read again after Post so an appended row reports the number the table holds for it.
    a.id = members.AsInt(FieldName::MemberID);
    changes += lineChanges;
    return a;
}

// The salon results of renamed members carry their new display names: one walk over the results.
bool RenameSalonRows(Table& salonMembers, const QHash<qint64, QString>& names) {
    // Filter and order are cleared so every result row is visited; TableWalk restores them
    // afterwards. A row is edited only when its member number is in names and its stored name
    // differs, and the return tells the caller whether the salon table needs saving.
    bool renamed = false;
    TableWalk walk(salonMembers);
    salonMembers.SetView(Predicate(), QString());
    for (salonMembers.First(); !salonMembers.Eof(); salonMembers.Next()) {
        const auto it = names.constFind(salonMembers.AsInt(FieldName::MemberID));
        if (it == names.constEnd() || salonMembers.AsString(FieldName::MemName) == *it)
            continue;
        salonMembers.Edit();
        salonMembers.SetValue(FieldName::MemName, *it);
        salonMembers.Post();
        renamed = true;
    }
    return renamed;
}

QString Named(const QString& key, const QString& value) {
    return key + QStringLiteral("=\"") + value + QLatin1Char('"');
}

QString Fault(const QString& message, const QStringList& cells, int second, int third) {
    static const QString keys[] = {QString(), QStringLiteral("DB ID"),      QStringLiteral("Last Name"),
                                   QString(), QStringLiteral("Entry Name"), QStringLiteral("Email Address")};
    const QString text = message + QStringLiteral(" - line containing: ") + Named(keys[1], CellAt(cells, 1)) +
                         QStringLiteral(", ") + Named(keys[second], CellAt(cells, second)) +
                         QStringLiteral(" and ") + Named(keys[third], CellAt(cells, third));
    return QStringLiteral("• ") + CaretsToSpaces(text).trimmed();
}

// Logs the error with the handler prefix and shows the same error to the user.
void ReportFailure(AppContext& ctx, const QString& error) {
    ctx.LogError(QStringLiteral("btnImportMembersClick - Error while importing member data: ") + error);
    ctx.ui.ShowError(QStringLiteral("Error while importing member data: ") + error);
}

} // namespace

// Day before the first space, month name after it, matched in full against English long names
// without regard to case: "05 march" gives 5 March 2012. A day outside 1 to 31 or an abbreviated
// month such as "Mar" gives a null date; 2012 is a leap year, so "29 February" is accepted.
QDate ReadBirthdayCell(const QString& text) {
    const QString t = text.trimmed();
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    if (t.isEmpty() || space < 0)
        return {};
    bool ok = false;
    const qint64 day = ReadWholeNumber(t.left(space), &ok);
    const QString monthName = t.mid(space).trimmed();
    int month = 0;
    for (int m = 1; m <= 12 && month == 0; ++m)
        if (monthName.compare(English().monthName(m, QLocale::LongFormat), Qt::CaseInsensitive) == 0)
            month = m;
    if (!ok || day < 1 || day > 31 || month == 0)
        return {};
    return QDate(2012, month, int(day)); // null when the month has no such day
}

// Every check runs, so one line can report several faults; each fault names the line by its DB ID
// and two other cells, leaving out Last Name or Entry Name when that cell is the one at fault.
QStringList MemberLineFaults(const QStringList& cells) {
    // Cells 2 (Last Name), 4 (Entry Name), 5 (Email Address) as the messages name them.
    const int last = 2, entry = 4, email = 5;
    QStringList faults;
    const QString lastName = TextCell(cells, 2);
    const QString entryName = TextCell(cells, 4);
    const QString mail = TextCell(cells, 5);
    if (lastName.isEmpty())
        faults << Fault(QStringLiteral("The value of the \"Last Name\" field may not be empty"), cells, entry,
                        email);
    if (entryName.isEmpty())
        faults << Fault(QStringLiteral("The value of the \"Entry Name\" field may not be empty"), cells, last,
                        email);
    // An address needs only an '@' and a '.' anywhere; an empty one is allowed.
    if (!mail.isEmpty() && (!mail.contains(QLatin1Char('@')) || !mail.contains(QLatin1Char('.'))))
        faults << Fault(QStringLiteral("The email address in the \"Email Address\" field is invalid"), cells,
                        last, entry);
    if (!PhoneValid(PhoneText(cells, 6)))
        faults << Fault(QStringLiteral("The mobile number in the \"Mobile Phone\" field is invalid"), cells,
                        last, email);
    if (!PhoneValid(PhoneText(cells, 7)))
        faults << Fault(
            QStringLiteral("The alternative phone number in the \"Alternative Phone\" field is invalid"),
            cells, last, email);
    const QString rating = TextCell(cells, 8);
    if (rating.isEmpty())
        faults << Fault(QStringLiteral("The value of the \"Rating\" field may not be empty"), cells, last,
                        email);
    // A rating whose first character is no star rating would be stored as one ("7 Star" as "7").
    else if (!RatingReadable(rating))
        faults << Fault(QStringLiteral("The rating in the \"Rating\" field is invalid"), cells, last, email);
    const QString paid = TextCell(cells, 9);
    if (paid.isEmpty())
        faults << Fault(QStringLiteral("The value of the \"Membership Paid\" field may not be empty"), cells,
                        last, email);
    else if (!HasYesOrNo(paid))
        faults << Fault(QStringLiteral("The value in the \"Membership Paid\" field is invalid"), cells, last,
                        email);
    const QString committee = TextCell(cells, 10);
    if (committee.isEmpty())
        faults << Fault(QStringLiteral("The value of the \"Committee\" field may not be empty"), cells, last,
                        email);
    else if (!HasYesOrNo(committee))
        faults << Fault(QStringLiteral("The value in the \"Committee\" field is invalid"), cells, last,
                        email);
    const QString birthday = CaretsToSpaces(ReadGuardedCell(CellAt(cells, 13))).trimmed();
    // An empty birthday is allowed; anything else must read to a real day and month.
    if (!birthday.isEmpty() && !ReadBirthdayCell(birthday).isValid())
        faults << Fault(QStringLiteral("The value in the \"Birthday\" field is invalid"), cells, last, email);
    // A value longer than its field could not be stored: the line is a fault rather than a stop.
    const struct {
        int cell;
        const char* caption;
        const QString& field;
    } sized[] = {{2, "Last Name", FieldName::LastName},           {3, "First Name", FieldName::FirstName},
                 {4, "Entry Name", FieldName::EntryName},         {5, "Email Address", FieldName::EMail},
                 {9, "Membership Paid", FieldName::MembershipPD}, {10, "Committee", FieldName::Committee},
                 {11, "Website Username", FieldName::Username}};
    // A cell already at fault for what it holds is not listed twice.
    const auto faulted = [&](int cell) {
        return (cell == email && !mail.isEmpty() &&
                (!mail.contains(QLatin1Char('@')) || !mail.contains(QLatin1Char('.')))) ||
               (cell == 9 && !paid.isEmpty() && !HasYesOrNo(paid)) ||
               (cell == 10 && !committee.isEmpty() && !HasYesOrNo(committee));
    };
    // A size of 0 means MemberTextFieldSize found no such field, and the length is not checked.
    // E.g. if LastName holds 30 characters, a 31-character last name adds a fault ending "is
    // longer than 30 characters".
    for (const auto& s : sized) {
        const int size = MemberTextFieldSize(s.field);
        if (size > 0 && !faulted(s.cell) && TextCell(cells, s.cell).size() > size)
            faults << Fault(QStringLiteral("The value of the \"") + QLatin1String(s.caption) +
                                QStringLiteral("\" field is longer than ") + QString::number(size) +
                                QStringLiteral(" characters"),
                            cells, last, email);
    }
    return faults;
}

// Returns the default result, whose outcome is Stopped, when the members table is not defined or
// no file is chosen; a file that cannot be read gives Failed with nothing changed.
MemberImportResult ImportMemberData(AppContext& ctx) {
    MemberImportResult result;
    Table& members = ctx.db.members;
    if (!members.IsDefined())
        return result;
    const QString path = ChooseSettingFile(ctx, MemberImportDialog(), &Settings::LastMemExportDir);
    if (path.isEmpty())
        return result;
    QStringList lines;
    QString error;
    if (!ReadTextLines(path, lines, &error)) {
        ReportFailure(ctx, error);
        result.outcome = MemberFileOutcome::Failed;
        return result;
    }

    BusyState busy(ctx.ui);
    Table& salonMembers = ctx.db.salonMembers;
    // Renamed members are only collected when the salon results exist both on disk and as a
    // defined table.
    const bool salonFile =
        QFileInfo::exists(TablePath(ctx, TableId::SalonMembers)) && salonMembers.IsDefined();
    bool salonRowsRenamed = false;
    bool failed = false;
    {
        // The list's filter, order and current member come back afterwards.
        TableWalk walk(members);
        // No filter and no order: rows keep their places while lines are applied (TableKeyIndex).
        members.SetView(Predicate(), QString());
        QHash<qint64, QString> renamedMembers;
        try {
            MemberIndexes index(members);
            // Starts at 1 because the first line is the header. Blank lines and lines starting
            // with a comma are skipped without a fault and are not counted.
            for (int i = 1; i < lines.size(); ++i) {
                const QString& text = lines.at(i);
                if (CsvTrim(text).isEmpty() || text.startsWith(QLatin1Char(',')))
                    continue;
                const QStringList cells = SplitCsvLine(text);
                const QStringList faults = MemberLineFaults(cells);
                if (!faults.isEmpty()) {
                    result.faults += faults;
                    continue;
                }
                const MemberLine line = ReadLine(cells);
                const Applied a = ApplyLine(members, index, line, result.changes);
                const QString newName = members.AsString(FieldName::LastName) + QStringLiteral(", ") +
                                        members.AsString(FieldName::FirstName);
                // The "Last, First" form only detects a change, while the salon rows get
                // DisplayName's form, which drops the comma when there is no first name.
                if (a.existing && a.oldName != newName && salonFile)
                    renamedMembers.insert(a.id, DisplayName(members.AsString(FieldName::LastName),
                                                            members.AsString(FieldName::FirstName)));
                ++result.lines;
                busy.Progress(QStringLiteral("Members Imported/Updated: ") + QString::number(result.lines));
            }
        } catch (const TableError& e) {
            failed = true;
            error = e.Message();
        }
        // Runs even after a failure, so names already changed in the members table reach the salon
        // results too; only the first error's message is kept.
        try {
            if (!renamedMembers.isEmpty())
                salonRowsRenamed = RenameSalonRows(salonMembers, renamedMembers);
        } catch (const TableError& e) {
            if (!failed)
                error = e.Message();
            failed = true;
        }
        // Saved once, with every line applied so far.
        try {
            // The salon results copy the names: a kill between the two saves is caught up at the next start.
            QString journalError;
            // The journal opens before the first save; if it cannot be opened the saves still go
            // ahead and only the log notes it.
            if (salonRowsRenamed && !OpenTableUpdateJournal(ctx, {.salons = true}, &journalError))
                ctx.LogError(QStringLiteral("btnMemImportClick - ") + journalError);
            members.Save(TablePath(ctx, TableId::Members));
            if (salonRowsRenamed) {
                salonMembers.Save(TablePath(ctx, TableId::SalonMembers));
                CloseTableUpdateJournal(ctx);
            }
        } catch (const TableError& e) {
            if (!failed)
                error = e.Message();
            failed = true;
        }
    }
    // Called once the walk's scope has ended, so the list's own filter is applied again over the
    // updated rows before it moves to the first row.
    ApplyMemberFilter(ctx);
    members.First();
    busy.Progress(QStringLiteral("Count: ") + QString::number(members.RecordCount()));
    busy.End();
    // On failure no change report is shown, even though lines applied before the error were saved.
    if (failed) {
        ReportFailure(ctx, error);
        result.outcome = MemberFileOutcome::Failed;
        return result;
    }

    const int changes = int(result.changes.size());
    if (changes > 0)
        ShowReportList(ctx.ui, QStringLiteral("Import Member Data"),
                       changes == 1 ? QStringLiteral("1 Change was applied to the Member database:")
                                    : QString::number(changes) +
                                          QStringLiteral(" Changes were applied to the Member database:"),
                       result.changes);
    result.outcome = MemberFileOutcome::Done;
    // With no faults, the message depends only on whether any field changed or any member was
    // added.
    if (result.faults.isEmpty()) {
        ctx.ui.ShowMessage(changes == 0 ? kNoMemberDifferencesText : kMemberImportSuccessText);
        return result;
    }
    const int n = int(result.faults.size());
    const QString heading =
        n == 1 ? QStringLiteral(
                     "1 Error was found in the Member detail file - please refer to the detail below:")
               : QString::number(n) + QStringLiteral(" Errors were found in the Member detail file - please "
                                                     "refer to the detail below:");
    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    QStringList shown = result.faults;
    shown << QString();
    // The file holds the heading and the faults; the dialog adds where it was saved, or why it
    // could not be, and that the faulty lines were not applied.
    if (WriteTextLines(folder + kMemberImportErrorFile, QStringList{heading} + result.faults, &error)) {
        shown << QStringLiteral("The Error detail is saved in a file named: \"") + kMemberImportErrorFile +
                     QStringLiteral("\" saved in: \"") + folder + QStringLiteral("\".");
    } else {
        ctx.LogError(QStringLiteral("btnImportMembersClick - Error while saving the error detail: ") + error);
        shown << QStringLiteral("The Error detail could not be saved: ") + error;
    }
    shown << QString()
          << QStringLiteral(
                 "The entries containing these errors were not updated - please fix the errors and "
                 "re-do the update.");
    ShowReportList(ctx.ui, QStringLiteral("Import Member Data"), heading, shown);
    // Failed here means some lines had faults; the clean lines were still applied and saved.
    result.outcome = MemberFileOutcome::Failed;
    return result;
}

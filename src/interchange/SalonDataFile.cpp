/*
 * Moves the salons and the members' salon results between the two tables and one CSV file. Export
 * builds the file's lines from both tables through SalonDataLines and writes them. Import first
 * reads the whole file and checks its header, then asks before overwriting. ReadSalonFile checks
 * every line against the members table, and nothing is changed unless all lines pass. Only then
 * does the import back up each table file, prune older backups and open the update journal. It
 * then empties and refills both tables and saves salons before results; a failure puts the salons
 * file back from its backup and reloads both tables.
 */
#include "interchange/SalonDataFile.h"

#include "core/NameText.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/TableUpdateJournal.h"
#include "db/FieldNames.h"
#include "db/TableFileCopy.h"
#include "db/TableWalk.h"
#include "interchange/CsvCells.h"
#include "interchange/CsvTextFile.h"
#include "interchange/CsvTrim.h"
#include "interchange/CsvValues.h"
#include "interchange/FoldQuotedCsvLine.h"
#include "interchange/InterchangeDialogs.h"
#include "interchange/SettingFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

// A salon name goes in plain unless it holds a comma or a quote (then quoted, its quotes doubled); a
// member's display name is always quoted. Both carry the spreadsheet's formula guard.
QString NameCell(const QString& name) {
    return CsvLine().SheetCell(name).Text();
}

QString MemberNameCell(const QString& name) {
    QString doubled = SpreadsheetText(name);
    // Each quote in the guarded text becomes two, so the name's own quotes survive inside the
    // quotes QuotedCell puts around it.
    doubled.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QuotedCell(doubled);
}

// Both parts are trimmed, and the last name stands alone when the first is blank: " Smith " and ""
// give "Smith". ReadSalonFile looks members up in this same form.
QString DisplayName(const QString& last, const QString& first) {
    return first.trimmed().isEmpty() ? last.trimmed()
                                     : last.trimmed() + QStringLiteral(", ") + first.trimmed();
}

// Four commas are five empty cells, the separator line as a spreadsheet may save it, padded to the
// result section's width.
bool IsSpreadsheetBlankLine(const QString& line) {
    return CsvTrim(line).isEmpty() || line == QLatin1String(",,,,");
}

// "<file>.<yyyyMMdd-HHmmss>.bak", or with "-2", "-3" ... when that name is taken already.
QString RunBackupName(const QString& file, const QDateTime& now) {
    const QString stem = file + QLatin1Char('.') + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem + QStringLiteral(".bak");
    // The first name taken gets "-2", then "-3" and so on, until a name is free, so a second
    // import in the same second keeps both backups.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".bak");
    return name;
}

// A count of the file: an empty or unreadable cell reads as 0, as older files hold; a negative number or
// one past `max` fails its line (a table would refuse it, or a member's total would go below 0).
std::optional<qint64> ReadFileCount(const QString& text, qint64 max) {
    const QString t = CsvTrim(text);
    // Anything but an optional sign and digits, such as "", "abc" or "3.5", reads as 0 rather than
    // failing.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    if (!number.match(t).hasMatch())
        return 0;
    QString digits = t;
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative || digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    // Leading zeros go so the length check counts significant digits; at least one digit stays, so
    // "000" becomes "0".
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    // Eighteen digits always fit a qint64, so a longer number fails before toLongLong could
    // overflow.
    if (digits.size() > 18)
        return std::nullopt;
    const qint64 value = digits.toLongLong();
    // "-0" passes as 0, and any other negative fails. With max 9999, "+0042" gives 42, while
    // "12345" and "-5" fail their line.
    if ((negative && value != 0) || value > max)
        return std::nullopt;
    return value;
}

// Keeps the newest kSalonImportBackupsKept of the file's run backups, newest by stamp and then by the
// number a second backup of the same second got.
void PruneRunBackups(AppContext& ctx, const QString& file) {
    const QFileInfo info(file);
    // Matches only names RunBackupName makes for this file: the escaped file name, an eight- and
    // six-digit stamp, an optional number and ".bak".
    const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(info.fileName()) +
                                     QStringLiteral("\\.([0-9]{8}-[0-9]{6})(?:-([0-9]{1,9}))?\\.bak$"));
    struct Backup {
        QString name;
        QString stamp;
        int number;
    };
    QList<Backup> backups;
    const QStringList names = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (m.hasMatch())
            backups.append({name, m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()});
    }
    if (backups.size() <= kSalonImportBackupsKept)
        return;
    // The stamp has a fixed width with the year first, so string order is time order; sorting
    // descending puts the newest first.
    std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.number > b.number;
    });
    // Everything from index kSalonImportBackupsKept on is older: with 12 backups and 10 kept, the
    // last two go. A file that cannot be removed is only logged, and the rest are still tried.
    for (qsizetype i = kSalonImportBackupsKept; i < backups.size(); ++i)
        if (!QFile::remove(info.dir().filePath(backups.at(i).name)))
            ctx.LogError(QStringLiteral("btnSalonImportClick - old backup \"") + backups.at(i).name +
                         QStringLiteral("\" could not be removed"));
}

// The log line and the message box carry the same error text.
void ReportFailure(AppContext& ctx, const QString& error) {
    ctx.LogError(QStringLiteral("btnSalonImportClick - Error while importing Salon data: ") + error);
    ctx.ui.ShowError(QStringLiteral("Error while importing Salon data: ") + error);
}

} // namespace

QStringList SalonDataLines(Table& salons, Table& salonMembers) {
    QStringList lines{kSalonFileHeader};
    {
        // The walk lives only in this block, so it ends before the result table is walked.
        TableWalk walk(salons);
        for (salons.First(); !salons.Eof(); salons.Next())
            lines << CsvLine()
                         .Plain(NameCell(salons.AsString(FieldName::SalName)))
                         .Plain(CsvDateText(salons.AsDate(FieldName::SalDate), CsvDateFormat::YearMonthDay))
                         .Number(salons.AsInt(FieldName::MemCnt))
                         .Text();
    }
    // This empty line is what ReadSalonFile takes as the start of the result section.
    lines << QString() << kSalonMemberFileHeader;
    TableWalk walk(salonMembers);
    for (salonMembers.First(); !salonMembers.Eof(); salonMembers.Next())
        lines << CsvLine()
                     .Plain(NameCell(salonMembers.AsString(FieldName::SalName)))
                     .Plain(CsvDateText(salonMembers.AsDate(FieldName::SalDate), CsvDateFormat::YearMonthDay))
                     .Plain(MemberNameCell(salonMembers.AsString(FieldName::MemName)))
                     .Number(salonMembers.AsInt(FieldName::AccCnt))
                     .Number(salonMembers.AsInt(FieldName::MerCnt))
                     .Text();
    return lines;
}

SalonFileOutcome ExportSalonData(AppContext& ctx) {
    Table& salons = ctx.db.salons;
    Table& salonMembers = ctx.db.salonMembers;
    // An empty result table still exports; only missing tables or no salons stop here.
    if (!salons.IsDefined() || !salonMembers.IsDefined() || salons.IsEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("No Salon detail found."));
        return SalonFileOutcome::Stopped;
    }
    const QString path = ChooseSettingFile(ctx, SalonExportDialog(), &Settings::LastImpExpSalonDir);
    if (path.isEmpty())
        return SalonFileOutcome::Stopped;
    BusyState busy(ctx.ui);
    QString error;
    bool written = false;
    try {
        // A TableError raised while the tables are read is reported like a failed write.
        written = WriteTextLines(path, SalonDataLines(salons, salonMembers), &error);
    } catch (const TableError& e) {
        error = e.Message();
    }
    // The busy state ends before any message box is shown.
    busy.End();
    if (!written) {
        ctx.LogError(QStringLiteral("btnSalonExportClick - Error while exporting Salon data: ") + error);
        ctx.ui.ShowError(QStringLiteral("Error while exporting Salon data: ") + error);
        return SalonFileOutcome::Failed;
    }
    ctx.ui.ShowMessage(QStringLiteral("Salon Export complete."));
    return SalonFileOutcome::Done;
}

SalonFileContents ReadSalonFile(const QStringList& lines, Table& members) {
    SalonFileContents c;
    // The longest texts the tables take: a longer one fails its line, as its row could not be written.
    const int salonNameSize = 100;
    const int memberNameSize = 80;
    // Records the failing line and its reason and returns the contents gathered so far; the caller
    // discards them once failedLine is set.
    auto fail = [&c](int line, const QString& reason) {
        c.failedLine = line;
        c.failedReason = reason;
        return c;
    };
    // The members by display name and by last and first name, ignoring case; the first in the list's
    // order wins, as a search from the top would find it. Looked up once per line, not searched.
    QHash<QString, int> byDisplayName;
    QHash<QString, int> byNames;
    QList<std::pair<qint64, QString>> found; // member number and display name, by row
    {
        TableWalk walk(members);
        // The filter is cleared so every member can be matched, whatever the list shows.
        members.ClearFilter();
        const int idField = members.FieldIndex(FieldName::MemberID);
        const int lastField = members.FieldIndex(FieldName::LastName);
        const int firstField = members.FieldIndex(FieldName::FirstName);
        for (int row = 0; row < members.RecordCount(); ++row) {
            const QString last = members.GetValue(row, lastField).AsString();
            const QString first = members.GetValue(row, firstField).AsString();
            const QString display = DisplayName(last, first);
            found.append({members.GetValue(row, idField).AsInt(), display});
            // A NUL character joins the lower-cased names, so last "ab" with first "c" stays apart
            // from "a" with "bc".
            const QString names = last.toLower() + QChar(0) + first.toLower();
            if (!byDisplayName.contains(display.toLower()))
                byDisplayName.insert(display.toLower(), row);
            if (!byNames.contains(names))
                byNames.insert(names, row);
        }
    }
    QHash<QString, int> salonByName;
    // Set by the first blank line; from then on every non-blank line is read as a result line, and
    // further blank lines are skipped.
    bool resultSection = false;
    QStringList values;
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (IsSpreadsheetBlankLine(line)) {
            resultSection = true;
            continue;
        }
        FoldQuotedCsvLine(line, values);
        if (!resultSection) {
            // QList::value gives an empty string for a missing cell, so reading before the count
            // check cannot go out of range.
            const QString name = NameText(CsvCellText(ReadSpreadsheetText(values.value(0))));
            const QDate date = ReadCsvDate(values.value(1), CsvDateFormat::YearMonthDay);
            // The checks run in a fixed order, and the first one failed gives the reason. More
            // than three cells are accepted, so padded lines pass.
            if (values.size() < 3)
                return fail(i, QStringLiteral("fewer than three cells"));
            if (!date.isValid())
                return fail(i, QStringLiteral("no date of the form YYYYMMDD"));
            if (name.isEmpty() || name.size() > salonNameSize)
                return fail(
                    i, QStringLiteral("a salon name of 1 to %1 characters is needed").arg(salonNameSize));
            const std::optional<qint64> count = ReadFileCount(values.at(2), kMaxSalonMemberCount);
            if (!count)
                return fail(i, QStringLiteral("the member count is not a whole number from 0 to %1")
                                   .arg(kMaxSalonMemberCount));
            // Salon names that differ only in case map to the first; later ones are still kept as
            // salons, but results attach to the first.
            if (!salonByName.contains(name.toLower()))
                salonByName.insert(name.toLower(), int(c.salons.size()));
            c.salons.append({name, date, *count});
            continue;
        }
        // A result header is skipped wherever it appears in the section, not only right after the
        // blank line.
        if (CsvTrim(line).compare(kSalonMemberFileHeader, Qt::CaseInsensitive) == 0)
            continue;
        const QDate date = ReadCsvDate(values.value(1), CsvDateFormat::YearMonthDay);
        if (values.size() != 5)
            return fail(i, QStringLiteral("not five cells"));
        if (!date.isValid())
            return fail(i, QStringLiteral("no date of the form YYYYMMDD"));
        const std::optional<qint64> acceptances = ReadFileCount(values.at(3), kMaxSalonResultCount);
        const std::optional<qint64> merits = ReadFileCount(values.at(4), kMaxSalonResultCount);
        if (!acceptances || !merits)
            return fail(i, QStringLiteral("acceptances and merits are whole numbers from 0 to %1")
                               .arg(kMaxSalonResultCount));
        // The salon name goes through the same steps as on salon lines, so the lookup key matches.
        const QString salonName = NameText(CsvCellText(ReadSpreadsheetText(values.at(0))));
        const QString member = ReadSpreadsheetText(values.at(2));
        // The display name as written ("Last, First", or the last name alone); else the last name before
        // the first comma and the first name after the first ", ".
        int row = byDisplayName.value(CsvTrim(member).toLower(), -1);
        // The fallback absorbs spacing that the display name does not hold. For example, "Smith ,
        // John" fails the display lookup, then splits into "Smith" and "John" and finds that
        // member by its names.
        if (row < 0) {
            const qsizetype comma = member.indexOf(QLatin1Char(','));
            const QString last = comma < 0 ? CsvTrim(member) : CsvTrim(QStringView(member).left(comma));
            const qsizetype sep = member.indexOf(QLatin1String(", "));
            const QString first = sep < 0 ? (comma < 0 ? QString() : CsvTrim(member))
                                          : CsvTrim(QStringView(member).mid(sep + 2));
            row = byNames.value(last.toLower() + QChar(0) + first.toLower(), -1);
        }
        const int salon = salonByName.value(salonName.toLower(), -1);
        // A result whose salon or member is not found is counted and dropped; it does not fail the
        // file.
        if (salon < 0 || row < 0) {
            ++c.skipped;
            continue;
        }
        const auto& [memberId, name] = found.at(row);
        // The length checked is the member record's display name, the text the row will store, not
        // the file's text.
        if (name.size() > memberNameSize)
            return fail(i,
                        QStringLiteral("the member's name is longer than %1 characters").arg(memberNameSize));
        c.results.append({salon, memberId, name, *acceptances, *merits});
    }
    return c;
}

SalonImportResult ImportSalonData(AppContext& ctx) {
    SalonImportResult result;
    Table& salons = ctx.db.salons;
    Table& rows = ctx.db.salonMembers;
    // A missing table ends the import with Stopped and no message.
    if (!salons.IsDefined() || !rows.IsDefined() || !ctx.db.members.IsDefined())
        return result;
    const QString path = ChooseSettingFile(ctx, SalonImportDialog(), &Settings::LastImpExpSalonDir);
    if (path.isEmpty())
        return result;
    QStringList lines;
    QString error;
    if (!ReadTextLines(path, lines, &error)) {
        ReportFailure(ctx, error);
        result.outcome = SalonFileOutcome::Failed;
        return result;
    }
    const QString first = lines.isEmpty() ? QString() : CsvTrim(lines.first());
    // The header is accepted with or without two trailing commas, ignoring case, as a spreadsheet
    // may pad it.
    if (first.compare(kSalonFileHeader, Qt::CaseInsensitive) != 0 &&
        first.compare(kSalonFileHeader + QStringLiteral(",,"), Qt::CaseInsensitive) != 0) {
        ctx.ui.ShowMessage(QStringLiteral("The import file is not formatted correctly."));
        result.outcome = SalonFileOutcome::Failed;
        return result;
    }
    // No is the default button; declining returns Stopped with nothing changed.
    if (!ctx.ui.AskYesNo(
            QStringLiteral("Are you sure you want to overwrite the current Salon Data with the data "
                           "from the imported file?"),
            QStringLiteral("Confirm Overwrite"), MsgButton::No))
        return result;

    BusyState busy(ctx.ui);
    SalonFileContents contents;
    try {
        // The member lookup inside can raise TableError, which is reported as a failure before
        // anything is written.
        contents = ReadSalonFile(lines, ctx.db.members);
    } catch (const TableError& e) {
        busy.End();
        ReportFailure(ctx, e.Message());
        result.outcome = SalonFileOutcome::Failed;
        return result;
    }
    result.skipped = contents.skipped;
    if (contents.failedLine >= 0) {
        busy.End();
        result.failedLine = contents.failedLine;
        result.outcome = SalonFileOutcome::Failed;
        // The number shown is the line's index in the file, counting the header as 0.
        ctx.ui.ShowError(QStringLiteral("An error occured while trying to import the data in line ") +
                         QString::number(contents.failedLine) +
                         QStringLiteral(" - please validate the data and try again."));
        ctx.LogError(QStringLiteral("btnSalonImportClick - line ") + QString::number(contents.failedLine) +
                     QStringLiteral(" of \"") + path + QStringLiteral("\" could not be read (") +
                     contents.failedReason + QStringLiteral("); nothing was imported"));
        return result;
    }

    // Every line was read: keep this run's backups, then replace both tables.
    const QString salonsPath = TablePath(ctx, TableId::Salons);
    const QString rowsPath = TablePath(ctx, TableId::SalonMembers);
    QString salonsBackup;
    TableUpdateJournal undo; // a kill between the two saves puts both files back at the next start
    for (const QString& file : {salonsPath, rowsPath}) {
        // A table file that does not exist yet gets no backup and no restore entry.
        if (!QFileInfo(file).isFile())
            continue;
        const QString backup = RunBackupName(file, ctx.clock.Now());
        if (!CopyTableFile(file, backup, error)) {
            busy.End();
            ReportFailure(ctx, error);
            result.outcome = SalonFileOutcome::Failed;
            return result;
        }
        if (file == salonsPath)
            salonsBackup = backup;
        undo.restores.append({backup, file});
        // Pruning runs after the new backup exists, so it counts among the ones kept.
        PruneRunBackups(ctx, file);
    }
    // The journal is opened before either table is emptied; if it cannot be written, the tables
    // are left untouched.
    if (!OpenTableUpdateJournal(ctx, undo, &error)) {
        busy.End();
        ReportFailure(ctx, error);
        result.outcome = SalonFileOutcome::Failed;
        return result;
    }
    // The current orders are kept before SetView clears them, and they are set again after the
    // tables are saved.
    const QString salonsOrder = salons.IndexName();
    const QString rowsOrder = rows.IndexName();
    bool salonsSaved = false;
    try {
        // With no filter or order on either view, emptying and appending reach the whole table.
        salons.SetView(Predicate(), QString());
        rows.SetView(Predicate(), QString());
        salons.EmptyTable();
        rows.EmptyTable();
        QList<qint64> ids;
        // Counts the results read for each salon by its index. If any line was skipped, a salon
        // the file gave 5 results, of which 3 were read, stores 3.
        QList<int> counts(contents.salons.size(), 0);
        for (const SalonFileContents::Result& r : contents.results)
            ++counts[r.salon];
        for (int s = 0; s < contents.salons.size(); ++s) {
            const SalonFileContents::Salon& salon = contents.salons.at(s);
            salons.Append();
            salons.SetValue(FieldName::SalName, salon.name);
            salons.SetValue(FieldName::SalDate, salon.date);
            // Skipped results would leave the count of the file wrong: the rows read are counted instead.
            salons.SetValue(FieldName::MemCnt,
                            contents.skipped > 0 ? qint64(counts.at(s)) : salon.memberCount);
            salons.Post();
            // The salon's key is read back after Post; ids is indexed like contents.salons, so
            // each result row finds its salon's key by r.salon.
            ids.append(salons.AsInt(FieldName::SalonID));
        }
        for (const SalonFileContents::Result& r : contents.results) {
            const SalonFileContents::Salon& salon = contents.salons.at(r.salon);
            rows.Append();
            rows.SetValue(FieldName::SalonID, ids.at(r.salon));
            rows.SetValue(FieldName::SalName, salon.name);
            rows.SetValue(FieldName::SalDate, salon.date);
            rows.SetValue(FieldName::MemberID, r.memberId);
            rows.SetValue(FieldName::MemName, r.memberName);
            rows.SetValue(FieldName::AccCnt, r.acceptances);
            rows.SetValue(FieldName::MerCnt, r.merits);
            rows.Post();
        }
        // Salons are saved first; salonsSaved records whether that file on disk has changed, which
        // decides the restore below.
        salons.Save(salonsPath);
        salonsSaved = true;
        rows.Save(rowsPath);
        CloseTableUpdateJournal(ctx);
    } catch (const TableError& e) {
        error = e.Message();
        salons.Cancel();
        rows.Cancel();
        // Both tables go back to what their files held before; a salons file saved already is first put
        // back from this run's backup.
        QString restoreError;
        // If the salons file cannot be restored, the journal is left open so the next start can
        // put the files back; otherwise it is closed.
        if (salonsSaved && !salonsBackup.isEmpty() && !CopyTableFile(salonsBackup, salonsPath, restoreError))
            ctx.LogError(QStringLiteral("btnSalonImportClick - Error while restoring \"") + salonsPath +
                         QStringLiteral("\": ") + restoreError);
        else
            CloseTableUpdateJournal(ctx);
        // Both tables reload from their files to drop the rows appended in memory; a reload
        // failure is only logged.
        for (Table* t : {&salons, &rows}) {
            try {
                t->Load(t == &salons ? salonsPath : rowsPath);
            } catch (const TableError& reload) {
                ctx.LogError(QStringLiteral("btnSalonImportClick - Error while reloading: ") +
                             reload.Message());
            }
        }
        busy.End();
        ReportFailure(ctx, error);
        result.outcome = SalonFileOutcome::Failed;
        return result;
    }
    try {
        salons.SetOrder(salonsOrder);
        rows.SetOrder(rowsOrder);
    } catch (const TableError&) {
        // The previous orders named fields of older tables; the rows stay in file order.
    }
    // The salon table's cursor moves to its first row.
    salons.First();
    busy.End();
    // The message depends on the skip count: none, exactly one, or a number above one.
    const int n = contents.skipped;
    ctx.ui.ShowMessage(
        n == 0 ? QStringLiteral("The Salon data was imported successfully.")
        : n == 1
            ? QStringLiteral(
                  "The Salon data was imported successfully. 1 Member/Salon combination was invalid or "
                  "could not be found and was skipped.")
            : QStringLiteral("The Salon data was imported successfully. ") + QString::number(n) +
                  QStringLiteral(
                      " Member/Salon combinations were invalid or could not be found and were skipped."));
    result.outcome = SalonFileOutcome::Done;
    return result;
}

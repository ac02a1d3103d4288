/*
 * Adds a month's competition entries from a folder the user picks. Run first checks the tables,
 * the month and its subject, then has the user choose the folder. It then checks category folder
 * names, brings back earlier problem files, and sets aside names that cannot be decoded,
 * normalised or validated. If any problem entry is found, the whole folder is refused and a report
 * is written. Otherwise AddFolder gives each file whose member and category match a row, a judge
 * copy and a journalled move into its category folder, saving the row at once. It then writes the
 * per-category lists and the PDF and saves the tables. Counters, error lists and the journal are
 * shared members filled across these steps.
 */
#include "intake/AddEntries.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/CompetitionMonth.h"
#include "core/EntryNameMatch.h"
#include "core/ListFilters.h"
#include "core/SettingsFile.h"
#include "core/TitleCase.h"
#include "core/WholeFileWrite.h"
#include "db/TableWalk.h"
#include "intake/CameraCatalogue.h"
#include "intake/EntryErrorReport.h"
#include "intake/EntryFormatSources.h"
#include "intake/EntryImageInfo.h"
#include "intake/EntryListPdfStep.h"
#include "intake/IntakeFolders.h"
#include "intake/IntakeMoveJournal.h"
#include "intake/NormaliseEntryFilename.h"
#include "intake/ParseEntryFilename.h"
#include "intake/RepeatedTitles.h"
#include "intake/ValidateEntryFilename.h"
#include "interchange/CsvCells.h"
#include "interchange/CsvTextFile.h"
#include "metadata/MetadataRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

// kErrorsCaption is the title of the refused-folder report; kOp starts every log line this intake
// writes.
const QString kErrorsCaption = QStringLiteral("\"Browse & Add Monthly Entries\" errors");
const QString kOp = QStringLiteral("btnBrowseClick - ");

// A member's ID together with the entry name that parsed file names are matched against with
// EntryNamesMatch.
struct MemberRef {
    qint64 id = 0;
    QString entryName;
};

// catName is the value rows store in Category. entryInd is matched case-insensitively against a
// parsed file name's indicator. folder names the subfolder below Categories and Judge.
struct CategoryRef {
    QString catName;
    QString entryInd;
    QString folder;
};

QString Bullet(const QString& text) {
    return QStringLiteral("• ") + text;
}

// "Pic.JPG" becomes "Pic" for the error lists; any other extension is left on.
QString WithoutJpg(const QString& name) {
    return name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ? name.left(name.size() - 4) : name;
}

// Case-insensitive, so " VS " and " Vs " both become " vs ". The spaces on both sides are
// required, so a word that only starts with "vs" is not touched.
QString ReplaceVs(QString title) {
    return title.replace(QStringLiteral(" Vs "), QStringLiteral(" vs "), Qt::CaseInsensitive);
}

// Trims the path, uses forward slashes and adds a trailing slash, so later code joins names by
// plain concatenation (f_ + name): "C:\Entries" becomes "C:/Entries/".
QString FolderPath(QString folder) {
    folder = QDir::fromNativeSeparators(folder.trimmed());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Moves a file without ever replacing one: a name taken at the destination is a failure.
bool MoveFile(const QString& from, const QString& to, QString& error) {
    QFile file(from);
    if (file.rename(to))
        return true;
    error = file.errorString();
    return false;
}

// The view is cleared inside a TableWalk so that members hidden by the user's filter are read too;
// the walk restores that filter on return.
QList<MemberRef> AllMembers(Table& members) {
    QList<MemberRef> list;
    TableWalk walk(members);
    members.SetView(Predicate(), QString());
    const int id = members.FieldIndex(FieldName::MemberID);
    const int name = members.FieldIndex(FieldName::EntryName);
    for (int r = 0; r < members.RecordCount(); ++r)
        list.append({members.GetValue(r, id).AsInt(), members.GetValue(r, name).AsString()});
    return list;
}

// Reads the rows in the table's current view order, without a walk. AddFolder takes the first
// category whose indicator matches, and WriteCategoryLists writes one list for each element.
QList<CategoryRef> CategoriesInOrder(const Table& categories) {
    QList<CategoryRef> list;
    const int name = categories.FieldIndex(FieldName::CatName);
    const int ind = categories.FieldIndex(FieldName::EntryInd);
    const int folder = categories.FieldIndex(FieldName::Folder);
    for (int r = 0; r < categories.RecordCount(); ++r)
        list.append({categories.GetValue(r, name).AsString(), categories.GetValue(r, ind).AsString(),
                     categories.GetValue(r, folder).AsString()});
    return list;
}

// Holds one intake run, created per AddEntries call. Run is its only public step, and the members
// carry state from one step to the next.
class EntryIntake {
public:
    EntryIntake(AppContext& ctx, AddEntriesResult& result, const AddMissingSubject& addSubject)
        : ctx_(ctx), ui_(ctx.ui), result_(result), journal_(ctx.workFolder), addSubject_(addSubject) {}

    void Run();

private:
    bool Prepare();
    bool ChooseFolder();
    void ReturnOldProblemEntries();
    void SetAside(const QString& name);
    void SetAsideUndecodableNames();
    bool CategoryFoldersSafe();
    void WriteJudgeCopy(const QString& source, const QString& judgeDir, const QString& judgeCopy,
                        const QString& name);
    bool SaveRow(qint64 entryId, const QString& source, const QString& target);
    void NormaliseNames();
    void ValidateNames();
    void RefuseFolder();
    void AddFolder();
    void RemoveUserMetadata();
    void AddOne(const QString& name, const ParsedEntryFilename& parsed, const MemberRef& member,
                const CategoryRef& category);
    void UpdateLastEntry(qint64 memberId);
    void WriteCategoryLists();
    void ReportCopyErrors();
    void SaveTables();
    int MonthEntryCount();
    // The count label's text and the bar: `done` of the folder's files.
    void ShowProgress(const QString& text, int done);

    AppContext& ctx_;
    Ui& ui_;
    AddEntriesResult& result_;
    // The first day of the picked month; filters, duplicate checks and new rows all use it.
    QDate compDate_;
    QString subject_;
    // The chosen folder with a trailing slash; every file path is built as f_ + name.
    QString f_;
    EntryFilenameFormat format_;
    QList<CategoryInfo> categoryInfo_;
    QList<CategoryRef> categories_;
    QList<MemberRef> members_;
    // Seeded with the month's existing category and title pairs before any row is added; each new
    // title then passes through Use.
    RepeatedTitles titles_;
    // Fed into the error report. Undecodable names raise both counters; every name ValidateNames
    // sees raises validated_.
    int validated_ = 0;
    int rejected_ = 0;
    IntakeMoveJournal journal_;
    const AddMissingSubject& addSubject_;
    // Cleared only when a moved file could neither keep its row nor go back. The journal is then
    // kept, so its record survives to the next start.
    bool journalSettled_ = true; // every journalled file has its saved row or is back in F
    bool stopAdding_ = false;    // the entries table cannot be saved: the rest stays in F
    // The file count taken when AddFolder starts; it is the bar's maximum for both the metadata
    // pass and the add pass.
    int progressTotal_ = 0;
};

void EntryIntake::ShowProgress(const QString& text, int done) {
    ui_.SetProgress(text);
    ui_.SetProgressBar(done, progressTotal_);
    // Lets the window repaint and show the count during the long per-file loops.
    ui_.ProcessEvents();
}

// Counts the month's rows whatever filter the user has set; the walk puts that filter back.
int EntryIntake::MonthEntryCount() {
    Table& entries = ctx_.db.entries;
    TableWalk walk(entries);
    entries.SetView(Predicate::Eq(FieldName::CompDate, compDate_), QString());
    return entries.RecordCount();
}

// Returns false at the first failed check. Only a declined confirmation sets the Cancelled
// outcome; the other refusals leave the outcome as it was.
bool EntryIntake::Prepare() {
    Database& db = ctx_.db;
    // While additional images stand in for the entries, the entries table refuses every save: adding now
    // would move the members' pictures into the month's folders and then lose their rows.
    if (ctx_.state.entryFilter.additionalImagesShown) {
        ui_.ShowMessage(QStringLiteral(
            "Additional Images are shown - untick \"Additional Images\" first, then add the entries."));
        ctx_.LogError(kOp + QStringLiteral("refused while Additional Images are shown"));
        return false;
    }
    ApplyEntryDateFilter(ctx_);
    if (!db.members.IsDefined() || db.members.TotalCount() == 0) {
        ui_.ShowMessage(QStringLiteral("No Club Members found - please add Club Members first."));
        return false;
    }
    if (!db.categories.IsDefined() || db.categories.TotalCount() == 0) {
        ui_.ShowMessage(QStringLiteral("No Categories found - please add Categories first."));
        return false;
    }
    if (!db.entries.IsDefined() || !db.subjects.IsDefined() || !db.cameras.IsDefined()) {
        ui_.ShowError(QStringLiteral("Add Entries - the entries, subjects or cameras table is not loaded."));
        ctx_.LogError(kOp + QStringLiteral("tables not loaded"));
        return false;
    }
    const QDate picked = ctx_.state.entryFilter.month;
    if (!picked.isValid()) {
        ui_.ShowError(
            QStringLiteral("Unable to encode date using the selected values - please verify and try again."));
        return false;
    }
    // Any picked day, such as the 17th, becomes the 1st of its month, the date every row of the
    // month stores.
    compDate_ = QDate(picked.year(), picked.month(), 1);
    // The month number is one-based, so January reads index 0 of LongMonthNames.
    const QString monthYear =
        LongMonthNames().value(compDate_.month() - 1) + QLatin1Char(' ') + QString::number(compDate_.year());
    // The question asked depends on whether the month already has rows.
    const bool confirmed =
        MonthEntryCount() == 0
            ? ui_.AskYesNo(QStringLiteral("Is the selected Date: \"") + monthYear +
                               QStringLiteral("\", the correct date to be used for the entries?"),
                           QStringLiteral("Confirm Entry Date"))
            : ui_.AskYesNo(
                  QStringLiteral("Entries for \"") + monthYear +
                      QStringLiteral("\" already exists - do you want to add additional entries for the "
                                     "selected date?"),
                  QStringLiteral("Confirm Entry Addition"));
    if (!confirmed) {
        result_.outcome = AddEntriesOutcome::Cancelled;
        return false;
    }
    {
        Table& subjects = db.subjects;
        TableWalk walk(subjects);
        subjects.SetView(Predicate::Eq(FieldName::CompDate, compDate_), QString());
        // Offered there and then; declined (or not added), the refusal below stands.
        if (subjects.IsEmpty() && addSubject_ &&
            ui_.AskYesNo(QStringLiteral("There is no subject for \"") + monthYear +
                             QStringLiteral("\" yet - do you want to add it now?"),
                         QStringLiteral("Add Subject")) &&
            addSubject_(compDate_))
            subjects.SetView(Predicate::Eq(FieldName::CompDate, compDate_), QString());
        if (subjects.IsEmpty()) {
            ui_.ShowMessage(QStringLiteral("No subject found - please add a subject for ") +
                            QLocale::system().toString(compDate_, QStringLiteral("MMM yyyy")) +
                            QStringLiteral(" first."));
            return false;
        }
        // With several subjects for the month, the first row in the view is used.
        subjects.First();
        subject_ = subjects.AsString(FieldName::Subject);
    }
    return true;
}

bool EntryIntake::ChooseFolder() {
    const QString last = ctx_.settings.LastEntryDir;
    // Starts in the last folder used if it still exists, otherwise in the work folder.
    const QString start = !last.isEmpty() && QDir(last).exists() ? last : ctx_.workFolder;
    const QString chosen = ui_.ChooseFolder(QStringLiteral("Browse & Add Monthly Entries"), start);
    // An empty or blank answer from the dialog counts as a cancel.
    if (chosen.trimmed().isEmpty()) {
        result_.outcome = AddEntriesOutcome::Cancelled;
        return false;
    }
    f_ = FolderPath(chosen);
    result_.folder = f_;
    if (!QFileInfo(f_).isDir()) {
        ui_.ShowError(QStringLiteral("The entries folder \"") + f_ + QStringLiteral("\" does not exist."));
        ctx_.LogError(kOp + QStringLiteral("entries folder not found: ") + f_);
        result_.outcome = AddEntriesOutcome::Refused;
        return false;
    }
    // The folder is remembered only after it has proved to be a directory.
    RememberSetting(ctx_, &Settings::LastEntryDir, f_);
    return true;
}

// A category's Folder names one folder below "Categories" and "Judge"; a hand-edited table may hold
// anything, and "../.." would carry the members' pictures out of the entries folder.
bool EntryIntake::CategoryFoldersSafe() {
    // Runs before any file is touched, so one bad folder name refuses the whole run.
    for (const CategoryRef& c : categories_) {
        if (IsPlainFolderName(c.folder))
            continue;
        const QString text = QStringLiteral("The folder \"") + c.folder +
                             QStringLiteral("\" of the category \"") + c.catName +
                             QStringLiteral("\" is not a plain folder name - please correct it in the "
                                            "categories first. No entries were added.");
        ui_.ShowError(text);
        ctx_.LogError(kOp + text);
        result_.outcome = AddEntriesOutcome::Refused;
        return false;
    }
    return true;
}

void EntryIntake::ReturnOldProblemEntries() {
    // Files set aside by an earlier run go back into F so they are checked again with the rest.
    const QString errors = IntakeFolders::Errors(f_);
    if (!QFileInfo(errors).isDir())
        return;
    for (const QString& name : EntryFilesIn(errors)) {
        QString error;
        // MoveFile never replaces, so a file whose name is taken in F stays in Errors and is
        // listed. That listing alone then makes the run refuse the folder.
        if (!MoveFile(errors + name, f_ + name, error))
            result_.errorList.append(Bullet(
                name + QStringLiteral(" - Unable to move old \"Problem Entry\" back to original location: ") +
                error + QLatin1Char('.')));
    }
    for (const QByteArray& raw : UndecodableEntryNames(errors)) {
        QString error;
        if (!MoveRawName(errors, f_, raw, error))
            result_.errorList.append(
                Bullet(QFile::decodeName(raw) +
                       QStringLiteral(" - Unable to move old \"Problem Entry\" back to original location: ") +
                       error + QLatin1Char('.')));
    }
    // The old report is removed so that it cannot be mistaken for this run's report.
    QFile::remove(IntakeFolders::EntryErrorsFile(f_));
    QDir().rmdir(errors); // only when empty: files it still holds stay put
}

void EntryIntake::SetAside(const QString& name) {
    // Any failure to move a file is added to errorList. The callers only set files aside that are
    // already problems, so the run is refused either way.
    const QString errors = IntakeFolders::Errors(f_);
    QString error;
    if (!QDir().mkpath(errors))
        error = QStringLiteral("Unable to create the folder");
    else if (MoveFile(f_ + name, errors + name, error))
        return;
    result_.errorList.append(
        Bullet(name + QStringLiteral(" - Unable to move \"Problem Entry\" to \"Errors\" directory: ") +
               error + QLatin1Char('.')));
}

// Names that are not valid UTF-8 cannot be read, shown or written into a row: each is a problem entry.
void EntryIntake::SetAsideUndecodableNames() {
    // Each name is counted as both validated and rejected, so the report's totals include it.
    const QList<QByteArray> names = UndecodableEntryNames(f_);
    if (names.isEmpty())
        return;
    const QString errors = IntakeFolders::Errors(f_);
    QDir().mkpath(errors);
    for (const QByteArray& raw : names) {
        const QString shown = QFile::decodeName(raw);
        ++validated_;
        ++rejected_;
        result_.errorList.append(
            Bullet(WithoutJpg(shown) + QStringLiteral(" - The file name is not valid UTF-8 text.")));
        ctx_.LogError(kOp + QStringLiteral("file name not valid UTF-8: ") +
                      QString::fromLatin1(raw.toPercentEncoding()));
        QString error;
        if (!MoveRawName(f_, errors, raw, error))
            result_.errorList.append(Bullet(
                shown + QStringLiteral(" - Unable to move \"Problem Entry\" to \"Errors\" directory: ") +
                error + QLatin1Char('.')));
    }
}

void EntryIntake::NormaliseNames() {
    for (const QString& name : EntryFilesIn(f_)) {
        const NormaliseResult cleaned = NormaliseEntryFilename(f_, name, format_);
        if (!cleaned.IsProblem())
            continue;
        result_.errorList += cleaned.errorLines;
        // The file is set aside under the name NormaliseResult reports, which may differ from the
        // one read from the folder.
        SetAside(cleaned.fileName);
    }
}

// The month's stored file names are passed in so that ValidateEntryFilename can compare each new
// name against rows already added.
void EntryIntake::ValidateNames() {
    EntryCheckInputs inputs;
    inputs.format = format_;
    inputs.categories = categoryInfo_;
    for (const MemberRef& m : members_)
        inputs.memberEntryNames.append(m.entryName);
    {
        Table& entries = ctx_.db.entries;
        TableWalk walk(entries);
        entries.SetView(Predicate::Eq(FieldName::CompDate, compDate_), QString());
        const int fileName = entries.FieldIndex(FieldName::FileName);
        for (int r = 0; r < entries.RecordCount(); ++r)
            inputs.monthFileNames.append(entries.GetValue(r, fileName).AsString());
    }
    QStringList running;
    for (const QString& name : EntryFilesIn(f_)) {
        ++validated_;
        QString reason = ValidateEntryFilename(name, running, inputs);
        QString why;
        // A link is refused: cleaning or moving it would act on a picture outside the folder.
        if (reason.isEmpty() && QFileInfo(f_ + name).isSymLink()) {
            reason = QStringLiteral("A link to a picture, not the picture itself - copy the picture into the "
                                    "folder.");
            // ValidateEntryFilename appended the accepted name to running. Removing it keeps a
            // refused file from counting against later names.
            running.removeLast();
        }
        // A damaged image found now costs nothing; found after the moves it would cost the month its rows.
        if (reason.isEmpty() && !IsReadableJpeg(f_ + name, &why)) {
            reason = QStringLiteral("Not a readable JPEG image.");
            running.removeLast();
            ctx_.LogError(kOp + name + QStringLiteral(" - Not a readable JPEG image: ") + why);
        }
        if (reason.isEmpty())
            continue;
        // Every refused file is both listed and set aside, so Run sees a non-empty errorList and
        // refuses the folder.
        ++rejected_;
        result_.errorList.append(Bullet(WithoutJpg(name) + QStringLiteral(" - ") + reason));
        SetAside(name);
    }
}

// No file is added. The report is written into the Errors folder that holds the set-aside files,
// and the same lines are shown to the user.
void EntryIntake::RefuseFolder() {
    result_.outcome = AddEntriesOutcome::Refused;
    const EntryErrorReport report =
        BuildEntryErrorReport(result_.errorList, validated_, rejected_, IntakeFolders::Errors(f_));
    QDir().mkpath(IntakeFolders::Errors(f_));
    QString error;
    if (!WriteUserTextLines(IntakeFolders::EntryErrorsFile(f_), report.fileLines, &error))
        ctx_.LogError(kOp + QStringLiteral("Unable to write ") + IntakeFolders::EntryErrorsFile(f_) +
                      QStringLiteral(": ") + error);
    ctx_.LogError(kOp + QString::number(result_.errorList.size()) + QStringLiteral(" problem entries in ") +
                  f_);
    ShowReportList(ui_, kErrorsCaption, report.heading, report.shownLines);
}

// Failures go into copyErrors rather than errorList, so they do not refuse the folder; the file is
// still added with its metadata.
void EntryIntake::RemoveUserMetadata() {
    int done = 0;
    for (const QString& name : EntryFilesIn(f_)) {
        QString error;
        if (!RemoveUserDetails(f_ + name, &error)) {
            ctx_.LogError(kOp + QStringLiteral("RemoveUserDetails - Error: ") + error);
            result_.copyErrors.append(Bullet(name +
                                             QStringLiteral(" - Unable to remove User Metadata from file: ") +
                                             error + QLatin1Char('.')));
        }
        ++done;
        ShowProgress(QStringLiteral("Metadata Removed: ") + QString::number(done), done);
    }
}

void EntryIntake::UpdateLastEntry(qint64 memberId) {
    Table& members = ctx_.db.members;
    TableWalk walk(members);
    // The view is cleared so that a member hidden by the user's filter is still found.
    members.SetView(Predicate(), QString());
    if (!members.Locate({{FieldName::MemberID, Value(memberId)}}))
        return;
    // Adding a missed earlier month must not set the member back.
    const QDate last = members.AsDate(FieldName::LastEntry);
    // A member whose last entry is this month or later keeps that date.
    if (last.isValid() && last >= compDate_)
        return;
    members.Edit();
    members.SetValue(FieldName::LastEntry, Value(compDate_));
    members.Post();
}

// The row is built but not posted until its file has moved. A failed move then only cancels the
// row, and the file stays in F for the next run.
void EntryIntake::AddOne(const QString& name, const ParsedEntryFilename& parsed, const MemberRef& member,
                         const CategoryRef& category) {
    const Settings& s = ctx_.settings;
    Table& entries = ctx_.db.entries;
    const QString source = f_ + name;
    const auto appendError = [&](const QString& message) {
        ctx_.LogError(kOp + QStringLiteral("Database Append Error: ") + message);
        result_.copyErrors.append(Bullet(QStringLiteral("Database Append Error: ") + message));
    };

    QString title = parsed.title;
    if (s.ApplyTitleCaseToPhotoTitles)
        title = TitleCase(title);
    // Title case, the " vs " fix and trimming are applied before titles_.Use sees the title.
    title = titles_.Use(category.catName, ReplaceVs(title).trimmed());

    const ImageDimensions dims = ReadEntryDimensions(source);
    // Without the size no row is added, and the file stays in F.
    if (!dims.ok) {
        appendError(name + QStringLiteral(" - unable to read the image size: ") + dims.error);
        return;
    }
    const qint64 bytes = QFileInfo(source).size();
    const CameraName camera = ReadEntryCamera(source);
    // The stored name may differ in case from the file on disk; the source path keeps the disk
    // name, and the moved file takes the stored one.
    const QString fileName = ConvertNameCase(name.trimmed(), s.ConvertEntryNameCase);
    const QString dirLocation = IntakeFolders::Categories(f_) + category.folder + QLatin1Char('/');

    try {
        entries.Append();
        entries.SetValue(FieldName::CompDate, Value(compDate_));
        entries.SetValue(FieldName::FileName, Value(fileName));
        entries.SetValue(FieldName::Category, Value(category.catName));
        entries.SetValue(FieldName::DirLocation, Value(dirLocation));
        entries.SetValue(FieldName::MemberID, Value(member.id));
        entries.SetValue(FieldName::Title, Value(title));
        // An incomplete camera leaves both make and model empty.
        entries.SetValue(FieldName::CamMake, Value(camera.IsComplete() ? camera.make : QString()));
        entries.SetValue(FieldName::CamModel, Value(camera.IsComplete() ? camera.model : QString()));
        entries.SetValue(FieldName::Width, Value(dims.width));
        entries.SetValue(FieldName::Height, Value(dims.height));
        entries.SetValue(FieldName::SizeB, Value(bytes));
        entries.SetValue(FieldName::Size, Value(SizeInKilobytes(bytes)));
    } catch (const TableError& e) {
        // A value the field cannot take throws; Cancel drops the unposted row, and the file has
        // not moved yet.
        entries.Cancel();
        appendError(e.Message());
        return;
    }

    // Judge copy, named by title.
    const QString judgeDir = IntakeFolders::Judge(f_) + category.folder + QLatin1Char('/');
    // The judge copy is made from the file still in F, before the move. A failed copy is only
    // listed; the entry is still added.
    WriteJudgeCopy(source, judgeDir,
                   judgeDir + ConvertNameCase(title + QStringLiteral(".jpg"), s.ConvertEntryNameCase), name);

    // A file that cannot be moved keeps its place and gets no row, so the next run picks it up again. The
    // move is written down first: cut short before its row is saved, it is undone at the next start.
    const QString target = dirLocation + fileName;
    QString error;
    if (!QDir().mkpath(dirLocation))
        error = QStringLiteral("Unable to create the folder");
    // The steps short-circuit: the move is recorded only once the folder exists, and the file
    // moves only once the record is written.
    if (!error.isEmpty() || !journal_.Record(source, target, &error) || !MoveFile(source, target, error)) {
        entries.Cancel();
        result_.copyErrors.append(Bullet(f_ + name.toLower() +
                                         QStringLiteral(" - Move Error to Categories: ") + error +
                                         QLatin1Char('.')));
        return;
    }

    qint64 entryId = 0;
    try {
        entries.Post();
        entryId = entries.AsInt(FieldName::EntryID);
    } catch (const TableError& e) {
        entries.Cancel();
        appendError(e.Message());
        // The row is gone, so the file goes back to wait for the next run.
        if (!MoveFile(target, source, error)) {
            // The file stays in the category folder with no row. The journal keeps its record, so
            // the move can be completed at a later start.
            journalSettled_ = false;
            result_.copyErrors.append(Bullet(target + QStringLiteral(" - Unable to move the file back to: ") +
                                             f_ + QStringLiteral(" - ") + error + QLatin1Char('.')));
        }
        return;
    }
    // On a failed save, SaveRow has already undone the row and set stopAdding_, so nothing more is
    // counted for this file.
    if (!SaveRow(entryId, source, target))
        return;
    // Counts only rows that were saved, so it is also the number shown on the progress bar.
    ++result_.added;

    // Camera and last-entry failures are only reported; the entry and its saved row stay.
    try {
        RecordCamera(ctx_.db.cameras, member.id, camera);
    } catch (const TableError& e) {
        ctx_.LogError(kOp + QStringLiteral("Camera Database Append Error: ") + e.Message());
        result_.copyErrors.append(Bullet(QStringLiteral("Camera Database Append Error: ") + e.Message()));
    }
    try {
        UpdateLastEntry(member.id);
    } catch (const TableError& e) {
        appendError(e.Message());
    }
    ShowProgress(QStringLiteral("Added: ") + QString::number(result_.added), result_.added);
}

// Written whole beside its place and then renamed into it, so a full disk or a kill leaves no cut or empty
// copy.
void EntryIntake::WriteJudgeCopy(const QString& source, const QString& judgeDir, const QString& judgeCopy,
                                 const QString& name) {
    QString error;
    bool copied = false;
    if (!QDir().mkpath(judgeDir)) {
        error = QStringLiteral("Unable to create the folder");
    } else {
        QString cleanError;
        // With RemoveAllJudgeMetaData set, a metadata-free copy is tried first. If it fails, the
        // error is listed and a plain copy follows, so the judge still gets the picture.
        if (ctx_.settings.RemoveAllJudgeMetaData && CopyWithoutMetadata(source, judgeCopy, &cleanError))
            return;
        if (ctx_.settings.RemoveAllJudgeMetaData) {
            ctx_.LogError(kOp + QStringLiteral("RemoveAllMetaData - Error: ") + cleanError);
            result_.copyErrors.append(
                Bullet(judgeCopy +
                       QStringLiteral(" - Unable to remove All Metadata from file copied to Judge Dir: ") +
                       cleanError + QLatin1Char('.')));
        }
        copied = CopyWholeFile(source, judgeCopy, &error);
    }
    if (!copied)
        result_.copyErrors.append(Bullet(
            f_ + name.toLower() + QStringLiteral(" - Copy Error to Judge Dir: ") + error + QLatin1Char('.')));
}

// Each row is saved as its file arrives, so a kill or a full disk later in the run costs no moved file its
// row. A row that cannot be saved is taken out again and its file goes back; the rest of the folder
// waits for the next run, as every further save would fail alike.
bool EntryIntake::SaveRow(qint64 entryId, const QString& source, const QString& target) {
    Table& entries = ctx_.db.entries;
    try {
        // Saves the whole entries table to the path in force for this run.
        entries.Save(TablePath(ctx_, TableId::Entries));
        return true;
    } catch (const TableError& e) {
        result_.saved = false;
        stopAdding_ = true;
        ctx_.LogError(kOp + QStringLiteral("Unable to save the entries - Error: ") + e.Message());
        result_.copyErrors.append(Bullet(QStringLiteral("Database Append Error: ") + e.Message()));
    }
    {
        TableWalk walk(entries);
        // The just-posted row is found by its EntryID and deleted, so the table in memory matches
        // the file, which does not hold the row.
        entries.SetView(Predicate::Eq(FieldName::EntryID, entryId), QString());
        if (!entries.IsEmpty())
            entries.Delete();
    }
    QString error;
    if (!MoveFile(target, source, error)) {
        journalSettled_ = false;
        result_.copyErrors.append(Bullet(target + QStringLiteral(" - Unable to move the file back to: ") +
                                         f_ + QStringLiteral(" - ") + error + QLatin1Char('.')));
    }
    return false;
}

void EntryIntake::WriteCategoryLists() {
    Table& entries = ctx_.db.entries;
    TableWalk walk(entries);
    // The indicators are passed to the parser so each stored file name splits the same way it did
    // on intake.
    const QStringList indicators = IndicatorList(categoryInfo_);
    for (const CategoryRef& category : categories_) {
        // The filter and order are reset for each category inside a single walk, which restores
        // the user's view once after the loop.
        entries.SetFilter(Predicate::Eq(FieldName::CompDate, compDate_) &&
                          Predicate::Eq(FieldName::Category, category.catName));
        // Each list is ordered by file size in bytes, smallest first.
        entries.SetOrder(FieldName::SizeB, SortDirection::Ascending);
        QStringList lines;
        const int fileName = entries.FieldIndex(FieldName::FileName);
        for (int r = 0; r < entries.RecordCount(); ++r) {
            const ParsedEntryFilename p =
                ParseEntryFilename(entries.GetValue(r, fileName).AsString(), format_.formatString,
                                   format_.fieldSep, EntryNameCase::Mixed, true, indicators);
            // Each line holds the indicator joined to the entry number, then the entry name and
            // the title. A category with no entries this month still has its file written, with no
            // lines.
            lines.append(QuotedLine({p.categoryInd + p.entryNumber, p.entryName, p.title}));
        }
        const QString path = IntakeFolders::Xls(f_) + ListFileName(category.catName) + QStringLiteral(".csv");
        QString error;
        if (!WriteTextLines(path, lines, &error)) {
            ctx_.LogError(kOp + QStringLiteral("Unable to write ") + path + QStringLiteral(": ") + error);
            result_.copyErrors.append(Bullet(path + QStringLiteral(" - Unable to write the entry list: ") +
                                             error + QLatin1Char('.')));
        }
    }
}

void EntryIntake::ReportCopyErrors() {
    if (result_.copyErrors.isEmpty())
        return;
    const QString path = IntakeFolders::CopyErrorsFile(f_);
    // The count is shown before the log file is written, so the message names the file even when
    // writing it fails.
    ui_.ShowError(
        QString::number(result_.copyErrors.size()) +
        QStringLiteral(" Copy Errors occured - they are saved in a log file available in the following "
                       "location: ") +
        path);
    QString error;
    if (!WriteUserTextLines(path, result_.copyErrors, &error))
        ctx_.LogError(kOp + QStringLiteral("Unable to write ") + path + QStringLiteral(": ") + error);
}

// Every row that was added is saved, whatever failed on the way: its file has already been moved.
void EntryIntake::SaveTables() {
    // Entries were saved row by row, but the cameras and members tables are saved only here. One
    // failed table does not stop the others.
    for (TableId id : {TableId::Entries, TableId::Cameras, TableId::Members}) {
        try {
            ctx_.db.Get(id).Save(TablePath(ctx_, id));
        } catch (const TableError& e) {
            result_.saved = false;
            ctx_.LogError(kOp + QStringLiteral("Unable to save ") + TableName(id) +
                          QStringLiteral(" - Error: ") + e.Message());
            ui_.ShowError(QStringLiteral("Add Entries - Unable to save the ") + TableName(id) +
                          QStringLiteral(" table: ") + e.Message());
        }
    }
}

void EntryIntake::AddFolder() {
    result_.outcome = AddEntriesOutcome::Added;
    // Taken before the metadata pass, which reports progress against the same total.
    progressTotal_ = static_cast<int>(EntryFilesIn(f_).size());
    if (ctx_.settings.RemoveMetaData)
        RemoveUserMetadata();
    for (const QString& folder : {IntakeFolders::Judge(f_), IntakeFolders::Categories(f_),
                                  IntakeFolders::Winners(f_), IntakeFolders::Xls(f_)})
        if (!QDir().mkpath(folder))
            result_.copyErrors.append(Bullet(folder + QStringLiteral(" - Unable to create the folder.")));

    {
        Table& entries = ctx_.db.entries;
        TableWalk walk(entries);
        entries.SetView(Predicate::Eq(FieldName::CompDate, compDate_), QString());
        // Seeds titles_ with the titles the month already holds, so each new title is checked
        // against earlier runs as well.
        for (int r = 0; r < entries.RecordCount(); ++r)
            titles_.Seed(entries.GetValue(r, FieldName::Category).AsString(),
                         entries.GetValue(r, FieldName::Title).AsString());
    }

    for (const QString& name : EntryFilesIn(f_)) {
        const ParsedEntryFilename parsed = ParseEntryFilename(name, format_, categoryInfo_);
        // Files whose name does not parse, or that match no member or category, get no row and
        // stay in F.
        if (!parsed.ok)
            continue;
        const MemberRef* member = nullptr;
        for (const MemberRef& m : members_)
            if (EntryNamesMatch(m.entryName, parsed.entryName)) {
                member = &m;
                break;
            }
        const CategoryRef* category = nullptr;
        for (const CategoryRef& c : categories_)
            if (c.entryInd.compare(parsed.categoryInd, Qt::CaseInsensitive) == 0) {
                category = &c;
                break;
            }
        if (member && category)
            AddOne(name, parsed, *member, *category);
        // After a failed save, the rest of the folder stays in F for the next run.
        if (stopAdding_)
            break;
    }
    // The journal is cleared only when each recorded move either has its saved row or was moved
    // back.
    if (journalSettled_)
        journal_.Clear();

    // Status, lists and PDF are produced after every add, then the copy errors, and the tables are
    // saved last.
    ui_.SetStatus(QStringLiteral("Count: ") + QString::number(MonthEntryCount()));
    WriteCategoryLists();
    result_.entryListPdf = CreateEntryListPdf(ctx_, compDate_, subject_, IntakeFolders::EntryListPdf(f_));
    ReportCopyErrors();
    SaveTables();
}

void EntryIntake::Run() {
    if (!Prepare())
        return;
    // Called once Prepare has passed and before this run moves any file.
    CompleteInterruptedIntake(ctx_);
    ApplyEntryDateFilter(ctx_);
    BusyState busy(ui_);
    {
        // This walk spans the whole intake, so the member grid does not follow the lookups and
        // gets its view back afterwards.
        TableWalk memberView(ctx_.db.members);
        if (ChooseFolder()) {
            format_ = FormatFromSettings(ctx_);
            categoryInfo_ = CategoriesFromDb(ctx_);
            categories_ = CategoriesInOrder(ctx_.db.categories);
            members_ = AllMembers(ctx_.db.members);
            if (CategoryFoldersSafe()) {
                ReturnOldProblemEntries();
                SetAsideUndecodableNames();
                NormaliseNames();
                ValidateNames();
                // A single problem entry refuses the whole folder, and no file is added.
                if (!result_.errorList.isEmpty())
                    RefuseFolder();
                else
                    AddFolder();
            }
        }
    }
    // The entry and member filters are applied again after the walks have restored the views.
    ApplyEntryDateFilter(ctx_);
    ApplyMemberFilter(ctx_);
}

} // namespace

// The result is filled in by the intake's steps and returned whatever outcome they reach.
AddEntriesResult AddEntries(AppContext& ctx, const AddMissingSubject& addSubject) {
    AddEntriesResult result;
    EntryIntake(ctx, result, addSubject).Run();
    return result;
}

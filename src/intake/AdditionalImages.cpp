/*
 * Swaps the entries table in memory for a folder of JPEG images and back again.
 * chkAdditionalImagesClick blocks a nested run and disables the controls, then calls Show or Hide.
 * Show backs up the databases, redefines the entries table and makes it read-only, then calls
 * AddFolder, which renames the files first and appends a row per readable image. Hide reloads the
 * entries file. Both end in Finish, and entryFilter.additionalImagesShown records which set is
 * held.
 */
#include "intake/AdditionalImages.h"

#include "core/AppContext.h"
#include "core/DatabaseBackup.h"
#include "core/ListFilters.h"
#include "core/SettingsFile.h"
#include "core/SortDS.h"
#include "core/TablePaths.h"
#include "db/TableDefs.h"
#include "intake/AdditionalImageNames.h"
#include "intake/EntryImageInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <optional>

#include <stdexcept>

namespace {
const QString kOperation = QStringLiteral("chkAdditionalImagesClick");

// Only what starts as a JPEG does is taken: a renamed PNG or a ".jpe" text file stays out of the set.
bool IsJpegFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Tests the JPEG start-of-image marker and the first byte of the next marker; a file shorter
    // than three bytes is rejected.
    const QByteArray start = f.read(3);
    return start.size() == 3 && quint8(start[0]) == 0xFF && quint8(start[1]) == 0xD8 &&
           quint8(start[2]) == 0xFF;
}

// The folder's JPEG files, by name; hidden files and folders are never part of the set.
QFileInfoList JpegFiles(const QString& folder) {
    const QDir dir(folder);
    // A missing folder raises, and AddFolder passes that on to Show; an existing empty folder just
    // yields no files.
    if (!dir.exists())
        throw std::runtime_error(QStringLiteral("The folder %1 does not exist").arg(folder).toStdString());
    QFileInfoList files;
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        // Both a JPEG extension and JPEG content are needed, so a renamed PNG or a ".jp2" file
        // stays out.
        if (!info.fileName().startsWith(QLatin1Char('.')) && HasJpegExtension(info.fileName()) &&
            IsJpegFile(info.filePath()))
            files.append(info);
    }
    return files;
}
} // namespace

std::optional<QSet<QString>> AdditionalImages::EntryFilesIn(const QString& folder) const {
    const QString path = TablePath(ctx_, TableId::Entries);
    QSet<QString> files;
    // With no entries file, no entry can name a file here, so the empty set lets every rename go
    // ahead.
    if (!QFileInfo::exists(path))
        return files;
    // Both sides are made absolute, cleaned and compared ignoring case, so a row's "C:/Pics/"
    // matches a chosen "c:/pics".
    const QString here = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    try {
        // A separate table is loaded because in Show the entries in memory already hold the new
        // image set.
        Table saved(TableName(TableId::Entries));
        saved.Load(path);
        for (saved.First(); !saved.Eof(); saved.Next()) {
            const QString dir = QDir::cleanPath(
                QFileInfo(QDir::fromNativeSeparators(saved.AsString(QStringLiteral("DirLocation"))))
                    .absoluteFilePath());
            if (dir.compare(here, Qt::CaseInsensitive) == 0)
                files << QDir::cleanPath(here + QLatin1Char('/') +
                                         saved.AsString(QStringLiteral("FileName")));
        }
    } catch (const std::exception& e) {
        // Unknown which files the entries name: none is renamed.
        ctx_.LogError(kOperation + QStringLiteral(" - names left as they are: ") +
                      QString::fromLocal8Bit(e.what()));
        // nullopt makes AddFolder skip every rename, since any file might belong to an entry.
        return std::nullopt;
    }
    return files;
}

QString AdditionalImagesCount(const AppContext& ctx) {
    return QStringLiteral("Count: ") +
           QString::number(ctx.db.entries.IsDefined() ? ctx.db.entries.RecordCount() : 0);
}

int AdditionalImages::AddFolder(const QString& chosen) {
    const QString folder = QDir::fromNativeSeparators(chosen).endsWith(QLatin1Char('/'))
                               ? QDir::fromNativeSeparators(chosen)
                               : QDir::fromNativeSeparators(chosen) + QLatin1Char('/');
    // Name pass: "Sunset.JPEG" and "Beach.jpg.jpg" become "Sunset.jpg" and "Beach.jpg". A name already in
    // use is never taken, a file an entry row names keeps its name (the entry would lose its picture), and
    // a rename that fails leaves the file as it was.
    std::optional<QSet<QString>> entryFiles = EntryFilesIn(folder);
    for (const QFileInfo& info : JpegFiles(folder)) {
        const QString name = info.fileName();
        const QString normalised = NormalisedImageName(name);
        // Unchanged names, symlinks and targets that already exist are skipped, so no file is ever
        // overwritten.
        if (normalised == name || info.isSymLink() || QFileInfo::exists(folder + normalised))
            continue;
        if (!entryFiles || entryFiles->contains(QDir::cleanPath(info.absoluteFilePath())))
            continue;
        // The result is ignored: a failed rename leaves the old name, which the load pass then
        // reads as it stands.
        QFile::rename(info.filePath(), folder + normalised);
    }

    // Load pass.
    Table& entries = ctx_.db.entries;
    const QDate month = ctx_.state.entryFilter.month;
    const int titleSize = entries.FieldByName(QStringLiteral("Title")).size;
    int added = 0;
    // The folder is listed again so the load pass sees the names the renames produced.
    for (const QFileInfo& info : JpegFiles(folder)) {
        const QString name = info.fileName();
        try {
            const ImageDimensions size = ReadEntryDimensions(info.filePath());
            // An unreadable image goes to the catch below, which logs it and moves on, so one bad
            // file never stops the rest.
            if (!size.ok)
                throw std::runtime_error(size.error.toStdString());
            entries.Append();
            entries.SetValue(QStringLiteral("CompDate"), month);
            // The name as it stands: folders here tell letter cases apart.
            entries.SetValue(QStringLiteral("FileName"), name);
            entries.SetValue(QStringLiteral("Category"), QStringLiteral("Additional"));
            entries.SetValue(QStringLiteral("DirLocation"), folder);
            entries.SetValue(QStringLiteral("MemberID"), -1);
            // Titles are only shown, never saved: a long one is cut rather than the image left out.
            entries.SetValue(QStringLiteral("Title"), AdditionalImageTitle(name).left(titleSize));
            entries.SetValue(QStringLiteral("Width"), size.width);
            entries.SetValue(QStringLiteral("Height"), size.height);
            entries.SetValue(QStringLiteral("Size"), SizeInKilobytes(info.size()));
            entries.SetValue(QStringLiteral("SizeB"), info.size());
            entries.Post();
            ++added;
            const QString progress = QStringLiteral("Added: ") + QString::number(added);
            page_.SetCountLabel(progress);
            ctx_.ui.SetProgress(progress);
            ctx_.ui.ProcessEvents();
        } catch (const std::exception& e) {
            // Drops a half-filled appended row so the table is not left inserting.
            entries.Cancel();
            // A TableError gives its own message; any other exception gives its what() text.
            const QString message = dynamic_cast<const TableError*>(&e)
                                        ? static_cast<const TableError&>(e).Message()
                                        : QString::fromLocal8Bit(e.what());
            ctx_.LogError(kOperation + QStringLiteral(" - Error: ") + info.filePath() +
                          QStringLiteral(" - ") + message);
        }
    }
    return added;
}

void AdditionalImages::chkAdditionalImagesClick(bool checked) {
    // Blocks a nested run while the first one is still processing events.
    if (running_)
        return;
    running_ = true;
    page_.SetControlsEnabled(false);
    ctx_.db.entries.DisableControls();
    if (checked)
        Show();
    else
        Hide();
    ctx_.db.entries.EnableControls();
    page_.SetControlsEnabled(true);
    running_ = false;
}

void AdditionalImages::Show() {
    EntryFilterState& f = ctx_.state.entryFilter;
    if (f.additionalImagesShown)
        return;
    // Everything that can refuse is asked before the real entries leave memory: a refusal changes nothing.
    if (!f.month.isValid()) {
        ctx_.ui.ShowMessage(
            QStringLiteral("Unable to encode date using the selected values - please verify and try again."));
        page_.SetChecked(false);
        return;
    }
    const QString last = ctx_.settings.LastAddImagesDir;
    // A remembered folder that no longer exists falls back to the work folder.
    const QString start = !last.isEmpty() && QDir(last).exists() ? last : ctx_.workFolder;
    const QString folder =
        ctx_.ui.ChooseFolder(QStringLiteral("Select the folder of Additional Images"), start);
    if (folder.isEmpty()) {
        page_.SetChecked(false);
        return;
    }

    // The backup and every later step happen only once a folder was chosen, so a cancel leaves the
    // databases untouched.
    BackupDatabases(ctx_, false);
    Table& entries = ctx_.db.entries;
    entries.Define(TableFields(TableId::Entries));
    // From here on the table refuses saves, so image rows cannot be written over the entries file.
    entries.SetReadOnly(true, QStringLiteral("Additional Images are shown"));
    f.additionalImagesShown = true;
    f.monthJudge.clear();
    // Remembered before loading, so the folder is kept even when AddFolder raises.
    RememberSetting(ctx_, &Settings::LastAddImagesDir, folder);
    try {
        // A folder that vanished raises before any row is appended; the error is shown and logged,
        // and the set stays shown empty.
        AddFolder(folder);
    } catch (const std::exception& e) {
        const QString message = QString::fromLocal8Bit(e.what());
        ctx_.ui.ShowError(QStringLiteral("Error while adding images - ") + message);
        ctx_.LogError(kOperation + QStringLiteral(" - Error while adding images - ") + message);
    }
    page_.ViewerSelectorFirst();
    entries.ClearFilter();
    Finish();
}

void AdditionalImages::Hide() {
    EntryFilterState& f = ctx_.state.entryFilter;
    if (!f.additionalImagesShown)
        return;
    Table& entries = ctx_.db.entries;
    const QString path = TablePath(ctx_, TableId::Entries);
    try {
        // Loading replaces the image set; the read-only flag is lifted only after this succeeds.
        entries.Load(path);
    } catch (const TableError& e) {
        // The set stays, and so does the refusal to save it over the entries.
        ctx_.ui.ShowError(QStringLiteral("The entries could not be loaded again from ") + path +
                          QStringLiteral(" - the Additional Images stay shown. Message: ") + e.Message());
        ctx_.LogError(kOperation + QStringLiteral(" - Error: ") + e.Message());
        page_.SetChecked(true);
        return;
    }
    // The entries become writable again exactly when the members table is.
    entries.SetReadOnly(ctx_.db.members.ReadOnly());
    f.additionalImagesShown = false;
    // Puts back the date filter that Show cleared.
    ApplyEntryDateFilter(ctx_);
    Finish();
}

void AdditionalImages::Finish() {
    EntryFilterState& f = ctx_.state.entryFilter;
    Table& entries = ctx_.db.entries;
    f.sort = ListSortState{QStringLiteral("FileName"), QString(), 0};
    SortDS(ctx_, entries, QStringLiteral("FileName"), SortDirection::Ascending);
    entries.First();
    f.count = entries.RecordCount();
    page_.SetCountLabel(AdditionalImagesCount(ctx_));
    Settings& s = ctx_.settings;
    // While the set is shown, the four title settings take their additional-images values; Hide
    // restores the normal ones by loading the settings again.
    if (f.additionalImagesShown) {
        s.TitlesWhenViewing = s.AdditionalImagesTitlesWhenViewing;
        s.TitleWhenDoubleClickView = s.AdditionalImagesTitleWhenDoubleClickView;
        s.TitleOnBlankScreenToggle = s.AdditionalImagesTitleOnBlankScreenToggle;
        s.TitleWhenFlagChanged = s.AdditionalImagesTitleWhenFlagChanged;
    } else {
        LoadSettings(ctx_);
    }
    page_.ShowTitleSettings(f.additionalImagesShown);
    page_.Refresh();
}

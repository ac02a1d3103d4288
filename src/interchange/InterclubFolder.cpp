/*
 * Cleans up, renames and exports a folder of delivered inter-club picture files, keeping one grid
 * row per file in rows_ and the browsed folder in folder_. Browse picks and remembers a folder,
 * then Load lists it and renames each file whose cleaned name differs. Reformat works out each
 * row's target name from its original name, and Rename then moves every file to that name, so
 * Rename needs a successful Reformat first. Export splits the original names again and writes one
 * CSV line per name that splits. Every rename goes through RenameFile.
 */
#include "interchange/InterclubFolder.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/OneFileName.h"
#include "core/SettingsFile.h"
#include "interchange/CsvTextFile.h"
#include "interchange/InterchangeFileChoice.h"
#include "interchange/InterclubNames.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {
// A negative club count means no list was saved, so the built-in clubs stand in; splitting,
// building and export lookups all take their list from here.
QStringList ClubsOf(const AppContext& ctx) {
    return ctx.settings.ClubCount < 0 ? DefaultClubs() : ctx.settings.Clubs;
}
} // namespace

bool InterclubFolder::Browse() {
    // When the remembered directory no longer exists, InitialFolder falls back to the work folder.
    const QString start = InitialFolder(ctx_.settings.LastICBrowseEntryDir, ctx_.workFolder);
    const QString chosen = ctx_.ui.ChooseFolder(QStringLiteral("Browse for Inter-club Entries"), start);
    // A cancelled or blank choice changes neither the remembered folder nor the rows.
    if (chosen.trimmed().isEmpty())
        return false;
    // The path is normalised, then given a trailing "/" so that folder_ and the setting always end
    // in one, e.g. "D:/Entries/../In" becomes "D:/In/".
    QString folder = QDir::cleanPath(chosen.trimmed());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // The folder is remembered before loading, so it is kept even when Load then reports it
    // missing.
    RememberSetting(ctx_, &Settings::LastICBrowseEntryDir, folder);
    Load(folder);
    return true;
}

bool InterclubFolder::RenameFile(const QString& from, const QString& to) {
    const QDir dir(folder_);
    // Every built name is one file name inside the browsed folder: a club or title holding a folder
    // ("/some/where", "../") never moves a picture out of it.
    if (!IsOneFileName(to)) {
        ctx_.LogError(QStringLiteral("Inter-club - not renamed, \"") + to +
                      QStringLiteral("\" is not a file name: ") + from);
        return false;
    }
    // A different file already holding the new name keeps it; a name differing only in case is the same
    // file on a case-blind file system and may be renamed.
    if (QFileInfo::exists(dir.filePath(to)) && from.compare(to, Qt::CaseInsensitive) != 0) {
        ctx_.LogError(QStringLiteral("Inter-club - not renamed, \"") + to + QStringLiteral("\" exists: ") +
                      from);
        return false;
    }
    // A failure is only logged here; the callers record it in the row's status.
    if (!QFile::rename(dir.filePath(from), dir.filePath(to))) {
        ctx_.LogError(QStringLiteral("Inter-club - rename failed: ") + from + QStringLiteral(" -> ") + to);
        return false;
    }
    return true;
}

void InterclubFolder::Load(const QString& folder) {
    // The folder and rows are reset first, so a missing folder leaves an empty grid.
    folder_ = folder;
    rows_.clear();
    if (!QFileInfo(folder).isDir()) {
        ctx_.ui.ShowError(QStringLiteral("Error while adding entries: the folder \"") + folder +
                          QStringLiteral("\" does not exist."));
        return;
    }
    BusyState busy(ctx_.ui);
    // Only files are listed, sorted by name regardless of case; "*.jp*" covers .jpg, .jpeg and
    // .jpe.
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.jp*")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : files) {
        const QString name = f.fileName();
        // Hidden names beginning with "." are left out of the grid.
        if (name.startsWith(QLatin1Char('.')))
            continue;
        QString cleaned = CleanInterclubName(name);
        // A name already in cleaned form with a lowercase ".jpg" is listed unchanged without a
        // status, e.g. "ACC12-Jane-Tree.jpg"; "Tree -.JPG" cleans to "Tree" and is renamed to
        // "Tree.jpg".
        if (cleaned + QStringLiteral(".jpg") == name) {
            rows_ << InterclubRow{name, QString(), QString()};
            continue;
        }
        // Lower-casing is applied only to files that get renamed; an already clean name keeps its
        // capitals, because the check above comes first.
        if (ctx_.settings.ConvertLowerCaseBrowse)
            cleaned = cleaned.toLower();
        const QString target = cleaned + QStringLiteral(".jpg");
        // A name that cleans to nothing, such as "-.jpg", is never renamed and is listed as
        // failed.
        if (!cleaned.isEmpty() && RenameFile(name, target))
            rows_ << InterclubRow{target, QString(), QStringLiteral("Renamed")};
        else
            rows_ << InterclubRow{name, QString(), QStringLiteral("Rename failed")};
    }
}

int InterclubFolder::Reformat() {
    if (rows_.isEmpty()) {
        ctx_.ui.ShowMessage(QStringLiteral("No Entries to Re-format"));
        return 0;
    }
    const Settings& s = ctx_.settings;
    if (s.CategoryIndicator.trimmed().isEmpty()) {
        ctx_.ui.ShowMessage(QStringLiteral("Please select a Category Indicator"));
        return 0;
    }
    const QStringList clubs = ClubsOf(ctx_);
    int failed = 0;
    // Each row is split again from its original name, so running Reformat a second time recomputes
    // every row.
    for (InterclubRow& row : rows_) {
        const InterclubSplit split = SplitInterclubName(row.original, s.InterclubEntryFormatString, clubs);
        if (!split.ok) {
            row.status = QStringLiteral("Split failed - check Inter-club format");
            ++failed;
            continue;
        }
        const QString target =
            BuildInterclubTarget(s.ArvelleEntryFormatString, s.CategoryIndicator, split, clubs);
        if (target.isEmpty()) {
            row.status = QStringLiteral("Re-format error");
            ++failed;
            continue;
        }
        // The target gets ".jpg" and, when the setting asks for it, is lowercased whole.
        row.reformatted = target + QStringLiteral(".jpg");
        if (s.ConvertLowerCaseReFormat)
            row.reformatted = row.reformatted.toLower();
        // A club name or title holding a folder would move the picture out of the browsed folder.
        if (!IsOneFileName(row.reformatted)) {
            row.status = QStringLiteral("Re-format error - the name holds a folder");
            ++failed;
            continue;
        }
        row.status = QStringLiteral("Re-formatted successfully");
    }
    // The return value equals the count shown in the message.
    if (failed > 0)
        ctx_.ui.ShowMessage(QString::number(failed) +
                            QStringLiteral(" Error(s) occured while re-formatting Entry filenames."));
    return failed;
}

int InterclubFolder::Rename() {
    if (rows_.isEmpty()) {
        ctx_.ui.ShowMessage(QStringLiteral("No Entries to Rename"));
        return 0;
    }
    // Any row without both names stops the whole rename before a single file is moved.
    for (const InterclubRow& row : rows_)
        if (row.original.isEmpty() || row.reformatted.isEmpty()) {
            ctx_.ui.ShowMessage(QStringLiteral("Original- and/or Re-formatted Filename(s) missing."));
            return 0;
        }
    int failed = 0;
    BusyState busy(ctx_.ui);
    for (InterclubRow& row : rows_) {
        // Identical names count as renamed without touching the file; a name differing only in
        // case still goes through RenameFile.
        if (row.original == row.reformatted || RenameFile(row.original, row.reformatted)) {
            row.status = QStringLiteral("Renamed");
        } else {
            row.status = QStringLiteral("Rename failed");
            ++failed;
        }
    }
    // The busy state ends before the message box appears.
    busy.End();
    if (failed > 0)
        ctx_.ui.ShowMessage(QString::number(failed) +
                            QStringLiteral(" Error(s) occured while renaming Entries."));
    return failed;
}

// Rows whose name does not split with the inter-club format are left out of the file silently; the
// header is always written.
bool InterclubFolder::Export() {
    if (rows_.isEmpty()) {
        ctx_.ui.ShowMessage(QStringLiteral("No Entries to Export"));
        return false;
    }
    const Settings& s = ctx_.settings;
    if (s.CategoryIndicator.trimmed().isEmpty()) {
        ctx_.ui.ShowMessage(QStringLiteral("Please select a Category Indicator"));
        return false;
    }
    InterchangeDialog dialog;
    dialog.kind = FileDialogKind::Save;
    dialog.title = QStringLiteral("Export Inter-club Entries");
    dialog.filter = QStringLiteral("Comma separated files (*.csv)|*.csv|All files|*.*");
    dialog.defaultExt = QStringLiteral("csv");
    // The default name carries the current year and month as six digits.
    dialog.defaultName = QStringLiteral("Interclub Entries - ") +
                         QDate::currentDate().toString(QStringLiteral("yyyyMM")) + QStringLiteral(".csv");
    // Replacing an existing export needs an explicit Yes.
    dialog.replaceDefault = MsgButton::No;
    // The export folder is kept in its own setting, written as soon as a file is chosen, even if
    // the write then fails.
    const RememberedFolder remembered{
        [this] { return ctx_.settings.LastICExportDir; },
        [this](const QString& f) { RememberSetting(ctx_, &Settings::LastICExportDir, f); }};
    const QString file = ChooseInterchangeFile(ctx_.ui, ctx_.workFolder, dialog, remembered);
    if (file.isEmpty())
        return false;
    const QStringList clubs = ClubsOf(ctx_);
    QStringList lines{InterclubCsvHeader()};
    for (const InterclubRow& row : rows_) {
        const InterclubSplit split = SplitInterclubName(row.original, s.InterclubEntryFormatString, clubs);
        if (!split.ok)
            continue;
        const QString target =
            BuildInterclubTarget(s.ArvelleEntryFormatString, s.CategoryIndicator, split, clubs);
        // The club name comes from the split's identifier and is empty when the list has no such
        // club.
        lines << InterclubCsvLine(split, s.CategoryIndicator, ClubNameForId(clubs, split.clubId),
                                  row.original, target);
    }
    QString error;
    if (!WriteTextLines(file, lines, &error)) {
        ctx_.ui.ShowError(QStringLiteral("Error while exporting the Inter-club entries: ") + error);
        ctx_.LogError(QStringLiteral("Inter-club export - ") + error);
        return false;
    }
    ctx_.ui.ShowMessage(QStringLiteral("Score Export complete."));
    return true;
}

/*
 * Rewrites every entry's recorded folder after the entry files were moved to a new base folder.
 * The user picks one moved file, whose row is located by file name. DeriveBaseFolders strips the
 * trailing folder names that the recorded and found folders share, which leaves the old and new
 * bases. Each entry's folder is then rebased. All new folders are computed and checked on disk
 * first, and the table is changed only when every file exists there; a failed write reloads the
 * table from its file.
 */
#include "core/EntryRelocation.h"

#include "core/AppContext.h"
#include "core/EntryFileCheck.h"
#include "db/FieldNames.h"
#include "db/TableError.h"
#include "db/TableWalk.h"

#include <QFileInfo>

namespace {
// One folder name of a path and the index where it begins, used to cut the path back to its base.
struct Component {
    qsizetype start;
    QString text;
};

// The folder's names with where each starts; a folder recorded on Windows uses "\".
QList<Component> Components(const QString& folder) {
    QList<Component> parts;
    qsizetype start = 0;
    // The loop runs to i == size so the last name is closed even without a trailing delimiter;
    // empty names between doubled delimiters are skipped. Example: "C:\Pics\2020\" gives "C:" at
    // 0, "Pics" at 3 and "2020" at 8.
    for (qsizetype i = 0; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == QLatin1Char('/') || folder[i] == QLatin1Char('\\')) {
            if (i > start)
                parts.append({start, folder.mid(start, i - start)});
            start = i + 1;
        }
    }
    return parts;
}

const QString kOp = QStringLiteral("RelocateEntries - ");
} // namespace

BaseFolders DeriveBaseFolders(const QString& recordedFolder, const QString& foundFolder) {
    const QString oldFolder = EntryFolder(recordedFolder);
    const QString newFolder = EntryFolder(foundFolder);
    const QList<Component> olds = Components(oldFolder);
    const QList<Component> news = Components(newFolder);
    qsizetype common = 0;
    // Counts equal names from the end, without regard to case. Example: recorded "C:\Pics\2020\"
    // and found "/mnt/new/Pics/2020/" share "2020" and "Pics", so common is 2.
    while (common < olds.size() && common < news.size() &&
           olds[olds.size() - 1 - common].text.compare(news[news.size() - 1 - common].text,
                                                       Qt::CaseInsensitive) == 0)
        ++common;
    const auto base = [common](const QString& folder, const QList<Component>& parts) {
        // Cuts each folder just before its first shared name, keeping the delimiter: in the
        // example "C:\" and "/mnt/new/". With no shared name, the whole folder is the base.
        return common == 0 ? folder : folder.left(parts[parts.size() - common].start);
    };
    BaseFolders bases{base(oldFolder, olds), base(newFolder, news)};
    // A relative new base is cleared, which the caller reports as NoNewBase.
    if (!QFileInfo(bases.newBase).isAbsolute())
        bases.newBase.clear();
    return bases;
}

RelocationResult RelocateEntries(AppContext& ctx) {
    RelocationResult result;
    Table& entries = ctx.db.entries;
    if (ctx.state.entryFilter.additionalImagesShown) {
        result.outcome = RelocationOutcome::Refused;
        ctx.ui.ShowMessage(QStringLiteral("Additional Images are shown - untick \"Additional Images\" first, "
                                          "then update the location of the entries."));
        ctx.LogError(kOp + QStringLiteral("refused while Additional Images are shown"));
        return result;
    }
    FileChoice choice;
    choice.title = QStringLiteral(
        "Browse to the new location and Open one of the moved Entries which is currently in the DB");
    choice.initialFolder = ctx.workFolder;
    choice.filter = QStringLiteral("JPEG Files|*.jpg|All files|*.*");
    const QString picked = ctx.ui.ChooseOpenFile(choice);
    // An empty choice leaves the outcome Cancelled and shows no message.
    if (picked.isEmpty())
        return result;

    TableWalk walk(entries);
    // With the filter cleared, the picked file is looked for among all entries, not only those
    // shown.
    entries.ClearFilter();
    const QFileInfo pickedInfo(picked);
    // The row is found by file name alone, so the first entry with that name supplies the recorded
    // folder.
    if (!entries.Locate({{FieldName::FileName, pickedInfo.fileName()}})) {
        result.outcome = RelocationOutcome::NotFound;
        ctx.ui.ShowMessage(QStringLiteral(
            "The selected Entry could not be found amongst the entries currently in the database."));
        return result;
    }
    const BaseFolders bases =
        DeriveBaseFolders(entries.AsString(FieldName::DirLocation), pickedInfo.absolutePath());
    result.oldBase = bases.oldBase;
    result.newBase = bases.newBase;
    if (bases.newBase.isEmpty()) {
        result.outcome = RelocationOutcome::NoNewBase;
        ctx.ui.ShowMessage(QStringLiteral("Unable to determine New Base Directory."));
        return result;
    }
    if (bases.newBase == bases.oldBase) {
        result.outcome = RelocationOutcome::SameBase;
        ctx.ui.ShowMessage(QStringLiteral(
            "The new Base Directory is equal to the current Base Directory - the action will be cancelled."));
        return result;
    }

    // Every entry's new folder first; nothing is written unless all of them hold their file. In the order
    // rows were added, so that no rewritten row moves while the walk goes on.
    entries.SetView(Predicate(), QString());
    const int dirSize = entries.FieldByName(FieldName::DirLocation).size;
    // A backslash in the old base marks a folder recorded on Windows: the prefix then matches
    // without regard to case, and the rest of the folder has its backslashes turned into "/".
    const bool recordedOnWindows = bases.oldBase.contains(QLatin1Char('\\'));
    std::vector<QString> newFolders;
    newFolders.reserve(entries.RecordCount());
    for (entries.First(); !entries.Eof(); entries.Next()) {
        const QString folder = EntryFolder(entries.AsString(FieldName::DirLocation));
        QString moved;
        if (folder.startsWith(bases.oldBase, recordedOnWindows ? Qt::CaseInsensitive : Qt::CaseSensitive)) {
            QString rest = folder.mid(bases.oldBase.size());
            if (recordedOnWindows)
                rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
            moved = bases.newBase + rest;
        }
        // An entry is missing when its folder does not lie under the old base, when the new folder
        // is longer than the DirLocation field holds, or when no file is at the new place.
        if (moved.isEmpty() || moved.size() > dirSize ||
            !QFileInfo(moved + entries.AsString(FieldName::FileName)).isFile())
            ++result.missing;
        // An empty folder is pushed too, so newFolders[i] stays lined up with the i-th row of the
        // second pass.
        newFolders.push_back(moved);
    }
    if (result.missing > 0) {
        result.outcome = RelocationOutcome::FilesMissing;
        ctx.ui.ShowMessage(QString::number(result.missing) +
                           QStringLiteral(" Files could not be found in the new location."));
        return result;
    }

    const QString path = TablePath(ctx, TableId::Entries);
    try {
        size_t i = 0;
        // Walks the same view in the same order as the first pass, so index i names the same row.
        for (entries.First(); !entries.Eof(); entries.Next(), ++i) {
            entries.Edit();
            entries.SetValue(FieldName::DirLocation, newFolders[i]);
            entries.Post();
        }
        entries.Save(path);
    } catch (const TableError& e) {
        result.outcome = RelocationOutcome::Failed;
        ctx.LogError(kOp + e.Message());
        // The rows in memory go back to what the file holds.
        try {
            // Reloading discards the rows already edited in memory, so the table matches its file
            // again.
            entries.Load(path);
        } catch (const TableError& again) {
            ctx.LogError(kOp + again.Message());
        }
        ctx.ui.ShowError(QStringLiteral("Unable to update the location of the entries - ") + e.Message());
        return result;
    }
    result.outcome = RelocationOutcome::Done;
    ctx.ui.ShowMessage(QStringLiteral("Location update performed on all entries."));
    return result;
}

RelocationResult btnUpdateBaseDirClick(AppContext& ctx) {
    EntryFilterState& f = ctx.state.entryFilter;
    f.member = kPickAll;
    f.judge = kPickAll;
    f.ratings = kAllRatings;
    f.applyFilter = false;
    f.dateRange = false;
    return RelocateEntries(ctx);
}

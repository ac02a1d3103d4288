/*
 * Runs the month's web export, from the user's confirmations to the finished ZIP. WebExport
 * filters the entries to the month, confirms the date and the winners, and then picks and checks
 * the package path. CollectItems turns the entry list into WebItems, each with a numbered
 * temporary copy in a WebExportFolder. Each pass hands RunInOrder two callbacks: one fills a
 * result slot for an index, the other reads that slot to report errors and progress. Failed
 * pictures add report lines but do not stop the run; only a Failure or TableError aborts it.
 */
#include "webexport/WebExport.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "core/CompetitionMonth.h"
#include "core/InOrderWork.h"
#include "core/ListFilters.h"
#include "core/SettingsFile.h"
#include "core/StripUnderScoreCnt.h"
#include "db/TableError.h"
#include "db/TableWalk.h"
#include "interchange/InterchangeDialogs.h"
#include "webexport/WebExportFolder.h"
#include "webexport/WebExportNames.h"
#include "webexport/WebPackage.h"
#include "webexport/WebPicture.h"

#include <QFileInfo>
#include <QSet>

#include <exception>
#include <vector>

namespace {

// Prefix of every log line written by this export.
const QString kOperation = QStringLiteral("btnWebExportClick");

// One entry of the month on its way into the package.
struct WebItem {
    QString source;       // DirLocation + FileName
    QString title;        // shown in the caption
    QString photographer; // FirstName + " " + LastName
    QString name;         // its name in the package
    QString temp;         // its copy in the run's folder
    bool present = true;  // false: counted in the progress but left out (no file, unknown category)
};

// What a worker leaves for the user-interface thread.
struct StepResult {
    // Pass steps start as ok, and only the step's return value clears it. The step fills error
    // itself.
    bool ok = true;
    QString error;
    CollectResult collect;
};

// A month outside 1..12 leaves only a space and the year.
QString MonthYearText(int year, int month) {
    const QString name = month >= 1 && month <= 12 ? LongMonthNames().value(month - 1) : QString();
    return name + QLatin1Char(' ') + QString::number(year);
}

// Returns null when there is no current record, so restore skips relocating it.
Value CurrentKey(Table& table, const QString& key) {
    if (!table.IsDefined() || table.IsEmpty() || table.RecNo() < 0)
        return {};
    return table.GetValue(key);
}

// The package file can be replaced: it is a file (not a folder) we may write, in a folder we may write.
bool Replaceable(const QString& path) {
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        return false;
    // A missing package file is accepted as long as its folder is writable.
    return !info.exists() || (info.isFile() && info.isWritable());
}

// Reads the entry list (in its order) into the work items of the categories marked for the web. `total`
// counts the entries less those of excluded categories.
QList<WebItem> CollectItems(AppContext& ctx, const WebExportOptions& options, int& total) {
    Table& entries = ctx.db.entries;
    Table& categories = ctx.db.categories;
    Table& members = ctx.db.members;
    QList<WebItem> items;
    TableWalk entryWalk(entries);
    TableWalk categoryWalk(categories);
    // The category filter is cleared so Locate can search all categories.
    categories.ClearFilter();
    // The member list's own filter is off while photographers are looked up.
    TableWalk memberWalk(members);
    members.ClearFilter();
    // Total starts at every row and drops by one for each excluded category. Missing files and
    // unknown categories still count, so 10 entries with 2 in a non-web category give total 8,
    // which equals the number of items.
    total = entries.RecordCount();
    for (entries.First(); !entries.Eof(); entries.Next()) {
        WebItem item;
        item.source =
            entries.AsString(QStringLiteral("DirLocation")) + entries.AsString(QStringLiteral("FileName"));
        const bool known =
            categories.Locate({{QStringLiteral("CatName"), entries.GetValue(QStringLiteral("Category"))}});
        // An unknown category is not excluded. Only a known category whose IncWebExp is not YES,
        // in any letter case, is dropped.
        if (known && categories.AsString(QStringLiteral("IncWebExp")).toUpper() != QLatin1String("YES")) {
            --total;
            continue;
        }
        // Left out without a word, but counted.
        item.present = known && QFileInfo(item.source).isFile();
        // Absent items keep only their source. Pass 1 counts them in the progress but never queues
        // them.
        if (!item.present) {
            items << item;
            continue;
        }
        const QString title = entries.AsString(QStringLiteral("Title"));
        // The caption uses the stripped title, while WebPackageName below receives the raw title.
        item.title = StripUnderScoreCnt(title);
        // Without a matching member, the photographer stays empty.
        if (members.Locate({{QStringLiteral("MemberID"), entries.GetValue(QStringLiteral("MemberID"))}}))
            item.photographer = members.AsString(QStringLiteral("FirstName")) + QLatin1Char(' ') +
                                members.AsString(QStringLiteral("LastName"));
        item.name = WebPackageName(entries.AsString(QStringLiteral("FileName")), title,
                                   entries.AsString(QStringLiteral("MonthPos")), options.useOrigFilename);
        items << item;
    }
    return items;
}

// The month's positions 1, 2 and 3 must all be there; more than three winners are confirmed.
bool WinnersConfirmed(AppContext& ctx, const QString& monthYear) {
    Table& entries = ctx.db.entries;
    TableWalk walk(entries);
    // Only the exact trimmed texts 1, 2 and 3 count. For example, positions 1, 2, 2, 3 pass the
    // missing check, and the user is then asked to confirm because 4 winners exceed 3.
    int counts[3] = {0, 0, 0};
    for (entries.First(); !entries.Eof(); entries.Next()) {
        const QString pos = entries.AsString(QStringLiteral("MonthPos")).trimmed();
        if (pos == QLatin1String("1") || pos == QLatin1String("2") || pos == QLatin1String("3"))
            ++counts[pos.toInt() - 1];
    }
    if (counts[0] == 0 || counts[1] == 0 || counts[2] == 0) {
        ctx.ui.ShowMessage(kWinnersMissingText);
        return false;
    }
    if (counts[0] + counts[1] + counts[2] > 3)
        return ctx.ui.AskYesNo(QStringLiteral("There are more than 3 winners for the filtered month: \"") +
                                   monthYear + QStringLiteral("\". Is this correct?"),
                               QStringLiteral("Confirm Winners"));
    return true;
}

// Thrown inside WebExport's try block to stop the run with a text that is logged and shown.
struct Failure : std::exception {
    explicit Failure(QString text) : text(std::move(text)) {}
    QString text;
};

} // namespace

// Copies the settings field by field. A line count other than 1 means two lines.
WebExportOptions WebExportOptionsFrom(const Settings& s) {
    WebExportOptions o;
    o.useOrigFilename = s.WebExportUseOrigFilename;
    o.entryMax = QSize(s.EntryMaxWidth, s.EntryMaxHeight);
    o.webMax = QSize(s.WebExportMaxWidth, s.WebExportMaxHeight);
    o.reduceOnly = s.WebExportReduceOnly;
    o.removeMetadata = s.WebExportRemoveEXIF;
    o.watermark.sizePercent = s.WaterMarkSize;
    o.watermark.alphaBlend = s.WatermarkAlphaBlend;
    o.watermark.transparent = s.WatermarkTransparent;
    CaptionOptions& c = o.caption;
    c.includeTitle = s.WebExportIncludeTitle;
    c.includePhotographer = s.WebExportIncludePhotographer;
    c.twoLines = s.WebExportLineCount != 1;
    c.separator = s.WebExportSeparator();
    c.position = s.WebExportTextPos;
    c.offset = s.WebExportTextOffset;
    c.fontName = s.WebExportFontName;
    c.fontStyle = s.WebExportFontStyle;
    c.fontSize = s.WebExportFontSize;
    c.fontColour = ColourFromSetting(s.WebExportFontCol);
    c.background = ColourFromSetting(s.WebExportBackgroundCol);
    return o;
}

// Only exactly 1 gets the singular wording; 0 uses the plural.
QString WebExportErrorHeading(int count) {
    if (count == 1)
        return QStringLiteral(
            "The Web Export for 1 entry could not be completed - please refer to the detail "
            "below:");
    return QStringLiteral("The Web Export for ") + QString::number(count) +
           QStringLiteral(" entries could not be completed - please refer to the detail below:");
}

WebExportResult WebExport(AppContext& ctx, int year, int month,
                          const std::function<void(const QString&)>& echo) {
    WebExportResult result;
    // The date is null for a month outside 1..12. The filter is then skipped, and the date
    // question still appears before the invalid-date message.
    const QDate first = month >= 1 && month <= 12 ? QDate(year, month, 1) : QDate();
    Table& entries = ctx.db.entries;

    // The whole selected month, every other entry filter back to showing everything.
    const Value currentEntry = CurrentKey(entries, QStringLiteral("EntryID"));
    const Value currentMember = CurrentKey(ctx.db.members, QStringLiteral("MemberID"));
    // Resets every entry filter to its defaults and sets only the month, so the list holds the
    // whole month. The current keys were read just before this change.
    if (first.isValid()) {
        ctx.state.entryFilter = EntryFilterState{};
        ctx.state.entryFilter.month = first;
        ApplyEntryDateFilter(ctx);
        if (!entries.IsDefined() || entries.IsEmpty()) {
            ctx.ui.ShowMessage(kNoEntriesToExportText);
            return result;
        }
    }
    const QString monthYear = MonthYearText(year, month);
    if (!ctx.ui.AskYesNo(QStringLiteral("Is the selected Date: \"") + monthYear +
                             QStringLiteral("\", the correct date to be used when performing the Website "
                                            "Export?"),
                         QStringLiteral("Confirm Entry Date")))
        return result;
    if (!first.isValid()) {
        ctx.ui.ShowMessage(
            QStringLiteral("Unable to encode date using the selected values - please verify and try again."));
        return result;
    }

    // Relocates the remembered entry and member, then refreshes the flagged count caption and the
    // count label. Every exit from the winners check onward calls it, but earlier exits do not.
    auto restore = [&] {
        if (!currentEntry.IsNull())
            entries.Locate({{QStringLiteral("EntryID"), currentEntry}});
        if (!currentMember.IsNull()) {
            Table& members = ctx.db.members;
            members.Locate({{QStringLiteral("MemberID"), currentMember}});
        }
        SetFlaggedCountCaption(ctx);
        ctx.ui.SetProgress(QStringLiteral("Count: ") + QString::number(entries.RecordCount()));
    };

    if (!WinnersConfirmed(ctx, monthYear)) {
        restore();
        return result;
    }

    // The last export folder is read and remembered through the two callbacks.
    const QString path = ChooseInterchangeFile(
        ctx.ui, ctx.workFolder, WebExportDialog(first),
        {[&ctx] { return ctx.settings.LastWebExportDir; },
         [&ctx](const QString& f) { RememberSetting(ctx, &Settings::LastWebExportDir, f); }});
    if (path.isEmpty()) {
        restore();
        return result;
    }
    result.package = path;
    // Checked before any picture work, so a package that cannot be replaced ends the run early.
    if (!Replaceable(path)) {
        ctx.ui.ShowMessage(QStringLiteral("The file: ") + path +
                           QStringLiteral(" is currently in use. Please close the file and try again."));
        restore();
        return result;
    }

    BusyState busy(ctx.ui);
    const WebExportOptions options = WebExportOptionsFrom(ctx.settings);
    // Produces texts such as "Processed: 3 of 8", sent to the busy display and also to echo when
    // it is set.
    auto progress = [&](const QString& label, int n, int total) {
        const QString text = label + QString::number(n) + QStringLiteral(" of ") + QString::number(total);
        busy.Progress(text, n, total);
        if (echo)
            echo(text);
    };
    auto idle = [&ctx] { ctx.ui.ProcessEvents(); };
    QStringList& lines = result.errorLines;
    // A set of item indexes, so an item that fails in several passes counts only once in the
    // heading.
    QSet<int> failedItems;
    int cleanupFailures = 0;

    try {
        // The folder is created beside the package and holds the temporary copies.
        WebExportFolder folder(QFileInfo(path).absolutePath());
        if (!folder.IsValid())
            throw Failure(folder.Error());
        int total = 0;
        QList<WebItem> items = CollectItems(ctx, options, total);
        for (int i = 0; i < items.size(); ++i)
            items[i].temp = folder.Path() + QStringLiteral("%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0'));

        // Pass 1: copy, pre-shrink, metadata.
        const QList<WebItem>& list = items; // what the workers read, never changed while they run
        // Holds one slot per item. The work callback writes slot i, and the report callback reads
        // the same index.
        std::vector<StepResult> steps(size_t(items.size()));
        QList<int> work; // indexes of items, in list order
        RunInOrder(
            int(items.size()),
            [&](int i) {
                // Absent items leave their slot at the default CollectResult.
                if (list[i].present)
                    steps[size_t(i)].collect = CollectWebPicture(list[i].source, list[i].temp,
                                                                 options.entryMax, options.removeMetadata);
            },
            [&](int i) {
                if (!list[i].present) {
                    progress(QStringLiteral("Processed: "), i + 1, total);
                    return;
                }
                const CollectResult& r = steps[size_t(i)].collect;
                const QString detail = list[i].name + QStringLiteral(" - ") + r.error;
                switch (r.failure) {
                case CollectResult::Failure::None:
                    break;
                case CollectResult::Failure::Resize:
                    lines << QStringLiteral("• Error while resizing: ") + detail;
                    break;
                case CollectResult::Failure::Copy:
                    lines << QStringLiteral("• Error copying file: ") + detail;
                    break;
                case CollectResult::Failure::Metadata:
                    lines << QStringLiteral("• Error while removing EXIF data: ") + detail;
                    break;
                }
                if (r.failure != CollectResult::Failure::None)
                    failedItems.insert(i);
                // An item whose copy exists goes on to the later passes even if pass 1 reported an
                // error for it.
                if (r.HasCopy())
                    work << i;
                progress(QStringLiteral("Processed: "), i + 1, total);
            },
            idle);

        // Passes 2 to 4: the same over the copies, each picture on its own.
        auto pass = [&](const QString& label, const QString& errorText,
                        const std::function<bool(const WebItem&, QString*)>& step) {
            // Runs over work, the items that have a copy, with out indexed by position in work. A
            // failing step adds a line with the temporary path and marks the item, but the item
            // stays in work, so later passes and the package still include it.
            const QList<int>& queue = work;
            std::vector<StepResult> out(size_t(work.size()));
            RunInOrder(
                int(work.size()),
                [&](int n) { out[size_t(n)].ok = step(list[queue[n]], &out[size_t(n)].error); },
                [&](int n) {
                    if (!out[size_t(n)].ok) {
                        lines << errorText + list[queue[n]].temp + QStringLiteral(" - ") +
                                     out[size_t(n)].error;
                        failedItems.insert(work[n]);
                    }
                    // Progress here counts against the size of work, not against the month's
                    // total.
                    progress(label, n + 1, int(work.size()));
                },
                idle);
        };
        const QImage mark = ctx.state.watermark;
        // The watermark pass runs only with copies present and a visible mark. The caption pass
        // runs only when some text is included, and resizing always runs.
        if (!work.isEmpty() && WatermarkShows(mark, options.watermark))
            pass(QStringLiteral("Watermarked: "), QStringLiteral("• Error while adding watermark: "),
                 [&](const WebItem& item, QString* error) {
                     return WatermarkWebPicture(item.temp, mark, options.watermark, error);
                 });
        pass(QStringLiteral("Resized: "), QStringLiteral("• Error while resizing: "),
             [&](const WebItem& item, QString* error) {
                 return SizeWebPicture(item.temp, options.webMax, options.reduceOnly, error);
             });
        if (options.caption.Wanted())
            pass(QStringLiteral("Add Text: "), QStringLiteral("• Error while adding text: "),
                 [&](const WebItem& item, QString* error) {
                     return CaptionWebPicture(item.temp, options.caption, item.title, item.photographer,
                                              error);
                 });

        // Pass 5: the package.
        QStringList names;
        // Names are built in work order and made unique together, so names[n] belongs to work[n].
        for (int i : work)
            names << WebArchiveName(items[i].name);
        names = UniqueWebArchiveNames(names);
        QList<WebPackageFile> files;
        QStringList temps;
        for (int n = 0; n < work.size(); ++n) {
            files << WebPackageFile{items[work[n]].temp, names[n]};
            temps << items[work[n]].temp;
        }
        QString error;
        const int count = int(files.size());
        // A temporary package.zip in the folder is passed along with the target path. A write
        // failure throws, which leaves packaged at 0.
        if (!WriteWebPackage(
                path, folder.Path() + QStringLiteral("package.zip"), files,
                [&](int stored) { progress(QStringLiteral("Zipped: "), stored, count); }, &error))
            throw Failure(error);
        result.packaged = count;
        // Each temporary copy that could not be removed becomes a report line and counts as one
        // more failure in the heading.
        const QStringList cleanup = folder.Remove(temps);
        cleanupFailures = int(cleanup.size());
        lines += cleanup;
    } catch (const Failure& f) {
        // On a Failure the busy state ends before the error box appears and before restore runs.
        result.outcome = WebExportOutcome::Failed;
        busy.End();
        ctx.LogError(kOperation + QStringLiteral(" - Error occured: ") + f.text);
        ctx.ui.ShowError(QStringLiteral("Error occured: ") + f.text);
        restore();
        return result;
    } catch (const TableError& e) {
        // A table error is handled like a Failure, using the error's own message.
        result.outcome = WebExportOutcome::Failed;
        busy.End();
        ctx.LogError(kOperation + QStringLiteral(" - Error occured: ") + e.Message());
        ctx.ui.ShowError(QStringLiteral("Error occured: ") + e.Message());
        restore();
        return result;
    }

    result.outcome = WebExportOutcome::Done;
    restore();
    busy.End();
    // With no lines, the success message is shown. Otherwise each line is logged without its first
    // two characters, the bullet and space. The heading counts failed items plus cleanup failures.
    if (lines.isEmpty()) {
        ctx.ui.ShowMessage(kWebExportDoneText);
    } else {
        for (const QString& line : lines)
            ctx.LogError(kOperation + QStringLiteral(" - ") + line.mid(2));
        ShowReportList(ctx.ui, kWebExportErrorsCaption,
                       WebExportErrorHeading(int(failedItems.size()) + cleanupFailures), lines);
    }
    return result;
}

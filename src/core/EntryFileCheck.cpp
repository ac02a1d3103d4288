/*
 * Checks that each entry's file exists on disk, joining its folder and file name, and writes the
 * missing paths to a text file in the work folder. CheckEntryFiles shows progress in the status
 * bar and returns the counts and the list's path. MissingEntriesText turns that result into the
 * sentence shown to the user.
 */
#include "core/EntryFileCheck.h"

#include "core/AppContext.h"
#include "core/WholeFileWrite.h"
#include "db/FieldNames.h"
#include "db/TableWalk.h"

#include <QFileInfo>

// An empty folder stays empty, so the path is then the bare file name. Otherwise a '/' is added
// unless the folder already ends in '/' or '\'. For example, "C:\Pics" becomes "C:\Pics/".
QString EntryFolder(const QString& dirLocation) {
    if (dirLocation.isEmpty() || dirLocation.endsWith(QLatin1Char('/')) ||
        dirLocation.endsWith(QLatin1Char('\\')))
        return dirLocation;
    return dirLocation + QLatin1Char('/');
}

QString MissingEntriesListPath(const AppContext& ctx) {
    return ctx.workFolder + QStringLiteral("Files in DB but not found locally.txt");
}

EntryFileCheckResult CheckEntryFiles(AppContext& ctx) {
    EntryFileCheckResult result;
    Table& entries = ctx.db.entries;
    // An undefined table gives zero found, zero missing and no list file.
    if (!entries.IsDefined())
        return result;
    QStringList missing;
    {
        TableWalk walk(entries);
        entries.ClearFilter();
        const int total = entries.RecordCount();
        const auto progress = [&](int done) {
            ctx.ui.SetStatus(QStringLiteral("Checking if all Entries exist - ") +
                             QString::number(total > 0 ? qint64(done) * 100 / total : 100) +
                             QStringLiteral("% complete."));
        };
        int done = 0;
        for (entries.First(); !entries.Eof(); entries.Next()) {
            const QString path =
                EntryFolder(entries.AsString(FieldName::DirLocation)) + entries.AsString(FieldName::FileName);
            if (QFileInfo(path).isFile())
                ++result.found;
            else
                missing << path;
            // The status is updated every tenth entry, and once more after the loop so that it
            // ends at the final count.
            if (++done % 10 == 0)
                progress(done);
        }
        progress(done);
    }
    result.missing = int(missing.size());
    if (missing.isEmpty())
        return result;
    const QString listFile = MissingEntriesListPath(ctx);
    const QString text = QStringLiteral("Location(s) as per database entry(ies)\n\n") +
                         missing.join(QLatin1Char('\n')) + QLatin1Char('\n');
    QString error;
    // A failed write is only logged. The result keeps its missing count with an empty listFile,
    // and the text then omits the "Detail saved in" part.
    if (WriteWholeFile(listFile, text.toUtf8(), &error))
        result.listFile = listFile;
    else
        ctx.LogError(QStringLiteral("CheckEntryFiles - ") + error);
    return result;
}

QString MissingEntriesText(const EntryFileCheckResult& check) {
    QString text =
        check.missing == 1
            ? QStringLiteral("1 Entry could not be found using its location in the database.")
            : QString::number(check.missing) +
                  QStringLiteral(" Entries could not be found using their locations in the database.");
    if (!check.listFile.isEmpty())
        text += QStringLiteral(" Detail saved in: ") + check.listFile;
    return text;
}

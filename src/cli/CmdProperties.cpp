// properties: the photo properties list of a picture file, as the viewer's window shows it.
#include "cli/CliCommand.h"
#include "core/AppContext.h"
#include "core/LoadDataSets.h"
#include "intake/EntryImageInfo.h"
#include "viewer/PhotoProperties.h"

#include <QDir>
#include <QFileInfo>

namespace {
// --entry takes the next argument, once only. The first argument not starting with "--" is the
// file. Anything else, such as a second file, a repeated --entry, an unknown option or --entry
// with no value, returns CliUsage with no message.
int RunProperties(AppContext& ctx, const QStringList& args) {
    QString file;
    QString entryText;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--entry") && i + 1 < args.size() && entryText.isEmpty())
            entryText = args.at(++i);
        else if (file.isEmpty() && !args.at(i).startsWith(QLatin1String("--")))
            file = args.at(i);
        else
            return CliUsage;
    }
    bool idOk = true;
    // Without --entry the ID stays 0, meaning no entry lookup. A given --entry must be a positive
    // whole number.
    const qint64 id = entryText.isEmpty() ? 0 : entryText.toLongLong(&idOk);
    if (file.isEmpty() || !idOk || (!entryText.isEmpty() && id <= 0))
        return CliUsage;
    const QFileInfo info(file);
    // The file must exist as a regular file before any tables are loaded.
    if (!info.isFile()) {
        CliPrint(QStringLiteral("File not found: ") + file);
        return CliFailed;
    }

    PropertiesEntry entry;
    if (id != 0) {
        // The tables are loaded only when an entry is named.
        if (LoadDataSets(ctx) != LoadDataSetsResult::Ready)
            return CliFailed;
        const std::optional<PropertiesEntry> found = FindPropertiesEntry(ctx, id);
        if (!found) {
            CliPrint(QStringLiteral("No entry with EntryID %1").arg(id));
            return CliFailed;
        }
        entry = *found;
    } else {
        // A file of no entry: the General group of an unscored entry, its size from the picture.
        entry.title = info.completeBaseName();
        entry.fileName = info.fileName();
        // The folder is stored with native separators and a trailing separator. Width and height
        // stay empty when the picture's size cannot be read.
        entry.dirLocation = QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/'));
        const ImageDimensions size = ReadEntryDimensions(info.filePath());
        if (size.ok) {
            entry.width = QString::number(size.width);
            entry.height = QString::number(size.height);
        }
    }
    const PhotoProperties p = BuildPhotoProperties(ctx, entry, info.absoluteFilePath());
    // When the metadata cannot be read, the reader's error is printed and the command fails.
    if (!p.shown) {
        CliPrint(QStringLiteral("The metadata could not be read: ") + p.error);
        return CliFailed;
    }
    for (const PropertyRow& r : p.rows)
        CliPrint(r.heading ? r.caption : r.caption + QStringLiteral(": ") + r.value);
    return CliOk;
}

const CliRegistrar reg{
    {QStringLiteral("properties"), QStringLiteral("properties FILE [--entry ENTRYID]"), &RunProperties}};
} // namespace

/*
 * Gathers entry-checking limits from the settings and the category letters, then tests one entry
 * cell against them. It returns a message, or an empty string when the cell passes.
 */
#include "db/ListWarnings.h"

#include "core/AppContext.h"
#include "db/TableWalk.h"

EntryWarningRules EntryWarningRulesFrom(AppContext& ctx) {
    EntryWarningRules rules;
    rules.titleMaxLength = ctx.settings.EntryTitleMaxLength;
    rules.maxWidth = ctx.settings.EntryMaxWidth;
    rules.maxHeight = ctx.settings.EntryMaxHeight;
    rules.maxFileSize = ctx.settings.EntryMaxFileSize;
    Table& categories = ctx.db.categories;
    // Without categories or an EntryInd field, categoryInitials stays empty, so every FileName
    // gets the warning.
    if (!categories.IsDefined() || categories.FindField(QStringLiteral("EntryInd")) < 0)
        return rules;
    TableWalk walk(categories);
    // Clearing the filter lets the initials of all categories count; the walk puts the view back
    // afterwards.
    categories.ClearFilter();
    const int indField = categories.FieldIndex(QStringLiteral("EntryInd"));
    for (int r = 0; r < categories.RecordCount(); ++r) {
        const QString ind = categories.GetValue(r, indField).AsString();
        if (!ind.isEmpty())
            rules.categoryInitials.insert(ind.at(0).toUpper());
    }
    return rules;
}

QString EntryCellWarning(const EntryWarningRules& rules, const Table& entries, int row,
                         const QString& field) {
    const Value v = entries.GetValue(row, field);
    if (field == QLatin1String("FileName")) {
        const QString name = v.AsString();
        // Both sides are upper-cased, so "p123.jpg" passes when 'P' is an initial; an empty name
        // always warns.
        if (name.isEmpty() || !rules.categoryInitials.contains(name.at(0).toUpper()))
            return QStringLiteral("File name does not start with a category's entry letter.");
    } else if (field == QLatin1String("Title")) {
        // Trimmed first: "  Sunset  " counts 6 characters.
        if (v.AsString().trimmed().size() > rules.titleMaxLength)
            return QStringLiteral("Title longer than %1 characters.").arg(rules.titleMaxLength);
    } else if (field == QLatin1String("Width")) {
        // The comparison is strictly greater, so a width equal to maxWidth passes; a null cell is
        // never checked.
        if (!v.IsNull() && v.AsInt() > rules.maxWidth)
            return QStringLiteral("Wider than %1 pixels.").arg(rules.maxWidth);
    } else if (field == QLatin1String("Height")) {
        if (!v.IsNull() && v.AsInt() > rules.maxHeight)
            return QStringLiteral("Higher than %1 pixels.").arg(rules.maxHeight);
    } else if (field == QLatin1String("Size")) {
        if (!v.IsNull() && v.AsInt() > rules.maxFileSize)
            return QStringLiteral("File larger than %1 KB.").arg(rules.maxFileSize);
    }
    // Any other field, or a cell within its limit, gives an empty text.
    return {};
}

/*
 * Loads the current view of the entries table once into plain rows, each holding its trimmed
 * title, a base title from WithoutRepeatNumber and a code parsed from its file name. It then
 * answers lookups by file name, or by member, category and title, against those rows with
 * case-insensitive comparison. Changes made to the table after construction are not seen by an
 * existing object.
 */
#include "interchange/ScoreFileEntries.h"

#include "core/AppContext.h"
#include "intake/EntryFormatSources.h"
#include "intake/ParseEntryFilename.h"
#include "intake/RepeatedTitles.h"

namespace {
bool SameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

ScoreFileEntries::ScoreFileEntries(const AppContext& ctx)
    : format_(FormatFromSettings(ctx)), indicators_(IndicatorList(CategoriesFromDb(ctx))) {
    // An undefined entries table leaves rows_ empty, so both lookups return no ids.
    const Table& entries = ctx.db.entries;
    if (!entries.IsDefined())
        return;
    const int id = entries.FieldIndex(QStringLiteral("EntryID"));
    const int member = entries.FieldIndex(QStringLiteral("MemberID"));
    const int fileName = entries.FieldIndex(QStringLiteral("FileName"));
    const int category = entries.FieldIndex(QStringLiteral("Category"));
    const int title = entries.FieldIndex(QStringLiteral("Title"));
    rows_.reserve(entries.RecordCount());
    for (int r = 0; r < entries.RecordCount(); ++r) {
        Row row;
        row.id = entries.GetValue(r, id).AsInt();
        row.memberId = entries.GetValue(r, member).AsInt();
        row.fileName = entries.GetValue(r, fileName).AsString();
        row.category = entries.GetValue(r, category).AsString();
        // The title is trimmed before the base title is derived, so stray spaces in the record
        // cannot defeat a match.
        row.title = entries.GetValue(r, title).AsString().trimmed();
        row.baseTitle = WithoutRepeatNumber(row.title);
        row.code = CodeOf(row.fileName);
        rows_.push_back(std::move(row));
    }
}

QString ScoreFileEntries::CodeOf(const QString& fileName) const {
    // Parsed as the per-category lists for the scoring laptop are written.
    const ParsedEntryFilename parsed = ParseEntryFilename(fileName, format_.formatString, format_.fieldSep,
                                                          EntryNameCase::Mixed, true, indicators_);
    // On a parse failure the code is empty, and such a row is never kept by code narrowing in
    // ByMemberTitle.
    return parsed.ok ? parsed.categoryInd + parsed.entryNumber : QString();
}

QList<qint64> ScoreFileEntries::ByFileName(const QString& fileName) const {
    QList<qint64> ids;
    for (const Row& row : rows_)
        if (SameText(row.fileName, fileName))
            ids << row.id;
    return ids;
}

QList<qint64> ScoreFileEntries::ByMemberTitle(qint64 memberId, const QString& category, const QString& title,
                                              const QString& code) const {
    QList<const Row*> found;
    for (const Row& row : rows_)
        if (row.memberId == memberId && SameText(row.category, category) &&
            (SameText(row.title, title) || SameText(row.baseTitle, title)))
            found << &row;
    QList<qint64> ids;
    // Narrowing applies only when more than one row matched and a code was given. With found rows
    // coded "o1" and "o2", code "O2" keeps only the second id. Code "x9" keeps neither, so ids
    // stays empty and the loop below returns both.
    if (found.size() > 1 && !code.isEmpty()) {
        for (const Row* row : found)
            if (SameText(row->code, code))
                ids << row->id;
        if (!ids.isEmpty())
            return ids;
    }
    for (const Row* row : found)
        ids << row->id;
    return ids;
}

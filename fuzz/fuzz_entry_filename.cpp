// Feeds arbitrary names, formats, separators and indicators to the entry filename functions: none may
// crash, hang or break the promises below.
#include "core/EntryNameMatch.h"
#include "core/TitleCase.h"
#include "intake/EntryFormatPreview.h"
#include "intake/FieldSeparatorEdit.h"
#include "intake/NormaliseEntryFilename.h"
#include "intake/ParseEntryFilename.h"
#include "intake/ValidateEntryFilename.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

namespace {

// Takes up to maxLength bytes and decodes them as UTF-8.
QString Text(FuzzedDataProvider& data, size_t maxLength) {
    return QString::fromStdString(data.ConsumeRandomLengthString(maxLength));
}

// Random bytes rarely spell a token, so most formats are put together from tokens and fuzzed glue.
QString Format(FuzzedDataProvider& data) {
    // Half of the inputs use raw text of up to 80 bytes as the format.
    if (data.ConsumeBool())
        return Text(data, 80);
    static const QString pieces[] = {TokenCategoryAndEntryNumber, TokenMemberEntryName, TokenPhotoTitle};
    QString format;
    // Builds 0 to 4 tokens, each after up to 3 bytes of fuzzed glue, then a trailing glue. Zero
    // parts give a format made of glue only.
    const int parts = data.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < parts; ++i) {
        format += Text(data, 3);
        format += pieces[data.ConsumeIntegralInRange(0, 2)];
    }
    return format + Text(data, 3);
}

// Aborting makes libFuzzer record the input as a crash.
void Check(bool promise) {
    if (!promise)
        std::abort();
}

} // namespace

// Values are taken in a fixed order, settings first and the file name last from the remaining
// bytes. Reordering these calls changes what every saved corpus input means.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    EntryCheckInputs in;
    in.format.allowedCase = EntryNameCaseFromInt(data.ConsumeIntegralInRange(0, 2));
    in.format.allowSpaces = data.ConsumeBool();
    in.format.maxMemberEntries = data.ConsumeIntegralInRange(0, 5);
    in.format.fieldSep = Text(data, 3);
    in.format.formatString = Format(data);
    const int categories = data.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < categories; ++i)
        in.categories.append({Text(data, 6), Text(data, 3), data.ConsumeIntegralInRange(0, 3)});
    const int members = data.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < members; ++i)
        in.memberEntryNames.append(Text(data, 12));
    const QString fileName = QString::fromStdString(data.ConsumeRemainingBytesAsString());

    const ParsedEntryFilename parsed = ParseEntryFilename(fileName, in.format, in.categories);
    if (parsed.ok) {
        // A successful parse must yield a category indicator or an entry number.
        Check(!(parsed.categoryInd + parsed.entryNumber).isEmpty());
        if (in.format.allowSpaces)
            Check(parsed.entryName == parsed.entryName.trimmed() && parsed.title == parsed.title.trimmed());
    }

    const NormalisedEntryName cleaned = NormaliseEntryName(fileName, in.format);
    Check(cleaned.name == cleaned.name.trimmed());
    if (!in.format.fieldSep.contains(QLatin1Char('\'')))
        Check(!cleaned.name.contains(QLatin1Char('\'')));

    // The cleaned name, as the run would see it after the rename, goes through the checks twice.
    QStringList running;
    const QString renamed = cleaned.name + QStringLiteral(".jpg");
    const QString first = ValidateEntryFilename(renamed, running, in);
    const qsizetype accepted = running.size();
    // The same running list is used again. If the first check returned no message, exactly one
    // name must have been added; otherwise the message must be the duplicate one.
    ValidateEntryFilename(renamed, running, in);
    Check(first.isEmpty() == (accepted == 1) || first == QStringLiteral("This entry already exists."));

    // toUcs4 counts code points rather than UTF-16 units, so title casing must keep the number of
    // characters.
    Check(TitleCase(parsed.title).toUcs4().size() == parsed.title.toUcs4().size());
    EntryNamesMatch(parsed.entryName, fileName);
    // With "-" as the proposed separator, the separator in force must be either "-" or the box
    // text.
    const FieldSeparatorEdit edit =
        EditFieldSeparator(in.format.fieldSep, in.format.formatString, QStringLiteral("-"));
    Check(edit.separatorInForce == QStringLiteral("-") || edit.separatorInForce == edit.boxText);
    // The results of the preview and of EntryNamesMatch are not checked; these calls need only end
    // without a crash.
    PreviewEntryFormat(PreviewSampleName(in.format, !in.categories.isEmpty(), fileName.left(3)), in.format,
                       in.categories);
    return 0;
}

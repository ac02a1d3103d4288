/*
 * Builds the settings page's sample entry name and turns it into the four preview labels.
 * PreviewSampleName gives a name in the page's allowed case, and PreviewEntryFormat parses it with
 * the page's values against the categories list.
 */
#include "intake/EntryFormatPreview.h"

#include "intake/ParseEntryFilename.h"

QString PreviewSampleName(const EntryFilenameFormat& pageValues, bool haveCategories,
                          const QString& currentEntryInd) {
    const QString& sep = pageValues.fieldSep;
    // With separator "_" and indicator "n" the sample is "n1_Smith John_My Best Photo.jpg".
    const QString sample = (haveCategories ? currentEntryInd : QStringLiteral("S")) + QStringLiteral("1") +
                           sep + QStringLiteral("Smith John") + sep + QStringLiteral("My Best Photo.jpg");
    switch (pageValues.allowedCase) {
    case EntryNameCase::UpperOnly:
        return sample.toUpper();
    case EntryNameCase::LowerOnly:
        return sample.toLower();
    case EntryNameCase::Mixed:
        break;
    }
    return sample;
}

EntryFormatPreview PreviewEntryFormat(const QString& sample, const EntryFilenameFormat& pageValues,
                                      const QList<CategoryInfo>& categories) {
    if (categories.isEmpty())
        return {QStringLiteral("No Categories ..."), QStringLiteral("No Cate..."),
                QStringLiteral("No Categories captured"), QStringLiteral("No Categories captured")};
    const ParsedEntryFilename parsed = ParseEntryFilename(sample, pageValues, categories);
    if (!parsed.ok)
        return {};
    return {parsed.categoryInd, parsed.entryNumber, parsed.entryName, parsed.title};
}

#pragma once

#include "intake/CategoryInfo.h"
#include "intake/EntryFilenameFormat.h"

#include <QString>

// The sample name of the settings page: built from the current category's indicator, or "S" when the
// categories table is empty, in the allowed case.
QString PreviewSampleName(const EntryFilenameFormat& pageValues, bool haveCategories,
                          const QString& currentEntryInd);

// The four result labels of the settings page for a sample name parsed with the page's values.
struct EntryFormatPreview {
    QString categoryInd;
    QString entryNumber;
    QString entryName;
    QString title;
};
EntryFormatPreview PreviewEntryFormat(const QString& sample, const EntryFilenameFormat& pageValues,
                                      const QList<CategoryInfo>& categories);

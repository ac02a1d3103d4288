/*
 * Builds the error report for refused entry files: a heading, the lines written to the error file,
 * and the lines shown in the report box. When every validated file was refused, the heading blames
 * the format rather than the files, and a blank line follows the problems. The file copy adds
 * renaming advice; the box adds the folder where the errors were saved.
 */
#include "intake/EntryErrorReport.h"

EntryErrorReport BuildEntryErrorReport(const QStringList& problemLines, int validated, int rejected,
                                       const QString& errorsFolder) {
    EntryErrorReport report;
    // Needs at least one validated file: for example, 4 validated with 4 rejected gives the format
    // heading, while 0 validated never does.
    const bool allRejected = validated > 0 && rejected == validated;
    if (allRejected)
        report.heading =
            QStringLiteral("All the Entries seems to be named incorrectly or the specified "
                           "\"Competition Entry Filename Format\" is incorrect - please refer to "
                           "the detail below:");
    else if (problemLines.size() == 1)
        report.heading = QStringLiteral("1 Entry is invalid - please refer to the detail below:");
    else
        report.heading = QString::number(problemLines.size()) +
                         QStringLiteral(" Entries are invalid - please refer to the detail below:");

    // This list, with its extra blank line in the all-rejected case, feeds both the file lines and
    // the box lines.
    QStringList shown = problemLines;
    if (allRejected)
        shown.append(QString());

    report.fileLines << report.heading << QString() << shown;
    report.fileLines
        << QString()
        << QStringLiteral("Rename the files in this directory to comply with the "
                          "configured naming standards and")
        << QStringLiteral("then, without copying or moving them, follow the same steps to browse "
                          "for the entries.")
        << QString() << QStringLiteral("Arvelle will automatically move these renamed (problem) ")
        << QStringLiteral("entries back to the correct folder and then add them to the database.");

    // The box gets the problems and the folder line but not the advice; the heading is kept
    // separately for the box's first line.
    report.shownLines = shown;
    report.shownLines << QString()
                      << QStringLiteral("Error files and error list (Entry Errors.txt) saved in: \"") +
                             errorsFolder + QLatin1Char('"');
    return report;
}

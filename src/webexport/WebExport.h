#pragma once

#include "webexport/CaptionBand.h"
#include "webexport/Watermark.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class AppContext;
class Settings;

// "Web Export": the selected month's entries of the categories marked for the website, each copied
// (pre-shrunk when far above the entry size), watermarked, brought to the website's size, given its
// caption band and stored in a ZIP package. Each pass runs over the pictures on worker threads while the
// user-interface thread shows the progress in list order.

inline const QString kWebExportHint =
    QStringLiteral("Resize, Apply Watermark and ZIP Entries - Ready to be uploaded to website.");
inline const QString kNoEntriesToExportText =
    QStringLiteral("No entries to Export - please select a month with entries.");
inline const QString kWinnersMissingText = QStringLiteral("All winner positions are not captured.");
inline const QString kWebExportDoneText = QStringLiteral("Web Export completed successfully.");
inline const QString kWebExportErrorsCaption = QStringLiteral("\"Web Export\" errors");

// What the passes take from the settings in force.
struct WebExportOptions {
    bool useOrigFilename = true;
    QSize entryMax{1920, 1080};
    QSize webMax{1024, 400};
    bool reduceOnly = true;
    bool removeMetadata = true;
    WatermarkOptions watermark;
    CaptionOptions caption;
};
WebExportOptions WebExportOptionsFrom(const Settings& settings);

enum class WebExportOutcome {
    Done,    // the package was written (errorLines may still list pictures that were not fully handled)
    Stopped, // the user declined or cancelled, or the month cannot be exported (told why)
    Failed,  // the package could not be written (told why); an earlier package is untouched
};

struct WebExportResult {
    WebExportOutcome outcome = WebExportOutcome::Stopped;
    QString package;        // the chosen file
    int packaged = 0;       // pictures in the package
    QStringList errorLines; // as the report shows them
};

// The whole export for month 1..12 of `year`. `echo` receives each progress text as well (the command
// line prints them).
WebExportResult WebExport(AppContext& ctx, int year, int month,
                          const std::function<void(const QString&)>& echo = {});

// The report heading for `count` entries that could not be completed.
QString WebExportErrorHeading(int count);

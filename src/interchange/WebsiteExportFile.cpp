/*
 * Reads a website download into lines and converts it to CSV only when it is an HTML export. Each
 * failure is reported to both the user and the log. The folder helpers tie each remembered folder
 * to its settings field.
 */
#include "interchange/WebsiteExportFile.h"

#include "core/AppContext.h"
#include "core/SettingsFile.h"
#include "interchange/CsvTextFile.h"
#include "interchange/PHPToCSV.h"

bool LoadWebsiteExport(AppContext& ctx, const QString& path, const QString& handler,
                       const QString& convertError, QStringList& lines) {
    QString error;
    if (!ReadTextLines(path, lines, &error)) {
        ctx.ui.ShowError(error);
        ctx.LogError(handler + error);
        return false;
    }
    // Anything that is not an HTML export is returned exactly as read, taken to be comma-separated
    // lines already.
    if (!IsWebsiteHtmlExport(lines))
        return true;
    if (!PHPToCSV(lines, &error)) {
        ctx.LogError(kPHPToCSVLogPrefix + error);
        ctx.ui.ShowError(convertError);
        return false;
    }
    return true;
}

RememberedFolder MemberUpdateFolder(AppContext& ctx) {
    return {[&ctx] { return ctx.settings.LastMemUpdateDir; },
            [&ctx](const QString& folder) { RememberSetting(ctx, &Settings::LastMemUpdateDir, folder); }};
}

RememberedFolder VerifyScoresFolder(AppContext& ctx) {
    return {[&ctx] { return ctx.settings.LastVerifyScoresDir; },
            [&ctx](const QString& folder) { RememberSetting(ctx, &Settings::LastVerifyScoresDir, folder); }};
}

#pragma once

#include "interchange/InterchangeFileChoice.h"

#include <QString>
#include <QStringList>

class AppContext;

// Loads one of the website's downloads as comma-separated lines: an HTML table ("<html>" on the first
// line) is converted with PHPToCSV, anything else is taken as it stands. On failure the user has been
// told (`convertError` when the conversion failed) and a log line written under `handler`; returns false.
bool LoadWebsiteExport(AppContext& ctx, const QString& path, const QString& handler,
                       const QString& convertError, QStringList& lines);

// The folders remembered for the two website downloads.
RememberedFolder MemberUpdateFolder(AppContext& ctx);
RememberedFolder VerifyScoresFolder(AppContext& ctx);

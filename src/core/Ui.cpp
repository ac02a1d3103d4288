/*
 * Wraps the report box so that choosing OK also copies its heading, a blank line and the lines,
 * joined with CR LF, to the clipboard.
 */
#include "core/Ui.h"

bool ShowReportList(Ui& ui, const QString& caption, const QString& heading, const QStringList& lines) {
    if (!ui.ShowReport(caption, heading, lines))
        return false;
    QStringList text{heading, QString()};
    text += lines;
    ui.SetClipboardText(text.join(QStringLiteral("\r\n")));
    return true;
}

/*
 * Builds one text line per entry for the winners or the filtered selection and shows them through
 * the Ui port, keeping the last request for inspection.
 */
#include "scoring/WinnerDisplay.h"
#include "db/FieldNames.h"

#include "core/AppContext.h"
#include "db/TableWalk.h"

QString WinnerSelectionName(WinnerSelection selection) {
    return selection == WinnerSelection::Winners ? QStringLiteral("<Winners>")
                                                 : QStringLiteral("<All (Filtered)>");
}

QStringList WinnerDisplayLines(AppContext& ctx, WinnerSelection selection) {
    Table& entries = ctx.db.entries;
    QStringList lines;
    if (!entries.IsDefined())
        return lines;
    TableWalk walk(entries);
    // Winners keeps the current filter and adds MonthPos 1, 2 or 3, with the MonthPos__IdxA index;
    // AllFiltered uses the view unchanged.
    if (selection == WinnerSelection::Winners) {
        entries.SetView(entries.Filter() && Predicate::In(FieldName::MonthPos, QList<Value>{"1", "2", "3"}),
                        QStringLiteral("MonthPos__IdxA"));
    }
    for (int row = 0; row < entries.RecordCount(); ++row) {
        // The position is trimmed, and only the winners lines show it.
        const QString pos = entries.GetValue(row, FieldName::MonthPos).AsString().trimmed();
        QString line = QStringLiteral("• ");
        if (selection == WinnerSelection::Winners)
            line += QStringLiteral("Position ") + pos + QStringLiteral(": ");
        line += entries.GetValue(row, FieldName::EntryID).AsString() + QStringLiteral(" - \"") +
                entries.GetValue(row, FieldName::Title).AsString().trimmed() +
                QStringLiteral("\" - Score: ") + entries.GetValue(row, FieldName::Mark).AsString() +
                QStringLiteral(" - Votes: ") +
                QString::number(entries.GetValue(row, FieldName::Votes).AsInt());
        lines << line;
    }
    return lines;
}

void ReportingWinnerDisplay::Show(AppContext& ctx, WinnerSelection selection, const QString& caption) {
    ++shown;
    lastSelection = selection;
    lastCaption = caption;
    lastLines = WinnerDisplayLines(ctx, selection);
    // Only an empty winners selection gives the message; an empty filtered selection still opens a
    // report with no lines, and the request is recorded either way.
    if (selection == WinnerSelection::Winners && lastLines.isEmpty()) {
        ctx.ui.ShowMessage(QStringLiteral("No Winners found"));
        return;
    }
    ctx.ui.ShowReport(WinnerSelectionName(selection), caption, lastLines);
}

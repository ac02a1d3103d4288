/*
 * Readies the entry list for a score file import or export. It resets the entry filters to the
 * chosen month, refuses a month without entries, asks the user to confirm the month, and returns
 * the month's first day or a null date to stop. It also supplies the remembered folder for score
 * files.
 */
#include "interchange/ScoreFilePreparation.h"

#include "core/AppContext.h"
#include "core/CompetitionMonth.h"
#include "core/ListFilters.h"
#include "core/SettingsFile.h"

QString ConfirmEntryDateText(const QString& monthText, const QString& yearText,
                             ScoreFileDirection direction) {
    const QString purpose = direction == ScoreFileDirection::Export
                                ? QStringLiteral("exporting the Competition Data?")
                                : QStringLiteral("updating the scores or importing Competition Data?");
    return QStringLiteral("Is the selected Date: \"") + monthText + QLatin1Char(' ') + yearText +
           QStringLiteral("\", the correct date to be used when ") + purpose;
}

QDate PrepareScoreFileMonth(AppContext& ctx, int year, int month, ScoreFileDirection direction) {
    // A month outside 1..12 gives a null date, so filtering is skipped. The question is still
    // asked with an empty month name, and a confirmed answer ends at the unable-to-encode message.
    const QDate first = month >= 1 && month <= 12 ? QDate(year, month, 1) : QDate();

    // The whole month: every other entry filter goes back to showing everything.
    if (first.isValid()) {
        ctx.state.entryFilter = EntryFilterState{};
        ctx.state.entryFilter.month = first;
        ApplyEntryDateFilter(ctx);
        Table& entries = ctx.db.entries;
        if (!entries.IsDefined() || entries.IsEmpty()) {
            ctx.ui.ShowMessage(kNoEntriesForMonthText);
            return {};
        }
    }

    const QStringList months = LongMonthNames();
    const QString monthText = month >= 1 && month <= 12 ? months.value(month - 1) : QString();
    // The default answer is Yes for export and No for import.
    const MsgButton defaultButton = direction == ScoreFileDirection::Export ? MsgButton::Yes : MsgButton::No;
    if (!ctx.ui.AskYesNo(ConfirmEntryDateText(monthText, QString::number(year), direction),
                         kConfirmEntryDateCaption, defaultButton))
        return {};

    if (!first.isValid()) {
        ctx.ui.ShowMessage(kUnableToEncodeDateText);
        return {};
    }
    return first;
}

RememberedFolder ScoreFileFolder(AppContext& ctx) {
    // Both lambdas capture ctx by reference, so the returned folder must not be used after ctx is
    // gone.
    return {[&ctx] { return ctx.settings.LastImpExpScoreDir; },
            [&ctx](const QString& folder) { RememberSetting(ctx, &Settings::LastImpExpScoreDir, folder); }};
}

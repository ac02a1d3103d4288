/*
 * Keeps the judge panel in the settings file's "Judges" section, going through IniStore so that
 * reads and writes can be done on any store. ReadKeptJudgePanel builds a separate panel and checks
 * the count, the names and the weights before it hands the panel over. LoadKeptJudgePanel runs it
 * at start-up and logs its notes. KeepJudgePanel makes the panel the one in use first, then writes
 * it, the month and the AddJudgesScores setting in one batch. The remaining functions only format
 * text from a panel.
 */
#include "core/KeptJudgePanel.h"

#include "core/AppContext.h"
#include "core/CompetitionMonth.h"
#include "core/IniFile.h"
#include "core/JudgePanel.h"
#include "core/SettingsFile.h"
#include "core/SettingsKeys.h"

namespace {
const QString kSection = QStringLiteral("Judges");
const QString kCount = QStringLiteral("Count");
const QString kMonth = QStringLiteral("Month");
const QString kMonthFormat = QStringLiteral("yyyy-MM");

// Keys are numbered from 1: "Name1" to "Name7", matching "Weight1" to "Weight7".
QString NameKey(int judge) {
    return QStringLiteral("Name") + QString::number(judge);
}
QString WeightKey(int judge) {
    return QStringLiteral("Weight") + QString::number(judge);
}

} // namespace

QString JudgeWeightsTotalMessage() {
    return QStringLiteral("The total of the weights of the judges must be equal to 100.");
}

QString AveragingWeightsProblem(const JudgePanel& panel) {
    if (panel.Judges.size() <= 1)
        return QString();
    int total = 0;
    for (int k = 0; k < panel.Judges.size(); ++k) {
        // QList::value gives 0 past the end, so a weights list shorter than Judges is reported as
        // a missing weight. Example: weights 60 and 30 pass this loop but total 90, which gives
        // the total message.
        const int weight = panel.JudgeWeights.value(k);
        if (weight <= 0)
            return QStringLiteral("Please enter a Weight for Judge %1.").arg(k + 1);
        total += weight;
    }
    return total == 100 ? QString() : JudgeWeightsTotalMessage();
}

QDate KeptJudgePanelMonth(const IniStore& ini) {
    // A "YYYY-MM" text parses to the first day of that month; empty or malformed text gives an
    // invalid date.
    return QDate::fromString(ini.ReadString(kSection, kMonth, QString()).trimmed(), kMonthFormat);
}

bool ReadKeptJudgePanel(const IniStore& ini, JudgePanel& panel, QStringList* notes) {
    // The lambda returns false so that each rejection can be written as `return note(...)`; the
    // call below that only notes something ignores the result.
    auto note = [&](const QString& text) {
        if (notes)
            *notes << text;
        return false;
    };
    // No Count key means no panel was ever kept: false with no note, so start-up logs nothing.
    if (!ini.KeyExists(kSection, kCount))
        return false;
    const int count = ini.ReadInteger(kSection, kCount, 0);
    if (count < 1 || count > JudgePanel::MaxJudges)
        return note(QStringLiteral("The kept judge panel's Count=%1 is not 1 to 7; one judge is used.")
                        .arg(ini.ReadString(kSection, kCount, QString())));
    // The panel is built apart from the caller's and is assigned only at the end, so every
    // rejection leaves `panel` as it was.
    JudgePanel read;
    read.Judges.clear();
    read.JudgeWeights.clear();
    for (int k = 1; k <= count; ++k) {
        const QString name = ini.ReadString(kSection, NameKey(k), QString()).trimmed();
        // The set-up never keeps a judge without a name.
        if (name.isEmpty())
            return note(
                QStringLiteral("The kept judge panel has no name for judge %1; one judge is used.").arg(k));
        read.Judges << name.left(JudgePanel::MaxNameLength);
        // A single judge always weighs 100, whatever Weight1 holds.
        read.JudgeWeights << (count == 1 ? 100 : ini.ReadInteger(kSection, WeightKey(k), 0));
    }
    if (!AveragingWeightsProblem(read).isEmpty()) {
        const bool adding = ini.ReadBool(QStringLiteral("General"), QStringLiteral("AddJudgesScores"), false);
        if (!adding)
            return note(QStringLiteral("The kept judge panel's weights do not suit averaging (") +
                        AveragingWeightsProblem(read) + QStringLiteral("); one judge is used."));
        // Adding ignores the weights; equal ones keep a later switch to averaging sound.
        read.JudgeWeights = SplitWeightsEqually(count);
        note(QStringLiteral("The kept judge panel's weights did not suit averaging and are split equally."));
    }
    panel = read;
    return true;
}

void WriteKeptJudgePanel(IniStore& ini, const JudgePanel& panel, const QDate& month) {
    // The count is clamped to 1..7. An empty panel writes Count=1 with an empty Name1, which the
    // reader then rejects for the missing name.
    const int count = qBound(1, panel.Count(), int(JudgePanel::MaxJudges));
    ini.WriteInteger(kSection, kCount, count);
    for (int k = 1; k <= JudgePanel::MaxJudges; ++k) {
        // Rows beyond the panel are emptied, so that a smaller panel leaves no judge behind.
        ini.WriteString(kSection, NameKey(k), k <= count ? panel.Judges.value(k - 1).trimmed() : QString());
        ini.WriteInteger(kSection, WeightKey(k), k <= count ? panel.JudgeWeights.value(k - 1) : 0);
    }
    // An invalid month writes an empty Month, which KeptJudgePanelMonth reads back as an invalid
    // date.
    ini.WriteString(kSection, kMonth, month.isValid() ? month.toString(kMonthFormat) : QString());
}

void LoadKeptJudgePanel(AppContext& ctx) {
    IniFile ini(SettingsFilePath(ctx));
    QStringList notes;
    // The result is not checked: on failure ctx.judges stays as it was and only the notes reach
    // the log.
    ReadKeptJudgePanel(ini, ctx.judges, &notes);
    for (const QString& n : notes)
        ctx.LogError(QStringLiteral("LoadSettings - ") + n);
}

bool KeepJudgePanel(AppContext& ctx, JudgePanel panel) {
    // Assigned before writing, so the panel is in use even when the file write fails.
    ctx.judges = panel;
    IniFile ini(SettingsFilePath(ctx));
    {
        // The batch's block closes before ini.Ok() is checked, so the check covers every write
        // inside it.
        IniFile::Batch batch(ini);
        WriteKeptJudgePanel(ini, panel, ctx.state.entryFilter.month);
        WriteSetting(ini, *FindSettingDef(&Settings::AddJudgesScores), ctx.settings, ctx.workFolder);
    }
    if (ini.Ok())
        return true;
    ctx.LogError(QStringLiteral("Judge set-up - Error while writing settings: ") + ini.LastError());
    ctx.ui.ShowError(QStringLiteral("The settings could not be written to ") + ini.Path() +
                     QStringLiteral(": ") + ini.LastError());
    return false;
}

QString KeptPanelFromOtherMonthNote(const JudgePanel& panel, const QDate& keptFor, const QDate& month) {
    // Only the year and month are compared, so any two days of the same month count as the same
    // month.
    if (!keptFor.isValid() || !month.isValid() ||
        (keptFor.year() == month.year() && keptFor.month() == month.month()))
        return QString();
    QStringList names;
    for (const QString& n : panel.Judges)
        names << n.trimmed();
    return QStringLiteral("Judges kept from ") + MonthYearText(keptFor) + QStringLiteral(": ") +
           names.join(QStringLiteral(", "));
}

QString KeptPanelFromOtherMonthNote(const AppContext& ctx, const QDate& month) {
    // The settings file is opened and read again on every call.
    return KeptPanelFromOtherMonthNote(ctx.judges, KeptJudgePanelMonth(IniFile(SettingsFilePath(ctx))),
                                       month);
}

QString JudgePanelText(const JudgePanel& panel, bool addJudgesScores) {
    // Example: a single judge "A" averaged gives "A - Scores averaged". Two judges averaged at 50
    // each give "A (50%), B (50%) - Scores averaged".
    const bool weights = !addJudgesScores && panel.Count() > 1;
    QStringList parts;
    for (int k = 0; k < panel.Count(); ++k) {
        const QString name = panel.Judges.value(k).trimmed();
        QString part = name.isEmpty() ? QStringLiteral("<unnamed>") : name;
        if (weights)
            part +=
                QStringLiteral(" (") + QString::number(panel.JudgeWeights.value(k)) + QStringLiteral("%)");
        parts << part;
    }
    return parts.join(QStringLiteral(", ")) +
           (addJudgesScores ? QStringLiteral(" - Scores added") : QStringLiteral(" - Scores averaged"));
}

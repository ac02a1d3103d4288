/*
 * Builds the Judging group, binds its check boxes and spin boxes to the scoring settings, and
 * opens the awards dialog from its button. Two boxes gate other controls through UpdateEnabled:
 * the drop-lowest box needs added scores, and the two override spin boxes need overriding to be
 * allowed.
 */
#include "ui/settings/AppSettingsPage.h"
#include "ui/settings/SettingsPageParts.h"

#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/SettingsFile.h"
#include "ui/dialogs/TfrmAwards.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace SettingsPageParts;

// The "Judging" group: how the judges' marks combine, overriding the final score and the awards set-up.
QGroupBox* AppSettingsPage::BuildJudgingGroup() {
    auto* grpJudging = new QGroupBox(QStringLiteral("Judging"));
    auto* jd = Group(grpJudging);
    chkRequestStandInJudgeName =
        Check("chkRequestStandInJudgeName", QStringLiteral("Request the name of a stand-in Judge"));
    chkAddJudgesScores =
        Check("chkAddJudgesScores", QStringLiteral("Add the Judges' scores (instead of averaging)"));
    chkRoundUpwards = Check("chkRoundUpwards", QStringLiteral("Round the final score upwards"));
    chkDropLowestScore = Check("chkDropLowestScore", QStringLiteral("Drop the lowest score"));
    chkMayEnterHalfMarks = Check("chkMayEnterHalfMarks", QStringLiteral("Judges may enter half marks"));
    chkMayOverrideScore = Check("chkMayOverrideScore", QStringLiteral("The final score may be overridden"));
    for (QCheckBox* box : {chkRequestStandInJudgeName, chkAddJudgesScores, chkRoundUpwards,
                           chkDropLowestScore, chkMayEnterHalfMarks, chkMayOverrideScore})
        jd->addWidget(box);
    valOverrideDown = Number("valOverrideDown", 1, 100);
    valOverrideUp = Number("valOverrideUp", 1, 100);
    btnAwards = Button("btnAwards", QStringLiteral("Awards set-up"));
    btnAwards->setToolTip(QStringLiteral("Configure Awards and Award Score ranges."));
    jd->addLayout(Row({Caption(QStringLiteral("Override down by:")), valOverrideDown,
                       Caption(QStringLiteral("up by:")), valOverrideUp}));
    // Any port from 1 to 65535 can be entered, so port 0 is kept out by the lower bound.
    valPhoneScoringPort = Number("valPhoneScoringPort", 1, 65535);
    valPhoneScoringPort->setToolTip(QStringLiteral(
        "The network port the judges' and voters' phones reach when \"Phone Scoring\" is on."));
    jd->addLayout(Row({Caption(QStringLiteral("Phone scoring port:")), valPhoneScoringPort}));
    jd->addLayout(Row({btnAwards}));
    return grpJudging;
}

void AppSettingsPage::BindJudgingGroup() {
    auto& b = bindings_;
    b.Check(chkRequestStandInJudgeName, &Settings::RequestStandInJudgeName);
    b.Check(chkAddJudgesScores, &Settings::AddJudgesScores);
    b.Check(chkRoundUpwards, &Settings::RoundUpwards);
    b.Check(chkDropLowestScore, &Settings::DropLowestScore);
    b.Check(chkMayEnterHalfMarks, &Settings::MayEnterHalfMarks);
    b.Check(chkMayOverrideScore, &Settings::MayOverrideScore);
    b.Number(valOverrideDown, &Settings::OverrideDown);
    b.Number(valOverrideUp, &Settings::OverrideUp);
    b.Number(valPhoneScoringPort, &Settings::PhoneScoringPort);
    // Only these two boxes gate other controls, so only they re-run UpdateEnabled. For example,
    // clearing Add the Judges' scores disables Drop the lowest score but leaves its tick in place.
    for (QAbstractButton* box :
         std::initializer_list<QAbstractButton*>{chkAddJudgesScores, chkMayOverrideScore})
        connect(box, &QAbstractButton::toggled, this, &AppSettingsPage::UpdateEnabled);
    connect(btnAwards, &QPushButton::clicked, this, &AppSettingsPage::btnAwardsClick);
}

void AppSettingsPage::btnAwardsClick() {
    // The ini file is declared before the dialog, so it is destroyed after the dialog that is
    // given it.
    IniFile ini(SettingsFilePath(ctx_));
    // The maximum score is read from the settings in memory, not from PageValues.
    TfrmAwards dialog(ctx_.awards, ctx_.ui, ini, ctx_.settings.MaxScore, &ctx_.log, this);
    // exec blocks until the dialog closes, and its result is not checked.
    dialog.exec();
}

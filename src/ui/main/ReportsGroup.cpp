/*
 * Builds the reports group with the report pick-list, a ReportCriteriaBox, two category
 * exclusions, format and action radio buttons and the generate button. Its starting checks come
 * from Settings. cmbReportsChange adapts the controls to the chosen report. btnGenerateReportClick
 * gathers everything into a ReportRequest and runs GenerateReport inside RunExclusive, then opens
 * the file when asked. Each time the group is shown, the member picker is filled again.
 * AddReportsGroup places the group on the entry options page.
 */
#include "ui/main/ReportsGroup.h"

#include "core/AppContext.h"
#include "core/BusyState.h"
#include "reports/CompetitionReports.h"
#include "ui/dialogs/TfrmReport.h"
#include "ui/main/ReportCriteriaBox.h"
#include "ui/main/TfrmMain.h"
#include "ui/settings/EntryOptionsPage.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

ReportsGroup::ReportsGroup(AppContext& ctx, QWidget* parent)
    : QGroupBox(QStringLiteral("Reports"), parent), ctx_(ctx) {
    setObjectName(QStringLiteral("grpReports"));
    auto* grid = new QGridLayout(this);
    cmbReports = new QComboBox(this);
    cmbReports->setObjectName(QStringLiteral("cmbReports"));
    cmbReports->addItems(ReportPickItems());
    cmbReports->setPlaceholderText(QStringLiteral("Select a report"));
    // No report is selected at first, so the placeholder text shows.
    cmbReports->setCurrentIndex(-1);
    grid->addWidget(cmbReports, 0, 0, 1, 2);
    criteria = new ReportCriteriaBox(ctx, this);
    grid->addWidget(criteria, 1, 0, 1, 2);
    chkExcludeCatsNoScore =
        new QCheckBox(QStringLiteral("Exclude Entries in Categories NOT set as \"Must be scored\""), this);
    chkExcludeCatsNoScore->setObjectName(QStringLiteral("chkExcludeCatsNoScore"));
    chkExcludeCatsAnon =
        new QCheckBox(QStringLiteral("Exclude Entries in Categories set as \"Treat Anonymously\""), this);
    chkExcludeCatsAnon->setObjectName(QStringLiteral("chkExcludeCatsAnon"));
    grid->addWidget(chkExcludeCatsNoScore, 2, 0);
    grid->addWidget(chkExcludeCatsAnon, 2, 1);

    auto* choices = new QHBoxLayout;
    radRepFormatCSV = new QRadioButton(QStringLiteral(".csv file"), this);
    radRepFormatCSV->setObjectName(QStringLiteral("radRepFormatCSV"));
    radRepFormatPDF = new QRadioButton(QStringLiteral("PDF file"), this);
    radRepFormatPDF->setObjectName(QStringLiteral("radRepFormatPDF"));
    radRepActOpen = new QRadioButton(QStringLiteral("Open file"), this);
    radRepActOpen->setObjectName(QStringLiteral("radRepActOpen"));
    radRepActSave = new QRadioButton(QStringLiteral("Save file"), this);
    radRepActSave->setObjectName(QStringLiteral("radRepActSave"));
    // Each radio group is exclusive on its own. Without the two groups, all four radio buttons
    // share one parent and would be mutually exclusive as one set.
    auto* format = new QButtonGroup(this);
    format->addButton(radRepFormatCSV);
    format->addButton(radRepFormatPDF);
    auto* action = new QButtonGroup(this);
    action->addButton(radRepActOpen);
    action->addButton(radRepActSave);
    for (QRadioButton* b : {radRepFormatCSV, radRepFormatPDF, radRepActOpen, radRepActSave})
        choices->addWidget(b);
    choices->addStretch(1);
    btnGenerateReport = new QPushButton(QStringLiteral("Generate Report"), this);
    btnGenerateReport->setObjectName(QStringLiteral("btnGenerateReport"));
    choices->addWidget(btnGenerateReport);
    grid->addLayout(choices, 3, 0, 1, 2);

    const Settings& s = ctx.settings;
    chkExcludeCatsNoScore->setChecked(s.ReportExcludeCatsNoScore);
    chkExcludeCatsAnon->setChecked(s.ReportExcludeCatsAnon);
    (s.ReportFormatPDF ? radRepFormatPDF : radRepFormatCSV)->setChecked(true);
    (s.ReportActionOpen ? radRepActOpen : radRepActSave)->setChecked(true);
    // Called directly because the signal is only connected below.
    cmbReportsChange();

    connect(cmbReports, &QComboBox::currentIndexChanged, this, &ReportsGroup::cmbReportsChange);
    connect(btnGenerateReport, &QPushButton::clicked, this, &ReportsGroup::btnGenerateReportClick);
}

void ReportsGroup::cmbReportsChange() {
    // The pick-list position is compared with ReportKind values, so the item order must match that
    // enum.
    const bool positions = cmbReports->currentIndex() == int(ReportKind::MemberPositions);
    chkExcludeCatsNoScore->setEnabled(!positions);
    chkExcludeCatsAnon->setEnabled(!positions);
    // The member positions report first asks for options in a dialog, so the button says so and
    // the exclusions are disabled.
    const QString caption = positions ? QStringLiteral("Select options") : QStringLiteral("Generate Report");
    btnGenerateReport->setText(caption);
    btnGenerateReport->setToolTip(positions ? QStringLiteral("Select report options") : caption);
}

void ReportsGroup::btnGenerateReportClick() {
    ReportRequest r;
    r.report = ReportKind(cmbReports->currentIndex());
    r.selection = criteria->Selection();
    r.excludeNoScore = chkExcludeCatsNoScore->isChecked();
    r.excludeAnon = chkExcludeCatsAnon->isChecked();
    r.pdf = radRepFormatPDF->isChecked();
    r.openFile = radRepActOpen->isChecked();
    ReportOutcome out;
    // `out` is only acted on when RunExclusive reports that the work ran.
    const bool ran = RunExclusive(ctx_.ui, [&] {
        // For member positions, GenerateReport calls this to show TfrmReport modally. It counts as
        // accepted only when the dialog returns Accepted.
        out = GenerateReport(ctx_, r, [this](MemberPosSession& session) {
            TfrmReport dialog(session, window());
            return dialog.exec() == QDialog::Accepted;
        });
    });
    // With no report chosen, the focus goes back to the pick-list.
    if (r.report == ReportKind::None)
        cmbReports->setFocus();
    // The finished file is opened with the desktop's default program for its type.
    if (ran && out.open)
        QDesktopServices::openUrl(QUrl::fromLocalFile(out.path));
}

void ReportsGroup::showEvent(QShowEvent* event) {
    QGroupBox::showEvent(event);
    criteria->FillMembers(); // members may have changed meanwhile
}

ReportsGroup* AddReportsGroup(AppContext& ctx, TfrmMain& main) {
    EntryOptionsPage* page = main.entryOptionsPage();
    auto* group = new ReportsGroup(ctx, page);
    // If Groups() returns null, the group stays a child of the page without being placed in a
    // layout.
    if (QBoxLayout* box = page->Groups())
        box->insertWidget(box->count() - 1, group); // before the closing stretch
    return group;
}

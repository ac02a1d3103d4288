/*
 * Builds the judge set-up dialog: a judge-count combo and one name and weight row for each
 * possible judge, all created up front and shown or hidden by the count. Form reads every field
 * back into a JudgeSetupForm; ShowRows, UpdateTotal, SplitClick and accept all work from that
 * snapshot. The weight column, its heading, the total and Split are visible only when WeightsShown
 * allows it for the form and the adding flag. accept checks the form with ValidateJudgeSetup and
 * applies it to the panel only after that passes.
 */
#include "ui/dialogs/TfrmJudges.h"

#include "core/JudgePanel.h"
#include "core/Ui.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TfrmJudges::TfrmJudges(JudgePanel& panel, bool addJudgesScores, Ui& ui, QWidget* parent)
    : QDialog(parent), panel_(panel), adding_(addJudgesScores), ui_(ui) {
    setObjectName(QStringLiteral("frmJudges"));
    setWindowTitle(JudgeSetupCaption(addJudgesScores));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Number of Judges:")), 0, 0);
    cmbJudgeCnt = new QComboBox;
    cmbJudgeCnt->setObjectName(QStringLiteral("cmbJudgeCnt"));
    for (int n = 1; n <= JudgePanel::MaxJudges; ++n)
        cmbJudgeCnt->addItem(QString::number(n));
    grid->addWidget(cmbJudgeCnt, 0, 1);
    lblWeightTitle_ = new QLabel(QStringLiteral("Weight (%)"));
    grid->addWidget(lblWeightTitle_, 0, 2);

    const JudgeSetupForm form = JudgeSetupForm::FromPanel(panel);
    for (int k = 0; k < JudgePanel::MaxJudges; ++k) {
        auto* caption = new QLabel(QStringLiteral("Judge %1:").arg(k + 1));
        caption->setObjectName(QStringLiteral("lblJ%1").arg(k + 1));
        edtJ[k] = new QLineEdit(form.names[k]);
        edtJ[k]->setObjectName(QStringLiteral("edtJ%1").arg(k + 1));
        edtJ[k]->setMaxLength(JudgePanel::MaxNameLength);
        edtW[k] = new QLineEdit(form.weights[k]);
        edtW[k]->setObjectName(QStringLiteral("edtW%1").arg(k + 1));
        // Judge 1 may carry the whole 100; the others at most two digits.
        const int digits = k == 0 ? 3 : 2;
        edtW[k]->setMaxLength(digits);
        // The pattern allows from zero up to the given number of digits, so an empty weight is
        // also accepted while typing.
        edtW[k]->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), edtW[k]));
        edtW[k]->setMaximumWidth(60);
        grid->addWidget(caption, k + 1, 0);
        grid->addWidget(edtJ[k], k + 1, 1);
        grid->addWidget(edtW[k], k + 1, 2);
        // The total is recalculated on every weight change, including the setText calls made by
        // Split.
        connect(edtW[k], &QLineEdit::textChanged, this, [this] { UpdateTotal(); });
    }
    lblPerc = new QLabel;
    lblPerc->setObjectName(QStringLiteral("lblPerc"));
    lblPerc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblPerc, JudgePanel::MaxJudges + 1, 2);

    btnSplit = new QPushButton(QStringLiteral("Split Weights equally"));
    btnSplit->setObjectName(QStringLiteral("btnSplit"));
    btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSplit);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(btnSplit, &QPushButton::clicked, this, [this] { SplitClick(); });
    connect(btnOK, &QPushButton::clicked, this, &TfrmJudges::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmJudges::reject);

    // The count is set before the change signal is connected, so ShowRows runs once explicitly
    // below and not twice.
    cmbJudgeCnt->setCurrentIndex(form.judgeCount - 1);
    connect(cmbJudgeCnt, &QComboBox::currentIndexChanged, this, [this] { ShowRows(); });
    ShowRows();
}

JudgeSetupForm TfrmJudges::Form() const {
    JudgeSetupForm form;
    // The combo lists 1 to MaxJudges, so the judge count is the index plus one.
    form.judgeCount = cmbJudgeCnt->currentIndex() + 1;
    for (int k = 0; k < JudgePanel::MaxJudges; ++k) {
        form.names[k] = edtJ[k]->text();
        form.weights[k] = edtW[k]->text();
    }
    return form;
}

void TfrmJudges::ShowRows() {
    const JudgeSetupForm form = Form();
    const bool weights = WeightsShown(form, adding_);
    for (int k = 0; k < JudgePanel::MaxJudges; ++k) {
        const bool shown = k < form.judgeCount;
        if (QLabel* caption = findChild<QLabel*>(QStringLiteral("lblJ%1").arg(k + 1)))
            caption->setVisible(shown);
        edtJ[k]->setVisible(shown);
        edtW[k]->setVisible(shown && weights);
        // Hidden rows left blank are set to "0", so every weight field holds a number.
        if (!shown && edtW[k]->text().isEmpty())
            edtW[k]->setText(QStringLiteral("0"));
    }
    lblWeightTitle_->setVisible(weights);
    lblPerc->setVisible(weights);
    btnSplit->setVisible(weights);
    UpdateTotal();
    // adjustSize grows or shrinks the dialog as rows appear and disappear.
    adjustSize();
}

void TfrmJudges::UpdateTotal() {
    const int total = WeightTotal(Form());
    lblPerc->setText(QString::number(total));
    QFont f = lblPerc->font();
    // A total other than 100 is shown bold and in red; for example, weights of 60 and 30 show 90
    // in red.
    f.setBold(total != 100);
    lblPerc->setFont(f);
    QPalette p = lblPerc->palette();
    // At exactly 100, the label goes back to the dialog's own text colour.
    p.setColor(QPalette::WindowText, total == 100 ? palette().color(QPalette::WindowText) : QColor(Qt::red));
    lblPerc->setPalette(p);
}

void TfrmJudges::SplitClick() {
    JudgeSetupForm form = Form();
    SplitWeights(form);
    // Only the visible rows are written; hidden rows keep their weights.
    for (int k = 0; k < form.judgeCount; ++k)
        edtW[k]->setText(form.weights[k]);
}

void TfrmJudges::accept() {
    const JudgeSetupForm form = Form();
    const JudgeSetupProblem problem = ValidateJudgeSetup(form, adding_);
    if (!problem.Ok()) {
        ui_.ShowMessage(problem.message);
        QLineEdit* field =
            problem.field == JudgeSetupProblem::Field::Name ? edtJ[problem.row - 1] : edtW[problem.row - 1];
        field->setFocus();
        return;
    }
    // The panel is changed only after validation passes; Cancel and a failed check leave it
    // untouched.
    ApplyJudgeSetup(form, panel_);
    QDialog::accept();
}

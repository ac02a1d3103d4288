/*
 * Builds a modal dialog over a BulkScore made from the context. It shows the current entry's file
 * name, title and category, one digit-only field per judge up to JudgeCount (at most 7) with
 * optional weight labels, and a read-only total. Typing goes through FieldEdited to
 * bulk_.FieldChanged, which may rewrite the field, and then the total is redrawn. Enter in a judge
 * field is caught by eventFilter and handed to EnterPressed, which acts on the result of
 * bulk_.Enter. ShowEntry refreshes the entry labels and reports the position through onPosition.
 * The constructor runs before a caller can set onPosition, so its own ShowEntry call reports
 * nothing.
 */
#include "ui/dialogs/TfrmBulkScore.h"

#include "core/AppContext.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TfrmBulkScore::TfrmBulkScore(AppContext& ctx, QWidget* parent) : QDialog(parent), bulk_(ctx) {
    setObjectName(QStringLiteral("frmBulkScore"));
    setWindowTitle(QStringLiteral("Bulk Score Capture"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(3, 1);
    outer->addLayout(grid);

    const auto label = [this](const QString& text, const char* name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    int row = 0;
    lblFileName = label(QString(), "lblFileNameValue");
    lblTitle = label(QString(), "lblTitleValue");
    lblCategory = label(QString(), "lblCategoryValue");
    // The captions collect every label placed in column 0 so the widest can be measured later;
    // each value label spans columns 1 to 3.
    QList<QLabel*> captions{label(QStringLiteral("Filename: "), "lblFileName"),
                            label(QStringLiteral("Title: "), "lblTitle"),
                            label(QStringLiteral("Category: "), "lblCategory")};
    for (QLabel* value : {lblFileName, lblTitle, lblCategory}) {
        grid->addWidget(captions[row], row, 0);
        grid->addWidget(value, row, 1, 1, 3);
        ++row;
    }
    static const char* const judgeNames[7] = {"lblJ1", "lblJ2", "lblJ3", "lblJ4", "lblJ5", "lblJ6", "lblJ7"};
    static const char* const weightNames[7] = {"lblW1", "lblW2", "lblW3", "lblW4", "lblW5", "lblW6", "lblW7"};
    static const char* const editNames[7] = {"edtJ1", "edtJ2", "edtJ3", "edtJ4", "edtJ5", "edtJ6", "edtJ7"};
    for (int k = 0; k < 7; ++k) {
        lblJ[k] = label(bulk_.JudgeLabel(k + 1), judgeNames[k]);
        edtJ[k] = new QLineEdit(this);
        edtJ[k]->setObjectName(QString::fromLatin1(editNames[k]));
        // The field takes at most three digits and may be empty; letters are refused by the
        // validator.
        edtJ[k]->setMaxLength(3);
        edtJ[k]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtJ[k]));
        edtJ[k]->setFixedWidth(56);
        edtJ[k]->setToolTip(bulk_.FieldHint(k + 1));
        // The filter sees Enter before the line edit does.
        edtJ[k]->installEventFilter(this);
        lblW[k] = label(bulk_.WeightLabel(k + 1), weightNames[k]);
        // Fields past JudgeCount are still created but hidden and kept out of the grid; with 3
        // judges, edtJ[3] to edtJ[6] exist unseen. A weight label shows only if it has text.
        const bool shown = k < bulk_.JudgeCount();
        lblJ[k]->setVisible(shown);
        edtJ[k]->setVisible(shown);
        lblW[k]->setVisible(shown && !lblW[k]->text().isEmpty());
        if (shown) {
            grid->addWidget(lblJ[k], row, 0);
            grid->addWidget(edtJ[k], row, 1);
            grid->addWidget(lblW[k], row, 2);
            ++row;
            captions.append(lblJ[k]);
        }
        // This is connected even for hidden fields. textEdited fires only on user edits, so
        // FieldEdited's own setText does not call it again.
        connect(edtJ[k], &QLineEdit::textEdited, this, [this, k] { FieldEdited(k + 1); });
    }
    lblTot = label(bulk_.TotalLabel(), "lblTot");
    edtTotalScore = new QLineEdit(this);
    edtTotalScore->setObjectName(QStringLiteral("edtTotalScore"));
    edtTotalScore->setReadOnly(true);
    edtTotalScore->setMaxLength(5);
    edtTotalScore->setFixedWidth(56);
    // With NoFocus, Tab and Enter never land on the total.
    edtTotalScore->setFocusPolicy(Qt::NoFocus);
    edtTotalScore->setToolTip(bulk_.TotalHint());
    lblTot->setVisible(bulk_.TotalShown());
    edtTotalScore->setVisible(bulk_.TotalShown());
    if (bulk_.TotalShown()) {
        grid->addWidget(lblTot, row, 0);
        grid->addWidget(edtTotalScore, row, 1);
        captions.append(lblTot);
    }
    // The labels' column is as wide as the widest caption.
    int widest = 0;
    for (QLabel* c : captions)
        widest = qMax(widest, c->fontMetrics().horizontalAdvance(c->text()));
    // Only the captions actually placed count: the three entry captions, the visible judge labels
    // and the total label when shown.
    grid->setColumnMinimumWidth(0, widest);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Close is never the auto-default button, so an Enter that slips past the filter does not
    // close the dialog.
    btnClose->setAutoDefault(false);
    buttons->addWidget(btnClose);
    outer->addLayout(buttons);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject); // Escape does the same
    ShowEntry();
    edtJ[0]->setFocus();
}

void TfrmBulkScore::ShowEntry() {
    lblFileName->setText(bulk_.FileName());
    lblTitle->setText(bulk_.Title());
    lblCategory->setText(bulk_.Category());
    // As wide as the file name needs.
    const int need = lblFileName->fontMetrics().horizontalAdvance(lblFileName->text()) + 160;
    if (width() < need)
        resize(need, height());
    if (onPosition)
        onPosition(bulk_.PositionText());
}

void TfrmBulkScore::FieldEdited(int judge) {
    QLineEdit* e = edtJ[judge - 1];
    // FieldChanged returns the text to keep, and the field is rewritten only when that text
    // differs from what was typed.
    const QString kept = bulk_.FieldChanged(judge, e->text());
    if (kept != e->text())
        e->setText(kept);
    ShowTotal();
}

void TfrmBulkScore::ShowTotal() {
    edtTotalScore->setText(bulk_.TotalText());
    QPalette p = edtTotalScore->palette();
    // The total turns red when too high; otherwise it takes the dialog's window-text colour.
    p.setColor(QPalette::Text,
               bulk_.TotalTooHigh() ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    edtTotalScore->setPalette(p);
}

void TfrmBulkScore::EnterPressed(int judge) {
    switch (bulk_.Enter(judge)) {
    case BulkScore::EnterResult::Refused:
        // Refused: the same judge's field is cleared and keeps the focus.
        edtJ[judge - 1]->clear();
        ShowTotal();
        edtJ[judge - 1]->setFocus();
        break;
    case BulkScore::EnterResult::NextJudge:
        // The judge number is 1-based, so edtJ[judge] is the next field; Enter in judge 2's field
        // (edtJ[1]) moves to edtJ[2], which is judge 3.
        edtJ[judge]->clear();
        ShowTotal();
        edtJ[judge]->setFocus();
        break;
    case BulkScore::EnterResult::Scored:
        // Scored: every shown field is cleared, the focus returns to judge 1, and ShowEntry shows
        // whatever entry bulk_ now holds.
        for (int k = 0; k < bulk_.JudgeCount(); ++k)
            edtJ[k]->clear();
        ShowTotal();
        edtJ[0]->setFocus();
        ShowEntry();
        break;
    case BulkScore::EnterResult::Failed:
        // Failed: the fields are left exactly as they were.
        break;
    }
}

bool TfrmBulkScore::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Only the shown judge fields are checked; returning true consumes the key so neither
            // the line edit nor the dialog handles it.
            for (int k = 0; k < bulk_.JudgeCount(); ++k) {
                if (watched == edtJ[k]) {
                    EnterPressed(k + 1);
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
